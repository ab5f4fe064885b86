// The automation console: runs a script of player actions and checks against the game, headless.
//
//   zorblet --headless --script FILE [--store PATH] [--seed N]      (FILE "-" reads standard input)
//
// One command per line; "#" starts a comment (not inside a double-quoted text). The game starts
// at scene 0. The commands before the first one that advances frames or looks at the scene run
// before the scene is built, so a script can prepare the store, the clock, the network and the
// video service first; the same holds after `restart`. A failed check prints FILE:LINE: with what
// was expected and what was found, and so does a malformed line; the script goes on. The run
// exits 1 when anything failed, when the script could not be read to its end, or when it checked
// nothing; else 0. `help` lists every command and check with its usage, from the same table
// that runs them.
//
// Targets: an object name (the first of that name in scene order, active or not), or
// `Class.field` / `Class.field[i]`: the object (text label, image, button, toggle, sprite
// renderer) or sprite a field of the first active component of that class holds (the first of
// the class at all when none is active, so a closed panel's references can still be checked).
// Numbers in checks take a tolerance: `1800~0.5` or `1800 ~0.5`; on checks of several numbers a
// tolerance after the last one applies to every number without its own. Floats compare as 32-bit.
//
// Actions
//   frames N [until CHECK]                  advance N frames, or ceil(S x 60) frames of 1/60 s;
//   seconds S [until CHECK]                 with `until`, one frame at a time and only until the
//                                           check (any check below, without `expect`) holds; it
//                                           fails when it still does not after N frames
//   press HANDLER [INDEX|NAME]              pointer down, then up a frame later, at the centre of
//                                           the first active, interactable button that calls HANDLER;
//                                           a cover above it takes the click, as it would a player's.
//                                           INDEX picks one of several buttons that share the handler
//                                           (0 is the first in scene order, active or not), NAME the
//                                           one on the object of that name
//   tap X Y                                 reference pixels (1080 x 1920, origin top left)
//   swipe X1 Y1 X2 Y2 SECONDS               the same, moving from one point to the other
//   tap-object TARGET                       a tap on the target's collider, through the main camera
//   toggle TARGET on|off                    a tap on the toggle when its state differs
//   key space|escape|enter|other|1|2|3|up|down|left|right|confirm
//                                           a key, seen by the next frame: the keyboard's, the
//                                           bonuses (1, 2, 3), the focus's moves, a controller's A
//   key-down NAME (as key)                  one key event for the next frame; advances nothing
//   wheel X Y LINES                         the mouse wheel turned LINES (up > 0) over screen
//                                           pixels X Y, as recordings hold it; advances nothing
//   pointer down|move|up X Y [FINGER]       one touch event for the next frame; advances nothing
//   touch down|move|up X Y [FINGER]         the same in screen pixels (origin bottom left), as the
//                                           window reports them: what recordings use to replay exactly
//   net on|off                              internet reachability
//   developer on|off                        the developer tools (debug buttons, Space's debug
//                                           push), as the settings' developer.tools; carries
//                                           over a restart
//   share works|fails                       whether the share sheet can share (a refused share is
//                                           not recorded)
//   ad ready|unready                        the video service (the result holds for every later
//   ad next finished|skipped|failed         video until changed)
//   ad desktop                              the desktop's test-mode video service instead, from
//                                           now on: its overlay plays 5 s (press TestVideo.Close
//                                           to close it early); ready 1.5 s after each show
//   answer "TITLE"                          tap that button of the newest alert dialog that has one
//   language CODE                           the device's language (fr, en, ...)
//   screen W H                              the device's screen size in pixels
//   store set KEY int|float VALUE           the progress store
//   store erase-all
//   scene N|NAME                            build that scene instead of scene 0 (a sandbox scene
//                                           by name, e.g. demo); once running, load it now
//   restart                                 end this launch and start a new one on the same store;
//                                           the device settings above carry over, and the new
//                                           launch builds the scene chosen last (scene 0 by default)
//   screenshot FILE.png
//   echo TEXT
//   dump store|tree|log
//   help [COMMAND]                          the usage of every command and check, or of one
//
// The time service (every HTTP request the game makes is the time service's). What it answers
// is set from now on, and holds across restarts:
//   clock YYYY-MM-DD HH:MM:SS               the date and time, running on with game time
//   clock off                               no answer at all (the request fails)
//   clock text "TEXT"                       exactly TEXT, with status 200: a malformed answer
//   clock status CODE ["TEXT"]              that HTTP status (an error unless 2xx), TEXT as the body
//   clock refused                           the connection is refused
//   clock delay SECONDS                     every answer arrives that long after its request (0, the
//                                           default: at the next frame); it does not change the answer
//
// Checks
//   expect CHECK                            one of these; a check that fails says what it expected
//                                           and what it found
//   expect store KEY V                      a missing key is 0
//   expect store-sum KEY[*FACTOR]... V      the stored values added, each times its factor (what a
//                                           random prize was worth, whatever it drew)
//   expect static Class.member V            bools true|false, references none|set
//   expect field Class.field V...           numbers, bools, "text", vectors and colours as 2 to 4
//                                           numbers, references by the name of what they hold, or none
//   expect active TARGET
//   expect inactive TARGET
//   expect text TARGET "TEXT"
//   expect fill TARGET V
//   expect color TARGET R G B A
//   expect sprite TARGET Class.field[i]
//   expect position TARGET X Y
//   expect interactable TARGET yes|no
//   expect pressable HANDLER [INDEX|NAME] yes|no
//   expect animator TARGET enabled|disabled [speed V]
//   expect audio TARGET enabled|disabled [plays N]      its audio source, and how many times it
//                                           started playing (a disabled source stays silent)
//   expect scene N|NAME
//   expect camera X Y SIZE
//   expect music volume|pitch V             the main camera's audio source
//   expect global-volume V
//   expect log "TEXT"                       a debug-log line containing TEXT after the one the
//                                           previous expect log found
//   expect url [prefix] "TEXT"              the last address opened: TEXT, or starting with TEXT
//   expect webview [prefix] "TEXT"          the last web-view call
//   expect share [prefix] "TEXT"            the last text shared
//   expect analytics "EVENT"                the event was sent since the launch
//   expect vibrations N
//   expect requests N                       HTTP requests sent since the launch
//   expect dialog "TITLE"                   an alert dialog of that title is open
//   expect ads-init personalised yes|no     every initialisation of the video service in this
//                                           launch carried that answer (and there was one)
// Checks that something did not happen:
//   expect no dialog ["TITLE"]              no alert dialog is open (of that title)
//   expect not analytics "EVENT"            the event was never sent
//   expect not url [[prefix] "TEXT"]        no address was opened (none equal to / starting with TEXT)
//   expect not webview [[prefix] "TEXT"]
//   expect not share [[prefix] "TEXT"]
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/Coordinates.h"
#include "automation/ConsoleChecks.h"
#include "automation/ConsoleLexer.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessServices.h"

