// The automation console: runs a script of player actions and checks against the game, headless.
//
//   zorblet --headless --script FILE [--store PATH] [--seed N]      (FILE "-" reads standard input)
//
// One command per line; "#" starts a comment (not inside a double-quoted text). The game starts
// at scene 0. The commands before the first one that advances frames or looks at the scene run
// before the scene is built, so a script can prepare the store, the clock, the network and the
// video service first; the same holds after `restart`. A failed check prints FILE:LINE: with what
// was expected and what was found, and so does a malformed line; the script goes on, and the
// run exits 1 when anything failed, else 0.
//
// Targets: an object name (the first of that name in scene order, active or not), or
// `Class.field` / `Class.field[i]`: the object (text label, image, button, toggle, sprite
// renderer) or sprite a field of the first active component of that class holds (the first of
// the class at all when none is active, so a closed panel's references can still be checked).
// Numbers in checks take a tolerance: `1800~0.5` or `1800 ~0.5`; on checks of several numbers a
// tolerance after the last one applies to every number without its own. Floats compare as 32-bit.
//
// Actions
//   frames N | seconds S                    advance N frames, or ceil(S x 60) frames of 1/60 s
//   press HANDLER                           pointer down, then up a frame later, at the centre of
//                                           the first active, interactable button that calls HANDLER;
//                                           a cover above it takes the click, as it would a player's
//   tap X Y | swipe X1 Y1 X2 Y2 S           reference pixels (1080 x 1920, origin top left)
//   tap-object TARGET                       a tap on the target's collider, through the main camera
//   toggle TARGET on|off                    a tap on the toggle when its state differs
//   key space|escape|enter                  a key, seen by the next frame
//   pointer down|move|up X Y [FINGER]       one touch event for the next frame; advances nothing
//   touch down|move|up X Y [FINGER]         the same in screen pixels (origin bottom left), as the
//                                           window reports them: what recordings use to replay exactly
//   key-down space|escape|enter             one key event for the next frame; advances nothing
//   net on|off                              internet reachability
//   clock YYYY-MM-DD HH:MM:SS | clock off   what the time service answers from now on (it runs
//                                           with game time), or that it does not answer
//   ad ready|unready | ad next finished|skipped|failed    the video service (the result holds
//                                           for every later video until changed)
//   ad desktop                              the desktop's test-mode video service instead, from
//                                           now on: its overlay plays 5 s (press TestVideo.Close
//                                           to close it early); ready 1.5 s after each show
//   answer "TITLE"                          tap that button of the newest alert dialog that has one
//   language fr|en | screen W H             the device's language and screen size in pixels
//   store set KEY int|float VALUE | store erase-all
//   scene N|NAME                            build that scene instead of scene 0 (a sandbox scene
//                                           by name, e.g. demo); once running, load it now
//   restart                                 end this launch and start a new one on the same store;
//                                           the device settings above carry over, and the new
//                                           launch builds the scene chosen last (scene 0 by default)
//   screenshot FILE.png | echo TEXT | dump store|tree|log
// Checks
//   expect store KEY V (a missing key is 0) | expect static Class.member V (bools: true|false)
//   expect store-sum KEY[*FACTOR]... V   the sum of those stored numbers, each times its factor
//   expect field Class.field V... (numbers, bools, "text", vectors and colours as 2 to 4 numbers,
//                                  references by the name of what they hold, or none)
//   expect active|inactive TARGET | expect text TARGET "TEXT" | expect fill TARGET V
//   expect color TARGET R G B A | expect sprite TARGET Class.field[i] | expect position TARGET X Y
//   expect interactable TARGET yes|no | expect pressable HANDLER yes|no
//   expect animator TARGET enabled|disabled [speed V]
//   expect scene N|NAME | expect camera X Y SIZE | expect music volume|pitch V | expect global-volume V
//   expect log "TEXT"        a debug-log line containing TEXT after the one the previous expect log found
//   expect url|webview|share "TEXT" (the last one) | expect analytics "EVENT" | expect vibrations N
//   expect dialog "TITLE"                  an alert dialog of that title is open
//   expect ads-init personalised yes|no     every initialisation of the video service in this
//                                           launch carried that answer (and there was one)
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/Coordinates.h"
#include "platform/Services.h"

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
    std::ostream* out = nullptr;      ///< echo, dumps, notes; standard output when null
    std::ostream* err = nullptr;      ///< failures and the summary; standard error when null
};

/// Runs options.file against a new game; 0 when every check passed, 1 otherwise.
int RunScript(const ScriptOptions& options);

/// Runs console lines against a game. Must not outlive the game.
class Console {
public:
    Console(Game& game, const ScriptOptions& options);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    /// Every line of `in`; `fileName` is what failures are reported against.
    void Run(std::istream& in, const std::string& fileName);
    void RunLine(std::string_view line, const std::string& fileName, int lineNumber);

    int checks() const { return m_checks; }
    int failures() const { return m_failures; }
    /// Whether the scene of this launch has been built.
    bool begun() const { return m_begun; }
    /// Frames run since the console started, over every launch.
    int64_t framesRun() const { return m_framesRun; }

private:
    using Words = std::vector<std::string>;
    void Dispatch(const Words& w, std::string_view text, const std::vector<size_t>& starts);
    void Expect(const Words& w);

    // Reporting.
    void Fail(const std::string& message);
    void Malformed(const std::string& message) { Fail(message); }
    void Check(bool ok, const std::string& message);
    bool Arity(const Words& w, size_t min, size_t max, const char* usage);

    // Running the game.
    void EnsureBegun();
    void LoadStartScene();
    void Advance(int64_t frames);
    void TapAt(ReferencePoint reference);
    void ApplyDevice();
    void NewLaunch();
    Button* FindButton(const std::string& handler, std::string* whyNot);
    bool ReachesButton(Button& b, std::string* instead);
    Engine& engine();

    // Commands.
    void Press(const Words& w);
    void Answer(const std::string& title);
    void Swipe(const Words& w);
    void TapObject(const Words& w);
    void ToggleCommand(const Words& w);
    void Pointer(const Words& w);
    void Clock(const Words& w);
    void Store(const Words& w);
    void Scene(const Words& w);
    void Screenshot(const Words& w);
    void Dump(const Words& w);

    Game& m_game;
    ScriptOptions m_options;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_file;
    int m_line = 0;
    int m_checks = 0, m_failures = 0;

    bool m_begun = false;
    std::string m_startScene;
    int64_t m_framesRun = 0;
    size_t m_logMark = 0;

    // The device and services as the script set them; applied again to every new launch.
    bool m_reachable = true;
    bool m_videoReady = true;
    AdResult m_nextResult = AdResult::Finished;
    std::string m_language;
    int m_screenWidth = 1080, m_screenHeight = 1920;
    std::optional<int64_t> m_clockSeconds;   ///< the time answered at m_clockSetAt
    int64_t m_clockSetAt = 0;
};
