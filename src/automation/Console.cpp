/*
 * Runs a text script against one game: each line is split into words, the first word picks a row
 * of the command table, and that row's method sends input, changes the simulated device or the
 * store, or makes a check. Game frames run through Advance, which starts the scene when needed and
 * counts every frame against an optional budget. Device and time service settings are kept in the
 * console and pushed to the game again after each change and each new launch. Failures and checks
 * are only counted while the script runs; RunScript turns the two counts, the result of saving and
 * any read error into the exit status.
 */
#include "automation/Console.h"
#include "core/DeveloperTools.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <unistd.h>
#include "automation/ConsoleClock.h"
#include "automation/ConsoleInspector.h"
#include "app/Game.h"
#include "app/StopSignals.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/AlertOverlay.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"

// [SECTION] the command table
// [SECTION] running a script
// [SECTION] reporting
// [SECTION] the game: scenes, frames, clicks, device
// [SECTION] actions
// [SECTION] the device and the services
// [SECTION] the store, scenes, output
// [SECTION] checks

namespace {
using Words = std::vector<std::string>;
using Target = ConsoleInspector::Target;

// Tap and swipe use this finger, and pointer and touch fall back to it when no finger is given, so
// a held "pointer down" and a later tap share one finger.
constexpr int kFinger = 0;
// About nineteen days of game time: enough for any scenario, and no loop that never ends.
constexpr int64_t kMaxFrames = 100'000'000;

// Adds the quotes only; quotes inside the text are not escaped, so the result is for messages and
// not for reading back.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool ParseKey(const std::string& word, Key& key) { return KeyNamed(word, key); }

// An empty word is not a number here, and neither is a signed one: FindButton takes "-1" as an
// object name, not as an index.
bool IsDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }
}  // namespace

// [SECTION] the command table -------------------------------------------------------------------

const std::vector<Console::Command>& Console::Commands() {
    // Built on the first call and shared from then on, which lets m_command point into it. Two
    // rows may share one method, such as frames and seconds or pointer and touch; the method then
    // looks at the first word to tell them apart. The order here is also the order of the help
    // text.
    static const std::vector<Command> kCommands = {
        {"frames", "frames N [until CHECK]", "advance N frames of 1/60 s (until the check holds)", &Console::Frames},
        {"seconds", "seconds S [until CHECK]", "advance ceil(S x 60) frames (until the check holds)", &Console::Frames},
        {"press", "press HANDLER [INDEX|NAME]", "click the button that calls HANDLER (one of several by index or name)",
         &Console::Press},
        {"tap", "tap X Y", "a tap in reference pixels (1080 x 1920, origin top left)", &Console::Tap},
        {"swipe", "swipe X1 Y1 X2 Y2 SECONDS", "a swipe in reference pixels", &Console::Swipe},
        {"tap-object", "tap-object TARGET", "a tap on the target's collider", &Console::TapObject},
        {"toggle", "toggle TARGET on|off", "a tap on the toggle when its state differs", &Console::ToggleCommand},
        {"key", "key space|escape|enter|other|1|2|3|up|down|left|right|confirm", "a key, seen by the next frame",
         &Console::KeyCommand},
        {"key-down", "key-down NAME (as key)", "one key event for the next frame; advances nothing", &Console::KeyCommand},
        {"wheel", "wheel X Y LINES", "the mouse wheel turned LINES (up > 0) over screen pixels X Y; advances nothing",
         &Console::WheelCommand},
        {"pointer", "pointer down|move|up X Y [FINGER]", "one touch event in reference pixels; advances nothing",
         &Console::Pointer},
        {"touch", "touch down|move|up X Y [FINGER]", "one touch event in screen pixels (origin bottom left)", &Console::Pointer},
        {"net", "net on|off", "internet reachability", &Console::Net},
        {"developer", "developer on|off", "the developer tools (debug buttons, the Space key's debug push)",
         &Console::Developer},
        {"share", "share works|fails", "whether the share sheet can share", &Console::ShareCommand},
        {"clock",
         "clock YYYY-MM-DD HH:MM:SS | clock off | clock text \"TEXT\" | clock status CODE [\"TEXT\"] | clock refused | "
         "clock delay SECONDS",
         "what the time service answers, and how late", &Console::Clock},
        {"ad", "ad ready|unready | ad next finished|skipped|failed | ad desktop",
         "the video service (the double's readiness and results, or the desktop's test-mode videos)", &Console::Ad},
        {"answer", "answer \"TITLE\"", "tap that button of the newest alert dialog that has one", &Console::Answer},
        {"language", "language CODE", "the device's language", &Console::Language},
        {"screen", "screen W H", "the device's screen size in pixels", &Console::Screen},
        {"store", "store set KEY int|float VALUE | store erase-all", "the progress store", &Console::Store},
        {"scene", "scene N|NAME", "the scene to build (or load now, once running)", &Console::Scene},
        {"restart", "restart", "end this launch and start a new one on the same store", &Console::Restart},
        {"screenshot", "screenshot FILE.png", "the current frame as a PNG", &Console::Screenshot},
        {"echo", "echo TEXT", "print the rest of the line", &Console::Echo},
        {"dump", "dump store|tree|log", "print the store, the scene tree or the log", &Console::Dump},
        {"help", "help [COMMAND]", "this list, or one command's usage", &Console::Help},
        {"expect", "expect CHECK", "a check (help expect lists them)", &Console::Expect},
    };
    return kCommands;
}