class Engine;
class Game;
class GameObject;
class Button;

struct ScriptOptions {
    std::string file;                 ///< the script; "-" reads standard input
    std::string storePath;            ///< the progress file; empty keeps the store in memory
    uint64_t seed = 1;
    std::string scene;                ///< start at this scene instead of scene 0 (e.g. "demo")
    /// Writes the current frame as a PNG; unset: `screenshot` says it is unavailable.
    std::function<bool(Engine&, const std::string& path)> screenshot;
    /// Registers extra scenes with every engine the run makes (at start and after each restart).
    std::function<void(Engine&)> registerScenes;
    /// Frames the whole run may advance, over every launch (0: no limit beyond one command's);
    /// past it every command that advances frames fails. Keeps a fuzzed script short.
    int64_t frameBudget = 0;
    std::ostream* out = nullptr;      ///< echo, dumps, notes; standard output when null
    std::ostream* err = nullptr;      ///< failures and the summary; standard error when null
};

/// Runs options.file against a new game; 0 when every check passed, 1 otherwise.
int RunScript(const ScriptOptions& options);

/// Runs console lines against a game. Must not outlive the game.
class Console final : private ConsoleScope {
public:
    Console(Game& game, const ScriptOptions& options);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    /// Every line of `in`; `fileName` is what failures are reported against.
    void Run(std::istream& in, const std::string& fileName);
    void RunLine(std::string_view line, const std::string& fileName, int lineNumber);