// One line per command, then one per check, with the summaries lined up in a column.
std::string Console::HelpText() {
    std::string s;
    auto line = [&s](const std::string& usage, const char* summary) {
        s += usage;
        // A usage of 10 characters gets 34 spaces, so its summary starts at column 44. One of 44
        // or more gets a single space: without that case the unsigned subtraction would wrap round
        // to a huge count.
        s += std::string(usage.size() < 44 ? 44 - usage.size() : 1, ' ');
        s += summary;
        s += "\n";
    };
    for (const Command& c : Commands()) line(c.usage, c.summary);
    for (const ConsoleCheck& c : ConsoleChecks()) line(std::string("  ") + c.usage, c.summary);
    return s;
}

// [SECTION] running a script ---------------------------------------------------------------------

namespace {

// Standard input as a script is read from it: a wait for the next line (a pipe, a terminal) ends
// at a stop signal, whenever it comes. Its read error, if any, is Error().
class ScriptInput : public std::streambuf {
public:
    // The descriptor is borrowed: it is read but not closed here.
    explicit ScriptInput(int fd) : m_fd(fd) {}
    int Error() const { return m_error; }

protected:
    // The stream calls this when its buffer is used up. It returns the next byte without consuming
    // it, or end of file for a stop signal, a failure and the real end alike; only a failure
    // leaves a number in m_error.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        for (;;) {
            // Waiting comes before reading because a blocking read on a silent pipe would keep the
            // script from noticing a stop signal.
            const StopSignals::Input input = StopSignals::WaitToRead(m_fd);
            if (input == StopSignals::Input::Stopped) return traits_type::eof();
            if (input == StopSignals::Input::Failed) {
                m_error = errno;
                return traits_type::eof();
            }
            const ssize_t got = ::read(m_fd, m_buffer, sizeof m_buffer);
            // An interrupted or not yet ready read is no error: the loop goes back to the wait,
            // where a stop signal is seen.
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // A read of 0 bytes is the plain end of the input and leaves m_error at 0, which is
            // how Console::Run knows that the script was read completely.
            if (got < 0) m_error = errno;
            if (got <= 0) return traits_type::eof();
            // Only the bytes just received become readable: after a read of 10 bytes the stream
            // comes back here for the eleventh.
            setg(m_buffer, m_buffer, m_buffer + got);
            return traits_type::to_int_type(*gptr());
        }
    }

private:
    int m_fd;
    // The errno of the wait or read that failed, or 0 when none did.
    int m_error = 0;
    char m_buffer[4096];
};

}  // namespace

// Returns 0 when nothing failed, progress was saved, and at least one check was made or a stop
// signal cut the script short. The other ends return 1, with a message on the error stream.
int RunScript(const ScriptOptions& options) {
    std::ostream& out = options.out ? *options.out : std::cout;
    std::ostream& err = options.err ? *options.err : std::cerr;
    std::ifstream file;
    // Built even when a file is named, which costs nothing: no byte is read until the stream is
    // asked for one.
    ScriptInput standardInput(STDIN_FILENO);
    std::istream standardStream(&standardInput);
    std::istream* in = &standardStream;
    std::string name = "stdin";
    if (options.file != "-") {
        file.open(options.file);
        if (!file) {
            err << "zorblet: cannot read the script " << options.file << ": " << std::strerror(errno) << "\n";
            return 1;
        }
        in = &file;
        name = options.file;
    } else if (::fcntl(STDIN_FILENO, F_GETFD) == -1) {
        // F_GETFD fails on a descriptor that is not open, so a closed standard input gets its own
        // message before the game is built.
        err << "zorblet: cannot read the script from standard input: it is closed\n";
        return 1;
    }
    // A script is one process of the game: the class statics start from their first values.
    ResetSharedState();
    Game::Config config;
    config.storePath = options.storePath;
    config.seed = options.seed;
    int checks = 0, failures = 0;
    bool saved = true, stopped = false;
    {
        // The game and the console live in this block, so both are gone before the summary is
        // printed.
        Game game(config);
        if (!game.storeMessage().empty()) err << "zorblet: " << game.storeMessage() << "\n";
        if (game.storeInUse()) return 1;
        // Declared after the game and so destroyed before it, which the console's destructor
        // needs: it still reaches into the game's doubles.
        Console console(game, options);
        try {
            console.Run(*in, name);
        } catch (const std::exception& ex) {
            err << name << ": stopped by an error: " << ex.what() << "\n";
            return 1;
        }
        // Saving comes before the results are looked at, so a script with failed checks has its
        // progress saved as well.
        saved = game.Pause();
        if (!saved) err << "zorblet: progress could not be saved (" << game.store().SaveProblem() << ")\n";
        // A stop signal cuts the script short (and may interrupt its read): what ran is reported.
        stopped = StopSignals::Requested();
        if (!stopped && !console.readError().empty()) {
            // What ran is not the script that was asked for: nothing it found counts.
            err << name << ": cannot read the script: " << console.readError() << "\n";
            return 1;
        }
        // The counts are copied out because the console ends with this block.
        checks = console.checks();
        failures = console.failures();
    }
    // Failures are tested before the count of checks, since an action can fail without being a
    // check: a script with one failed press and no expect ends with "1 failure, 0 checks".
    if (failures) {
        err << name << ": " << failures << (failures == 1 ? " failure" : " failures") << ", " << checks << " checks\n";
        return 1;
    }
    // A script that checks nothing would otherwise pass whatever the game did. After a stop signal
    // this is let through, because the checks may simply not have been reached.
    if (checks == 0 && !stopped) {
        err << name << ": no checks: the script runs but checks nothing\n";
        return 1;
    }
    out << name << ": " << checks << (checks == 1 ? " check" : " checks") << " passed\n";
    // If saving failed, the line about passed checks is still printed, but the status is 1.
    return saved ? 0 : 1;
}

// The device settings start as a copy of the game's own, so commands change single values and the
// rest stay as the game had them. Scenes are registered here but none is loaded: that waits for
// EnsureBegun, which leaves room for scene, store and device commands to shape the launch first.
Console::Console(Game& game, const ScriptOptions& options)
    : m_game(game),
      m_options(options),
      m_out(options.out ? *options.out : std::cout),
      m_err(options.err ? *options.err : std::cerr),
      m_startScene(options.scene) {
    m_device = game.doubles();
    if (m_options.registerScenes) m_options.registerScenes(game.engine());
    ApplyDevice();
}

// The handler set by ApplyDevice may capture this console, so it must not stay in the game after
// the console is gone. The game must therefore outlive the console.
Console::~Console() { m_game.doubles().httpHandler = nullptr; }

// Lines are numbered from 1 for the messages. A failing line does not end the run: the following
// ones still execute, so one run can report several failures.
void Console::Run(std::istream& in, const std::string& fileName) {
    std::string line;
    int number = 0;
    m_readError.clear();
    while (!StopSignals::Requested() && std::getline(in, line)) {
        ++number;
        // A UTF-8 byte order mark is three bytes at the very start of the text; left in place, it
        // would become part of the first word and make the first command unknown.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        RunLine(line, fileName, number);
    }
    // The end of a stream and a failed read look alike to getline: the stream tells them apart
    // (standard input keeps its error in its reader, or in the C library's FILE).
    const auto* script = dynamic_cast<const ScriptInput*>(in.rdbuf());
    const int error = script != nullptr ? script->Error() : 0;
    if (in.bad() || error != 0 || (&in == &std::cin && std::ferror(stdin))) {
        // The reader's own error number comes first because calls made since then may have changed
        // errno; the fixed text covers a stream that failed without setting any number.
        m_readError = error != 0 ? std::strerror(error) : errno ? std::strerror(errno) : "read error";
        if (number > 0) m_readError += " (after line " + std::to_string(number) + ")";
    }
}

// File name and line number are stored before the line is split, since Fail puts them in front of
// every message. A line without words does nothing, and the first table row with a matching name
// wins.
void Console::RunLine(std::string_view line, const std::string& fileName, int lineNumber) {
    m_file = fileName;
    m_line = lineNumber;
    ConsoleLexer::Line l = ConsoleLexer::Split(line);
    if (!l.error.empty()) { Malformed(l.error); return; }
    if (l.words.empty()) return;
    for (const Command& c : Commands()) {
        if (l.words[0] != c.name) continue;
        // Usage reads this to print the right usage text, so it is set for the time the command
        // runs.
        m_command = &c;
        (this->*c.run)(l);
        m_command = nullptr;
        return;
    }
    Malformed("unknown command " + l.words[0] + " (help lists them)");
}

// [SECTION] reporting ------------------------------------------------------------------------------

void Console::Fail(const std::string& message) {
    ++m_failures;
    m_err << m_file << ":" << m_line << ": " << message << "\n";
}

// Counts the check whether or not it holds; the message is used only when it does not.
void Console::Check(bool ok, const std::string& message) {
    ++m_checks;
    if (!ok) Fail(message);
}

void Console::Usage() {
    std::string usage = m_command ? m_command->usage : "";
    Malformed("usage: " + usage);
}

// The bounds include the command word itself: "tap X Y" is 3 words. A false result has already
// been reported, so callers just return.
bool Console::Arity(const Words& w, size_t min, size_t max) {
    if (w.size() >= min && w.size() <= max) return true;
    Usage();
    return false;
}

// Turns a verdict into counts and a message. A malformed check goes to Malformed and not into the
// count of checks; otherwise anything but a pass is a failure.
void Console::Report(const ConsoleCheck& check, const Words& args, const ConsoleVerdict& v, const std::string& prefix) {
    if (v.kind == ConsoleVerdict::Malformed) { Malformed(v.text); return; }
    std::string head = prefix + check.name;
    // The first headWords arguments are repeated in the message to tell what was checked. With
    // headWords 1 and two arguments only the first appears; with fewer arguments than headWords
    // the loop stops at the last one.
    for (size_t k = 0; k < check.headWords && k < args.size(); ++k) head += " " + ConsoleInspector::Quote(args[k]);
    Check(v.kind == ConsoleVerdict::Pass, head + ": " + v.text);
}

// [SECTION] the game: scenes, frames, clicks, device -----------------------------------------------

Engine& Console::engine() { return m_game.engine(); }

// For callers that need a loaded scene; engine() gives the same object without starting anything.
Engine& Console::scene() {
    EnsureBegun();
    return engine();
}

// Scenes and device settings are applied again after the restart. The frame count is not reset, so
// the budget and the simulated clock run on across launches. The start scene is kept as well: it
// loads when a later command first needs it.
void Console::NewLaunch() {
    m_game.Restart();
    if (m_options.registerScenes) m_options.registerScenes(engine());
    ApplyDevice();
    m_begun = false;
    m_logMark = 0;
}

void Console::EnsureBegun() {
    if (m_begun) return;
    // Set whether or not the load succeeds, so a missing start scene fails once and not again at
    // every later command.
    m_begun = true;
    LoadStartScene();
}