    /// Why the last Run stopped before the end of its stream; empty when it read to the end.
    const std::string& readError() const { return m_readError; }
    int checks() const { return m_checks; }
    int failures() const { return m_failures; }
    /// Whether the scene of this launch has been built.
    bool begun() const { return m_begun; }
    /// Frames run since the console started, over every launch.
    int64_t framesRun() const { return m_framesRun; }

    /// One command of the table that runs, checks and documents them.
    struct Command {
        const char* name;
        const char* usage;     ///< as Console.h documents it; alternatives separated by " | "
        const char* summary;
        void (Console::*run)(const ConsoleLexer::Line& line);
    };
    static const std::vector<Command>& Commands();
    /// Every command and check with its usage and summary, one per line.
    static std::string HelpText();

private:
    using Words = std::vector<std::string>;

    // Reporting.
    void Fail(const std::string& message);
    void Malformed(const std::string& message) { Fail(message); }
    void Check(bool ok, const std::string& message);
    /// Whether the line has `min` to `max` words; else reports the command's usage.
    bool Arity(const Words& w, size_t min, size_t max);
    void Usage();
    void Report(const ConsoleCheck& check, const Words& args, const ConsoleVerdict& v, const std::string& prefix);

    // ConsoleScope: what the checks see.
    Game& game() override { return m_game; }
    Engine& scene() override;
    Button* FindButton(const std::string& handler, const std::string& which, std::string* whyNot) override;
    bool ReachesButton(Button& b, std::string* instead) override;
    size_t& logMark() override { return m_logMark; }

    // Running the game.
    void EnsureBegun();
    void LoadStartScene();
    /// False when the frame budget ran out first (and says so).
    bool Advance(int64_t frames);
    void TapAt(ReferencePoint reference);
    void ApplyDevice();
    void NewLaunch();
    Engine& engine();

    // Commands.
    void Frames(const ConsoleLexer::Line& l);
    void Press(const ConsoleLexer::Line& l);
    void Tap(const ConsoleLexer::Line& l);
    void Swipe(const ConsoleLexer::Line& l);
    void TapObject(const ConsoleLexer::Line& l);
    void ToggleCommand(const ConsoleLexer::Line& l);
    void KeyCommand(const ConsoleLexer::Line& l);
    void WheelCommand(const ConsoleLexer::Line& l);
    void Pointer(const ConsoleLexer::Line& l);
    void Net(const ConsoleLexer::Line& l);
    void Developer(const ConsoleLexer::Line& l);
    void ShareCommand(const ConsoleLexer::Line& l);
    void Clock(const ConsoleLexer::Line& l);
    void Ad(const ConsoleLexer::Line& l);
    void Answer(const ConsoleLexer::Line& l);
    void Language(const ConsoleLexer::Line& l);
    void Screen(const ConsoleLexer::Line& l);
    void Store(const ConsoleLexer::Line& l);
    void Scene(const ConsoleLexer::Line& l);
    void Restart(const ConsoleLexer::Line& l);
    void Screenshot(const ConsoleLexer::Line& l);
    void Echo(const ConsoleLexer::Line& l);
    void Dump(const ConsoleLexer::Line& l);
    void Help(const ConsoleLexer::Line& l);
    void Expect(const ConsoleLexer::Line& l);

    Game& m_game;
    ScriptOptions m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_file;
    int m_line = 0;
    int m_checks = 0, m_failures = 0;
    std::string m_readError;
    const Command* m_command = nullptr;   ///< the one running

    bool m_begun = false;
    std::string m_startScene;
    int64_t m_framesRun = 0;
    bool m_overBudget = false;
    size_t m_logMark = 0;

    // The device and services as the script set them; applied again to every new launch.
    HeadlessDevice m_device;

    // The time service.
    enum class TimeAnswer { None, Clock, Text, Status, Refused };
    TimeAnswer m_timeAnswer = TimeAnswer::None;
    int64_t m_clockSeconds = 0;   ///< the time answered at m_clockSetAt
    int64_t m_clockSetAt = 0;
    std::string m_timeText;
    int m_timeStatus = 200;
    double m_timeDelay = 0;       ///< seconds
};