void Console::LoadStartScene() {
    Engine& e = engine();
    int64_t index = 0;
    // An empty name leaves the index at 0 and means the first scene. A number within the range of
    // int is an index, "3" for example; anything else is looked up as a name, including a number
    // too large for int.
    if (m_startScene.empty() || (ConsoleLexer::ParseInt(m_startScene, index) && index >= INT_MIN && index <= INT_MAX)) {
        if (!e.HasScene(int(index))) { Fail("there is no scene " + std::to_string(index)); return; }
        // Scene 0 starts through the game's own Begin, while another index is loaded straight into
        // the engine.
        if (index == 0) m_game.Begin();
        else e.LoadSceneNow(int(index));
    } else {
        m_game.Begin(m_startScene);
        // A wrong name shows only afterwards, when the active scene is not the one asked for.
        if (e.activeSceneName() != m_startScene) Fail("there is no scene named " + m_startScene);
    }
}

// Returns false only when the budget is used up. A stop signal also ends the loop early but still
// returns true, so a true result does not prove that all frames ran. Even 0 frames start the
// scene.
bool Console::Advance(int64_t frames) {
    EnsureBegun();
    int64_t budget = m_options.frameBudget;
    for (int64_t i = 0; i < frames && !StopSignals::Requested(); ++i) {
        // A budget of 0 or less means no limit. With a budget of 100 and 90 frames already run, a
        // request for 20 runs ten and fails before the eleventh; m_overBudget keeps later calls
        // from reporting that again.
        if (budget > 0 && m_framesRun >= budget) {
            if (!m_overBudget) Fail("the run has used its budget of " + std::to_string(budget) + " frames");
            m_overBudget = true;
            return false;
        }
        ++m_framesRun;
        m_game.Frame();
    }
    return true;
}

// Press and release each get a frame of their own, so a tap takes two frames and the game sees the
// finger down before it goes up. The point is converted once, so both events hit the same screen
// pixel even if the scene moves in between.
void Console::TapAt(ReferencePoint reference) {
    ScreenPoint s = engine().input().letterbox().ToScreen(reference);
    engine().input().PointerDown(kFinger, s);
    Advance(1);
    engine().input().PointerUp(kFinger, s);
    Advance(1);
}

// Returns the first usable button among those the selector allows, or null with the reason in
// whyNot. No selector allows every button that calls the handler, digits choose one by index, and
// any other word chooses by object name.
Button* Console::FindButton(const std::string& handler, const std::string& which, std::string* whyNot) {
    // Every button that calls the handler, in scene order, active or not: an index stays the
    // same button whichever of them a page has switched off.
    std::vector<Button*> all;
    for (GameObject* o : engine().objects())
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Button*>(c.get()); b && b->HasListener(handler)) all.push_back(b);
    auto usable = [](Button* b) { return b->isActiveAndEnabled() && b->interactable; };
    // Tested from the outside in: an inactive object is named before a disabled button, and that
    // before one that is not interactable, so the message gives the outermost obstacle.
    auto reason = [](Button* b) {
        GameObject& o = b->gameObject();
        if (!o.activeInHierarchy()) return o.name() + " is " + ConsoleInspector::InactiveReason(o);
        if (!b->enabled()) return "the button of " + o.name() + " is disabled";
        return o.name() + " is not interactable";
    };
    std::vector<Button*> candidates;
    std::string none = "no button has that click listener";
    if (which.empty()) {
        candidates = all;
    } else if (IsDigits(which)) {
        // Nine digits at most fit any size_t, so stoul cannot overflow; a longer number becomes
        // SIZE_MAX, which the bounds test below turns away.
        size_t index = which.size() > 9 ? SIZE_MAX : std::stoul(which);
        // With three buttons the last valid index is 2, so index 3 gives "only 3 buttons call it,
        // 0 to 2".
        if (index < all.size()) candidates.push_back(all[index]);
        else if (!all.empty()) none = "only " + std::to_string(all.size()) + " buttons call it, 0 to " + std::to_string(all.size() - 1);
    } else {
        for (Button* b : all) if (b->gameObject().name() == which) candidates.push_back(b);
        if (!all.empty()) none = "no object named " + which + " has a button that calls it";
    }
    // An index leaves a single candidate, so an unusable button is not quietly replaced by
    // another. With a name or no selector, unusable ones are skipped.
    for (Button* b : candidates) if (usable(b)) return b;
    // A list of candidates without a usable one is explained by its first button; an empty list by
    // the text chosen above.
    if (whyNot) *whyNot = candidates.empty() ? none : reason(candidates.front());
    return nullptr;
}

// Tells whether a click at the button's centre would go to the button. When it would not, instead
// describes what is there: nothing, another object that handles the click, or one that merely
// covers the place.
bool Console::ReachesButton(Button& b, std::string* instead) {
    ReferencePoint ref = UiSystem::ReferenceCentre(b.gameObject());
    GameObject* hit = engine().ui().Raycast(engine(), ref);
    GameObject* handler = engine().ui().HandlerAt(engine(), ref);
    // The handler is compared, not the object hit: what the ray meets first may be a different
    // object from the one that takes the click.
    if (handler == &b.gameObject()) return true;
    if (instead) {
        if (!hit) *instead = "nothing of the UI (the button has no raycast target there)";
        else if (handler) *instead = handler->name();
        else *instead = hit->name() + ", which covers it";
    }
    return false;
}

// [SECTION] actions --------------------------------------------------------------------------------

void Console::Frames(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    const std::string& c = w[0];
    // Either exactly two words, or at least four with "until" as the third: "until" needs a check
    // behind it.
    if (w.size() < 2 || (w.size() > 2 && (w[2] != "until" || w.size() < 4))) { Usage(); return; }
    double v = 0;
    // The range is tested on the double before any conversion, because converting a double that
    // does not fit int64_t is undefined.
    if (!ConsoleLexer::ParseNumber(w[1], v) || v < 0 || v > double(kMaxFrames)) {
        Malformed(c + " wants a number from 0");
        return;
    }
    int64_t n = 0;
    if (c == "frames") {
        int64_t i = 0;
        // A fraction such as 2.5 passes the number test above and is refused here; only seconds
        // may have one.
        if (!ConsoleLexer::ParseInt(w[1], i)) { Malformed("frames wants a whole number"); return; }
        n = i;
    } else {
        // 0.1 × 60 is 6.000000000000001 in doubles: that is still six frames.
        n = int64_t(std::ceil(v * 60 - 1e-6));
    }
    // Needed again for seconds: 2000000 passes the first test but makes 120,000,000 frames.
    if (n > kMaxFrames) { Malformed("at most " + std::to_string(kMaxFrames) + " frames at once"); return; }
    if (w.size() == 2) { Advance(n); return; }

    size_t from = 0;
    // On success, from is the index of the first word that belongs to the check's arguments.
    const ConsoleCheck* check = FindConsoleCheck(w, 3, from);
    if (!check) { Malformed("unknown check " + w[3] + " after until"); return; }
    Words args(w.begin() + long(from), w.end());
    // Tried before the first frame, so a check that already holds uses no frames, and "frames 0
    // until" is a plain check.
    ConsoleVerdict verdict = check->run(*this, args);
    for (int64_t k = 0; verdict.kind == ConsoleVerdict::Fail && k < n; ++k) {
        // Advance has already reported the used-up budget; the unfinished check is then neither
        // counted nor reported.
        if (!Advance(1)) return;
        verdict = check->run(*this, args);
    }
    // However many frames it was tried on, the check counts once, with the text of its last
    // verdict.
    if (verdict.kind == ConsoleVerdict::Fail) verdict.text = "not within " + std::to_string(n) + " frames: " + verdict.text;
    Report(*check, args, verdict, w[0] + " " + w[1] + " until ");
}

// Taps the centre of the button like a player instead of calling its listener, so covering objects
// and scene state have their effect. No usable button is a failure; a tap that lands elsewhere is
// still made and only prints a note.
void Console::Press(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 3)) return;
    EnsureBegun();
    std::string which = w.size() == 3 ? w[2] : "";
    std::string named = w[1] + (which.empty() ? "" : " " + which);
    std::string why;
    Button* b = FindButton(w[1], which, &why);
    if (!b) { Fail("press " + named + ": no active, interactable button calls it (" + why + ")"); return; }
    std::string instead;
    if (!ReachesButton(*b, &instead))
        m_out << m_file << ":" << m_line << ": note: the press of " << named << " lands on " << instead << ", not on "
              << b->gameObject().name() << "\n";
    // Taken before the tap, to tell this tap's release from one left over from an earlier command.
    int64_t pressed = engine().frameCount();
    // The click may load a scene: the button is not looked at again after the tap.
    const GameObject* button = &b->gameObject();
    // Copied while the object surely exists. After the tap, the button pointer is only compared as
    // an address and not followed.
    const std::string buttonName = button->name();
    TapAt(UiSystem::ReferenceCentre(*button));
    // What the release made of it: a button that moved away from under the finger, or one
    // something else came over in between, is not clicked, and the script is told.
    const UiSystem::Release& r = engine().ui().lastRelease();
    using Outcome = UiSystem::Release::Outcome;
    if (r.handler == button && r.frame > pressed && r.outcome != Outcome::Clicked) {
        std::string what = r.outcome == Outcome::Moved     ? "the button moved away from under the finger"
                           : r.outcome == Outcome::Covered ? "it landed on " + r.coveredBy
                                                           : "the button could not be used any more";
        m_out << m_file << ":" << m_line << ": note: the release of " << named << " missed " << buttonName
              << ": " << what << "\n";
    }
}

void Console::Tap(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 3, 3)) return;
    double x = 0, y = 0;
    if (!ConsoleLexer::ParseNumber(w[1], x) || !ConsoleLexer::ParseNumber(w[2], y)) { Malformed("tap wants X Y"); return; }
    EnsureBegun();
    // Nothing looks at what lies under the point, so a tap on an empty place passes without a
    // message.
    TapAt({float(x), float(y)});
}

void Console::Swipe(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 6, 6)) return;
    double v[5];
    for (int i = 0; i < 5; ++i)
        if (!ConsoleLexer::ParseNumber(w[size_t(i) + 1], v[i])) { Malformed("swipe wants X1 Y1 X2 Y2 SECONDS"); return; }
    if (v[4] < 0 || v[4] > 3600) { Malformed("swipe lasts 0 to 3600 seconds"); return; }
    EnsureBegun();
    ReferencePoint a{float(v[0]), float(v[1])}, b{float(v[2]), float(v[3])};
    // 0.5 seconds make 30 moves, and with one frame each for press and release the swipe takes 32
    // frames. A swipe of 0 seconds still makes one move, which also keeps the division below from
    // dividing by zero.
    int64_t steps = std::max<int64_t>(1, int64_t(std::ceil(v[4] * 60 - 1e-6)));
    Input& in = engine().input();
    in.PointerDown(kFinger, in.letterbox().ToScreen(a));
    Advance(1);
    for (int64_t k = 1; k <= steps; ++k) {
        // Counting from 1 makes the last fraction exactly 1, so the last move is on the end point:
        // four steps give 0.25, 0.5, 0.75 and 1.
        float t = float(k) / float(steps);
        in.PointerMove(kFinger, in.letterbox().ToScreen(a + (b - a) * t));
        if (!Advance(1)) break;
    }
    // Reached also when the budget ended the loop early, so the finger is not left down.
    in.PointerUp(kFinger, in.letterbox().ToScreen(b));
    Advance(1);
}

void Console::TapObject(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 2)) return;
    EnsureBegun();
    Target t = ConsoleInspector::Resolve(engine(), w[1]);
    if (!t.ok() || t.isSprite) { Fail("tap-object " + w[1] + ": " + (t.ok() ? "that is a sprite, not an object" : t.error)); return; }
    GameObject& o = *t.object;
    // Refused before the tap, so the script learns why the object cannot respond instead of
    // tapping to no effect.
    if (!o.activeInHierarchy()) {
        Fail("tap-object " + w[1] + ": " + o.name() + " is " + ConsoleInspector::InactiveReason(o));
        return;
    }
    auto* col = o.GetComponent<Collider2D>();
    if (!col) { Fail("tap-object " + w[1] + ": " + o.name() + " has no collider"); return; }
    Vector2 s = o.lossyScale();
    // The collider's centre is found by scaling its offset, turning it with the object and adding
    // the position. An offset of (1, 0) at scale 2 becomes (2, 0); turned by 90 degrees it is (0,
    // 2), and with the object at (3, 1) the tap goes to (3, 3).
    Vector2 off{col->def.offset.x * s.x, col->def.offset.y * s.y};
    float r = o.rotation() * kDegToRad;
    Vector2 world = o.position().xy() + Vector2{std::cos(r) * off.x - std::sin(r) * off.y, std::sin(r) * off.x + std::cos(r) * off.y};
    // From world units to reference pixels through the main camera; TapAt then converts to screen
    // pixels.
    TapAt(CameraView::Main(engine()).ToReference(world));
}

void Console::ToggleCommand(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    bool want = false;
    if (!Arity(w, 3, 3)) return;
    if (!ConsoleLexer::ParseBool(w[2], want)) { Usage(); return; }
    EnsureBegun();
    Target t = ConsoleInspector::Resolve(engine(), w[1]);
    if (!t.ok() || t.isSprite) { Fail("toggle " + w[1] + ": " + (t.ok() ? "that is a sprite" : t.error)); return; }
    auto* tg = t.object->GetComponent<Toggle>();
    if (!tg) { Fail("toggle " + w[1] + ": " + t.object->name() + " has no toggle"); return; }
    // Comes before the test for an active object, so a toggle already in the wanted state is
    // accepted even when it is inactive, and no frame passes.
    if (tg->isOn() == want) return;
    if (!t.object->activeInHierarchy()) {
        Fail("toggle " + w[1] + ": " + t.object->name() + " is " + ConsoleInspector::InactiveReason(*t.object));
        return;
    }
    TapAt(UiSystem::ReferenceCentre(*t.object));
    // The state is read again after the tap. One that did not change prints a note and is not a
    // failure; an expect has to follow if the script depends on it.
    if (tg->isOn() != want)
        m_out << m_file << ":" << m_line << ": note: the tap did not switch " << t.object->name() << "\n";
}

void Console::KeyCommand(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 2)) return;
    Key key = Key::Other;
    if (!ParseKey(w[1], key)) { Malformed("unknown key " + w[1] + " (space, escape, enter, other, 1, 2, 3, up, down, left, right, confirm)"); return; }
    engine().input().KeyDown(key);
    // key-down leaves the event waiting, so several of them can reach the game in the same frame;
    // key runs that frame at once.
    if (w[0] == "key") Advance(1);
}

void Console::WheelCommand(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 4, 4)) return;
    double x = 0, y = 0, lines = 0;
    if (!ConsoleLexer::ParseNumber(w[1], x) || !ConsoleLexer::ParseNumber(w[2], y) || !ConsoleLexer::ParseNumber(w[3], lines) ||
        std::abs(lines) > 1000) {
        Malformed("wheel wants X Y in screen pixels and the lines turned (-1000 to 1000)");
        return;
    }
    engine().input().Wheel(ScreenPoint{float(x), float(y)}, float(lines));
}

void Console::Pointer(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    // `pointer` speaks reference pixels like every other command; `touch` speaks the screen's
    // own pixels (origin bottom left), which a recording needs to replay exactly.
    bool screen = w[0] == "touch";
    if (!Arity(w, 4, 5)) return;
    double x = 0, y = 0;
    // Kept as a 64-bit number until its range is tested, so the casts to int below cannot cut it
    // short.
    int64_t finger = kFinger;
    if (!ConsoleLexer::ParseNumber(w[2], x) || !ConsoleLexer::ParseNumber(w[3], y) ||
        (w.size() == 5 && (!ConsoleLexer::ParseInt(w[4], finger) || finger < 0 || finger > 1000))) {
        Malformed(w[0] + " wants X Y and a finger from 0 to 1000");
        return;
    }
    Input& in = engine().input();
    ScreenPoint s = screen ? ScreenPoint{float(x), float(y)} : in.letterbox().ToScreen(ReferencePoint{float(x), float(y)});
    // No frame runs here, so several fingers can go down or move before the next one: a script
    // makes a two-finger gesture by naming different fingers and then advancing.
    if (w[1] == "down") in.PointerDown(int(finger), s);
    else if (w[1] == "move") in.PointerMove(int(finger), s);
    else if (w[1] == "up") in.PointerUp(int(finger), s);
    else Usage();
}

// [SECTION] the device and the services ------------------------------------------------------------

void Console::ApplyDevice() {
    // Pushes all the console's device and time service settings into the game, not just the one
    // that changed. Commands therefore edit the members and call this, and NewLaunch calls it to
    // carry the settings over a restart.
    HeadlessServices& d = m_game.doubles();
    static_cast<HeadlessDevice&>(d) = m_device;
    engine().input().SetScreen(m_device.screenWidth, m_device.screenHeight);
    // Every request is the time service's; its answer is made when the request is.
    d.httpDelay = m_timeDelay;
    switch (m_timeAnswer) {
    case TimeAnswer::None: d.httpHandler = nullptr; break;
    case TimeAnswer::Clock:
        // The simulated clock follows the frames, not real time: set to 12:00:00 at frame 120 and
        // asked at frame 300, it answers 12:00:03, as (300 - 120) / 60 is 3. The whole-number
        // division drops a started second.
        d.httpHandler = [this](const std::string&) {
            return HttpResult::Answer(200, ConsoleClock::Answer(m_clockSeconds + (m_framesRun - m_clockSetAt) / 60));
        };
        break;
    // Both send the stored status and text; they differ only in how Clock fills them, with text
    // using status 200.
    case TimeAnswer::Text:
    case TimeAnswer::Status:
        d.httpHandler = [this](const std::string&) { return HttpResult::Answer(m_timeStatus, m_timeText); };
        break;
    case TimeAnswer::Refused:
        // A failed connection brings no HTTP status at all, unlike "clock status 503", where a
        // server did answer.
        d.httpHandler = [](const std::string&) { return HttpResult::Failure("connection refused"); };
        break;
    }
}

void Console::Net(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    bool on = false;
    if (!Arity(w, 2, 2)) return;
    if (!ConsoleLexer::ParseBool(w[1], on)) { Usage(); return; }
    m_device.reachable = on;
    ApplyDevice();
}

void Console::Developer(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    bool on = false;
    if (!Arity(w, 2, 2)) return;
    if (!ConsoleLexer::ParseBool(w[1], on)) { Usage(); return; }
    // This switch lies outside m_device, so there is nothing for ApplyDevice to push.
    DeveloperTools::Set(on);
}

void Console::ShareCommand(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 2)) return;
    if (w[1] != "works" && w[1] != "fails") { Usage(); return; }
    m_device.shareWorks = w[1] == "works";
    ApplyDevice();
}

void Console::Clock(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    // Guarded because the word may be absent. The keyword forms are told apart by their word count
    // as well, and whatever matches none of them is read as a date and a time.
    const std::string what = w.size() >= 2 ? w[1] : "";
    if (w.size() == 2 && what == "off") {
        m_timeAnswer = TimeAnswer::None;
    } else if (w.size() == 2 && what == "refused") {
        m_timeAnswer = TimeAnswer::Refused;
    } else if (w.size() == 3 && what == "text") {
        m_timeAnswer = TimeAnswer::Text;
        m_timeStatus = 200;
        m_timeText = w[2];
    } else if ((w.size() == 3 || w.size() == 4) && what == "status") {
        int64_t code = 0;
        if (!ConsoleLexer::ParseInt(w[2], code) || code < 100 || code > 599) { Malformed("clock status wants an HTTP status, 100 to 599"); return; }
        m_timeAnswer = TimeAnswer::Status;
        m_timeStatus = int(code);
        m_timeText = w.size() == 4 ? w[3] : "";
    } else if (w.size() == 3 && what == "delay") {
        double s = 0;
        if (!ConsoleLexer::ParseNumber(w[2], s) || s < 0 || s > 3600) { Malformed("clock delay wants 0 to 3600 seconds"); return; }
        // Leaves the kind of answer alone, so a delay can be combined with any of them, and it
        // stays in force when the answer changes.
        m_timeDelay = s;
    } else {
        int64_t s = 0;
        if (w.size() != 3 || !ConsoleClock::Parse(w[1], w[2], s)) { Usage(); return; }
        m_timeAnswer = TimeAnswer::Clock;
        m_clockSeconds = s;
        // The frame from which the simulated clock counts on.
        m_clockSetAt = m_framesRun;
    }
    ApplyDevice();
}

void Console::Ad(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (w.size() == 2 && (w[1] == "ready" || w[1] == "unready")) {
        m_device.videoReady = w[1] == "ready";
    } else if (w.size() == 3 && w[1] == "next" && (w[2] == "finished" || w[2] == "skipped" || w[2] == "failed")) {
        m_device.nextResult = w[2] == "finished" ? AdResult::Finished : w[2] == "skipped" ? AdResult::Skipped : AdResult::Failed;
    } else if (w.size() == 2 && w[1] == "desktop") {
        // Switches the video service of the game itself and leaves the m_device settings
        // unchanged.
        m_game.UseDesktopVideo();
    } else {
        Usage();
        return;
    }
    ApplyDevice();
}

void Console::Answer(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 2)) return;
    const std::string& title = w[1];
    EnsureBegun();
    AlertOverlay& alerts = m_game.doubles().alerts;
    GameObject* button = alerts.ButtonTitled(title);
    if (!button) {
        std::string open;
        // Lists what is open for the failure message, in the form "Title" ("Yes", "No"), with
        // dialogs separated by semicolons.
        for (auto& d : alerts.open()) {
            std::string titles;
            for (auto& b : d.buttons) titles += (titles.empty() ? "" : ", ") + Quoted(b);
            open += (open.empty() ? "" : "; ") + Quoted(d.title) + " (" + titles + ")";
        }
        Fail("answer " + Quoted(title) + ": no open dialog has that button (open: " + (open.empty() ? "none" : open) + ")");
        return;
    }
    // Pressed as a player would: a tap on the button, through whatever covers it. A dialog
    // shown in this frame is on screen from the next one.
    auto* b = button->GetComponent<Button>();
    if (b && !b->started()) Advance(1);
    std::string instead;
    if (!b || !ReachesButton(*b, &instead)) {
        // Stricter than press: a covered dialog button is a failure and no tap is made.
        Fail("answer " + Quoted(title) + ": the button is covered by " + instead);
        return;
    }
    TapAt(UiSystem::ReferenceCentre(*button));
}

void Console::Language(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 2)) return;
    // Only the length is tested, 1 to 8 characters; the code itself is not compared with a list of
    // languages.
    if (w[1].empty() || w[1].size() > 8) { Malformed("language wants a code such as fr or en"); return; }
    m_device.language = w[1];
    ApplyDevice();
}

void Console::Screen(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 3, 3)) return;
    int64_t sw = 0, sh = 0;
    // The lower limit keeps a screen without width or height away from the conversion between
    // screen and reference pixels.
    if (!ConsoleLexer::ParseInt(w[1], sw) || !ConsoleLexer::ParseInt(w[2], sh) || sw < 1 || sh < 1 || sw > 32768 || sh > 32768) {
        Malformed("screen wants a width and a height in pixels, 1 to 32768");
        return;
    }
    m_device.screenWidth = int(sw);
    m_device.screenHeight = int(sh);
    ApplyDevice();
}

// [SECTION] the store, scenes, output ----------------------------------------------------------------

void Console::Store(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    // The store is reached without starting a scene, so a script can set up progress before the
    // first scene reads it.
    ProgressStore& store = m_game.store();
    if (w.size() == 2 && w[1] == "erase-all") { store.EraseAll(); return; }
    if (w.size() != 5 || w[1] != "set" || (w[3] != "int" && w[3] != "float")) { Usage(); return; }
    // An empty answer means that the key can be used; otherwise it is the text of the complaint.
    if (const std::string why = ProgressStore::KeyProblem(w[2]); !why.empty()) { Malformed(why); return; }
    if (w[3] == "int") {
        int64_t v = 0;
        // Read as 64 bits first, so 2147483648 is refused instead of wrapping to a negative value.
        if (!ConsoleLexer::ParseInt(w[4], v) || v < INT32_MIN || v > INT32_MAX) { Malformed("not a 32-bit integer: " + w[4]); return; }
        store.WriteInt(w[2], int32_t(v));
    } else {
        double v = 0;
        // The test is made on the narrowed value: 1e39 is an ordinary double but infinite as a
        // float.
        if (!ConsoleLexer::ParseNumber(w[4], v) || !std::isfinite(float(v))) { Malformed("not a 32-bit float: " + w[4]); return; }
        store.WriteFloat(w[2], float(v));
    }
}

void Console::Scene(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 2)) return;
    // Kept after loading too, so a later restart begins with this scene.
    m_startScene = w[1];
    // Before the first frame this only chooses the scene; afterwards it loads it at once.
    if (m_begun) LoadStartScene();
}

void Console::Restart(const ConsoleLexer::Line& l) {
    if (!Arity(l.words, 1, 1)) return;
    NewLaunch();
}

void Console::Screenshot(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 2)) return;
    EnsureBegun();
    // A build without a screenshot function prints a line and goes on, so the same script can
    // still pass there; a picture that cannot be written is a failure.
    if (!m_options.screenshot) {
        m_out << m_file << ":" << m_line << ": screenshot " << w[1] << ": screenshots are unavailable in this build\n";
        return;
    }
    if (!m_options.screenshot(engine(), w[1])) Fail("screenshot " + w[1] + ": the picture could not be written");
}

void Console::Echo(const ConsoleLexer::Line& l) {
    // Cut from the line's text at the start of the second word instead of joining the words, so
    // the spacing between them is kept. A bare echo prints an empty line.
    m_out << (l.starts.size() > 1 ? std::string_view(l.text).substr(l.starts[1]) : std::string_view()) << "\n";
}

void Console::Dump(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 2, 2)) return;
    if (w[1] == "store") {
        m_out << ConsoleInspector::StoreText(m_game.store());
    } else if (w[1] == "tree") {
        // Only the tree needs a loaded scene; dumping the store or the log starts nothing.
        EnsureBegun();
        ConsoleInspector::DumpTree(engine(), m_out);
    } else if (w[1] == "log") {
        // Indexed by the numeric value of the log level, so the order must match that enumeration.
        static const char* kLevels[] = {"info", "warning", "error"};
        for (auto& line : engine().log.Lines()) m_out << "[" << kLevels[int(line.level)] << "] " << line.text << "\n";
    } else {
        Usage();
    }
}

void Console::Help(const ConsoleLexer::Line& l) {
    const Words& w = l.words;
    if (!Arity(w, 1, 2)) return;
    if (w.size() == 1) { m_out << HelpText(); return; }
    for (const Command& c : Commands())
        if (w[1] == c.name) m_out << c.usage << "\n";
    // "help expect" prints the command's own usage first and then each check, since expect is in
    // the table as well.
    if (w[1] == "expect")
        for (const ConsoleCheck& c : ConsoleChecks()) m_out << c.usage << "\n";
    if (std::none_of(Commands().begin(), Commands().end(), [&](const Command& c) { return w[1] == c.name; }))
        Malformed("help: no command " + w[1]);
}

// [SECTION] checks ---------------------------------------------------------------------------------

void Console::Expect(const ConsoleLexer::Line& l) {
    // Judges the check once, on the state as it stands; "frames N until CHECK" is the form that
    // waits for one.
    const Words& w = l.words;
    if (w.size() < 2) { Usage(); return; }
    size_t from = 0;
    // The check's name starts at word 1, and from receives the index where its arguments begin.
    const ConsoleCheck* check = FindConsoleCheck(w, 1, from);
    if (!check) { Malformed("unknown check expect " + w[1] + " (help expect lists them)"); return; }
    Words args(w.begin() + long(from), w.end());
    Report(*check, args, check->run(*this, args), "expect ");
}
