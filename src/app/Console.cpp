/*
 * Plays a text script against a headless game and reports which of its checks fail. RunScript owns
 * the game and the Console; each line is split into words and goes through Dispatch to a device
 * setting, an input action or an `expect` check. The console keeps the device settings itself and
 * copies them into the game's doubles, so they survive a restart. The start scene is loaded late,
 * by EnsureBegun, which leaves room for store, device and scene lines ahead of it. Time moves
 * through Advance, and a failed line is counted and printed while the script goes on.
 */
#include "app/Console.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include "app/ConsoleClock.h"
#include "app/ConsoleInspector.h"
#include "app/ConsoleLexer.h"
#include "app/Game.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/AlertOverlay.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/ClassInfo.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"

// [SECTION] numbers and the class statics
// [SECTION] running a script
// [SECTION] the game: scenes, frames, clicks, device
// [SECTION] actions
// [SECTION] checks

namespace {
using Words = std::vector<std::string>;
using Target = ConsoleInspector::Target;

// The finger that taps and swipes use, and that `pointer` and `touch` fall back on when the script
// names none.
constexpr int kFinger = 0;
// About nineteen days of game time: enough for any scenario, and no loop that never ends.
constexpr int64_t kMaxFrames = 100'000'000;

// [SECTION] numbers and the class statics ------------------------------------------------------

struct Number {
    // Held as a double, so 32-bit integers stay exact; SameFloat narrows it when the value it
    // meets is a float.
    double value = 0;
    double tolerance = -1;   // < 0: exact
    std::string text;        // as the script wrote it
};

// `count` numbers from w[i...], each with an optional tolerance glued on or in the next word.
// A tolerance on the last number applies to every number that has none of its own.
bool ReadNumbers(const Words& w, size_t& i, size_t count, std::vector<Number>& out) {
    // Emptied first, so a caller can reuse its vector. After a false return `out` and `i` are left
    // part way through the words, so the line has to be given up.
    out.clear();
    for (size_t k = 0; k < count; ++k) {
        if (i >= w.size()) return false;
        Number n;
        n.text = w[i];
        if (!ConsoleLexer::ParseTolerant(w[i], n.value, n.tolerance)) return false;
        ++i;
        // Takes the spaced form: `0.5 ~0.01` is one number made of two words. A number that
        // already has a glued tolerance refuses a second one, so `5~1 ~2` is an error and not a
        // silent choice between them.
        if (i < w.size() && !w[i].empty() && w[i][0] == '~') {
            if (n.tolerance >= 0 || !ConsoleLexer::ParseTolerance(w[i], n.tolerance)) return false;
            n.text += " " + w[i];
            ++i;
        }
        out.push_back(n);
    }
    // With `1 2~0.5 3~0.1` the 1 takes 0.1 from the last number and the 2 keeps its own 0.5. With
    // `1~0.5 2` nothing spreads, because the last number has no tolerance, and the 2 must match
    // exactly.
    if (!out.empty() && out.back().tolerance >= 0)
        for (auto& n : out) if (n.tolerance < 0) n.tolerance = out.back().tolerance;
    return true;
}

// The wanted value is narrowed to float before the comparison. A script's 0.1 then equals a field
// holding 0.1f, which the double 0.1 would not. A NaN in the game matches nothing, with or without
// a tolerance.
bool SameFloat(float found, const Number& n) {
    float want = float(n.value);
    if (n.tolerance < 0) return found == want;
    return std::fabs(found - want) <= float(n.tolerance);
}

// Compared as doubles, so a fraction is allowed against an integer: 3 passes `2.5~0.5`, while a
// plain `2.5` can match no integer.
bool SameInt(int64_t found, const Number& n) {
    if (n.tolerance < 0) return double(found) == n.value;
    return std::fabs(double(found) - n.value) <= n.tolerance;
}

std::string F(float v) { return ConsoleInspector::FloatText(v); }

// Joins the numbers as the script wrote them, tolerances included, so a failure message shows the
// same text as the line it is about.
std::string Joined(const std::vector<Number>& ns) {
    std::string s;
    for (auto& n : ns) s += (s.empty() ? "" : " ") + n.text;
    return s;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A class static that a script can read by name. `kind` has to agree with the real type behind
// `address`: `expect static` casts the void pointer by it, and the compiler cannot catch a
// mismatch.
struct StaticMember {
    const char* name;
    enum Kind { Int, Float, Bool } kind;
    // Points at the live variable, so a check sees its value at that moment and no copy has to be
    // refreshed.
    void* address;
};

// The table is built on the first call and kept. The names are exactly what a script writes after
// `expect static`; a static without a row here cannot be checked.
const std::vector<StaticMember>& Statics() {
    static const std::vector<StaticMember> kStatics = {
        {"LevelCounter.level", StaticMember::Int, &LevelCounterState::level},
        {"BarreHealth.maxHealth", StaticMember::Float, &BarreHealthState::maxHealth},
        {"BarreHealth.healthG", StaticMember::Float, &BarreHealthState::healthG},
        {"BarreHealth.healthB", StaticMember::Float, &BarreHealthState::healthB},
        {"BarreHealth.healthD", StaticMember::Float, &BarreHealthState::healthD},
        {"PlayerController.dommage", StaticMember::Float, &PlayerControllerState::dommage},
        {"PlayerController.secondLife", StaticMember::Bool, &PlayerControllerState::secondLife},
        {"GameManager.lose", StaticMember::Bool, &GameManagerState::lose},
        {"LevelFill.nbrMulti", StaticMember::Float, &LevelFillState::nbrMulti},
        {"BonusManager.bonusEclair", StaticMember::Bool, &BonusManagerState::bonusEclair},
        {"BonusManager.bonusFrozen", StaticMember::Bool, &BonusManagerState::bonusFrozen},
        {"BonusManager.bonusForce", StaticMember::Bool, &BonusManagerState::bonusForce},
        {"BonusManager.isActive", StaticMember::Bool, &BonusManagerState::isActive},
        {"BonusManager.isActiveForce", StaticMember::Bool, &BonusManagerState::isActiveForce},
        {"BonusManager.timeUpFrozen", StaticMember::Bool, &BonusManagerState::timeUpFrozen},
        {"BonusManager.timeUpForce", StaticMember::Bool, &BonusManagerState::timeUpForce},
        {"BonusManager.frozenTime", StaticMember::Float, &BonusManagerState::frozenTime},
        {"BonusManager.force", StaticMember::Float, &BonusManagerState::force},
        {"PlayCounter.playCount", StaticMember::Int, &PlayCounterState::playCount},
        {"V4Counter.V4Count", StaticMember::Int, &V4CounterState::V4Count},
        {"VBCounter.VBCount", StaticMember::Int, &VBCounterState::VBCount},
        {"VGCounter.VGCount", StaticMember::Int, &VGCounterState::VGCount},
    };
    return kStatics;
}

// Matches the exact lower-case word. On an unknown word `key` keeps its old value and the caller
// does the reporting.
bool ParseKey(const std::string& word, Key& key) {
    if (word == "space") key = Key::Space;
    else if (word == "escape") key = Key::Escape;
    else if (word == "enter") key = Key::Enter;
    else if (word == "other") key = Key::Other;
    else return false;
    return true;
}

// Meant for an object already known to be inactive in the hierarchy. Its own flag is looked at
// first, then the nearest switched-off ancestor is named, so a button under a closed panel is
// reported with the panel that hides it.
std::string InactiveReason(const GameObject& o) {
    if (!o.activeSelf()) return "inactive";
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (!p->activeSelf()) return "inactive (its parent " + p->name() + " is inactive)";
    return "inactive";
}
}  // namespace

// [SECTION] running a script ---------------------------------------------------------------------

int RunScript(const ScriptOptions& options) {
    std::ostream& out = options.out ? *options.out : std::cout;
    std::ostream& err = options.err ? *options.err : std::cerr;
    std::ifstream file;
    // The script name `-` reads standard input; anything else is opened as a file.
    std::istream* in = &std::cin;
    std::string name = "stdin";
    if (options.file != "-") {
        file.open(options.file);
        if (!file) {
            // Returns before the class statics are reset or a game is built, so an unreadable
            // script leaves no trace in the process.
            err << "zorblet: cannot read the script " << options.file << "\n";
            return 1;
        }
        in = &file;
        name = options.file;
    }
    // A script is one process of the game: the class statics start from their first values.
    ResetSharedState();
    Game::Config config;
    config.storePath = options.storePath;
    config.seed = options.seed;
    int checks = 0, failures = 0;
    {
        // The block ends the game and the console before the summary is printed; the two counts
        // are copied out because they must outlive the console.
        Game game(config);
        if (!game.storeMessage().empty()) err << "zorblet: " << game.storeMessage() << "\n";
        // Declared after the game, so it is destroyed first: its destructor still reaches into the
        // game's doubles.
        Console console(game, options);
        try {
            console.Run(*in, name);
        } catch (const std::exception& ex) {
            // An exception ends the script at once with exit code 1, and no summary line follows.
            // Failed checks take the other path: they are counted and the script carries on.
            err << name << ": stopped by an error: " << ex.what() << "\n";
            return 1;
        }
        game.Pause();
        checks = console.checks();
        failures = console.failures();
    }
    // Failures can outnumber checks, since an action that cannot be carried out, such as a press
    // with no button for it, counts as a failure without being a check.
    if (failures) err << name << ": " << failures << (failures == 1 ? " failure" : " failures") << ", " << checks << " checks\n";
    else out << name << ": " << checks << (checks == 1 ? " check" : " checks") << " passed\n";
    return failures ? 1 : 0;
}

Console::Console(Game& game, const ScriptOptions& options)
    : m_game(game),
      m_options(options),
      m_out(options.out ? *options.out : std::cout),
      m_err(options.err ? *options.err : std::cerr),
      m_startScene(options.scene) {
    // The doubles' first values become the console's own copy. From here on the members are the
    // master: commands change them and ApplyDevice writes them back.
    HeadlessServices& d = game.doubles();
    m_reachable = d.reachable;
    m_videoReady = d.videoReady;
    m_nextResult = d.nextResult;
    m_language = d.language;
    m_screenWidth = d.screenWidth;
    m_screenHeight = d.screenHeight;
    // Done before a scene can be loaded, and again in NewLaunch after each restart.
    if (m_options.registerScenes) m_options.registerScenes(game.engine());
    ApplyDevice();
}

// The clock's request handler captures this console. The game lives on after it, so the handler is
// removed before the pointer it holds goes stale.
Console::~Console() { m_game.doubles().httpHandler = nullptr; }

void Console::Run(std::istream& in, const std::string& fileName) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Drops a UTF-8 byte order mark at the start of the first line. Left in place it would
        // stick to the first word and turn the command into an unknown one.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        RunLine(line, fileName, number);
    }
}

void Console::RunLine(std::string_view line, const std::string& fileName, int lineNumber) {
    // Set before the line is split, because the messages of everything that follows take their
    // file and line from these two members.
    m_file = fileName;
    m_line = lineNumber;
    ConsoleLexer::Line l = ConsoleLexer::Split(line);
    if (!l.error.empty()) { Malformed(l.error); return; }
    // A line without words does nothing, but Run has counted it, so reported line numbers match
    // the file.
    if (l.words.empty()) return;
    Dispatch(l.words, l.text, l.starts);
}

// Counts and prints, then returns: the caller has to leave the command itself, and the script
// continues with the next line.
void Console::Fail(const std::string& message) {
    ++m_failures;
    m_err << m_file << ":" << m_line << ": " << message << "\n";
}

// Counts the check whether or not it holds; `message` is printed only on failure, so it can be
// worded as one throughout.
void Console::Check(bool ok, const std::string& message) {
    ++m_checks;
    if (!ok) Fail(message);
}

// The command itself is one of the counted words, so `tap X Y` needs exactly 3. It reports the
// usage on its own, and callers simply return on false.
bool Console::Arity(const Words& w, size_t min, size_t max, const char* usage) {
    if (w.size() >= min && w.size() <= max) return true;
    Malformed(std::string("usage: ") + usage);
    return false;
}

// The first word picks the branch. The branches written out here validate their words before they
// touch the game or the device, so a mistyped line changes nothing; keep that order when adding a
// command.
void Console::Dispatch(const Words& w, std::string_view text, const std::vector<size_t>& starts) {
    const std::string& c = w[0];
    if (c == "frames" || c == "seconds") {
        if (!Arity(w, 2, 2, "frames N | seconds S")) return;
        double v = 0;
        // Bounding the value as a double first keeps the multiplication by 60 below well inside
        // the range of int64_t.
        if (!ConsoleLexer::ParseNumber(w[1], v) || v < 0 || v > double(kMaxFrames)) {
            Malformed(c + " wants a number from 0");
            return;
        }
        int64_t n = 0;
        if (c == "frames") {
            int64_t i = 0;
            // Parsed again as an integer, so `frames 2.5` is refused instead of being cut to 2.
            if (!ConsoleLexer::ParseInt(w[1], i)) { Malformed("frames wants a whole number"); return; }
            n = i;
        } else {
            // 0.1 × 60 is 6.000000000000001 in doubles: that is still six frames.
            n = int64_t(std::ceil(v * 60 - 1e-6));
        }
        // Needed for seconds: 2000000 passes the first bound, yet makes 120000000 frames and is
        // turned down here.
        if (n > kMaxFrames) { Malformed("at most " + std::to_string(kMaxFrames) + " frames at once"); return; }
        Advance(n);
    } else if (c == "press") {
        Press(w);
    } else if (c == "tap") {
        if (!Arity(w, 3, 3, "tap X Y")) return;
        double x = 0, y = 0;
        if (!ConsoleLexer::ParseNumber(w[1], x) || !ConsoleLexer::ParseNumber(w[2], y)) { Malformed("tap wants X Y"); return; }
        // The scene has to stand before the pointer goes down. Otherwise Advance would load it
        // inside TapAt, between the press and its first frame.
        EnsureBegun();
        TapAt({float(x), float(y)});
    } else if (c == "swipe") {
        Swipe(w);
    } else if (c == "key" || c == "key-down") {
        Key key = Key::Other;
        if (!Arity(w, 2, 2, "key space|escape|enter") || !ParseKey(w[1], key)) {
            // Arity has already reported a wrong number of words; what is left to report is a key
            // name that is not known.
            if (w.size() == 2) Malformed("unknown key " + w[1] + " (space, escape, enter, other)");
            return;
        }
        engine().input().KeyDown(key);
        // `key-down` runs no frame, so input from the following lines can fall into the same frame
        // as the key. `key` runs that frame at once.
        if (c == "key") Advance(1);
    } else if (c == "tap-object") {
        TapObject(w);
    } else if (c == "toggle") {
        ToggleCommand(w);
    } else if (c == "pointer" || c == "touch") {
        Pointer(w);
    } else if (c == "net") {
        bool on = false;
        if (!Arity(w, 2, 2, "net on|off")) return;
        if (!ConsoleLexer::ParseBool(w[1], on)) { Malformed("net on|off"); return; }
        m_reachable = on;
        ApplyDevice();
    } else if (c == "clock") {
        Clock(w);
    } else if (c == "ad") {
        // `ready` and `next` change the console's own copy, which ApplyDevice passes on below;
        // `desktop` is handed straight to the game.
        if (w.size() == 2 && (w[1] == "ready" || w[1] == "unready")) {
            m_videoReady = w[1] == "ready";
        } else if (w.size() == 3 && w[1] == "next" && (w[2] == "finished" || w[2] == "skipped" || w[2] == "failed")) {
            m_nextResult = w[2] == "finished" ? AdResult::Finished : w[2] == "skipped" ? AdResult::Skipped : AdResult::Failed;
        } else if (w.size() == 2 && w[1] == "desktop") {
            m_game.UseDesktopVideo();
        } else {
            Malformed("usage: ad ready|unready | ad next finished|skipped|failed | ad desktop");
            return;
        }
        ApplyDevice();
    } else if (c == "answer") {
        if (!Arity(w, 2, 2, "answer \"TITLE\"")) return;
        Answer(w[1]);
    } else if (c == "language") {
        if (!Arity(w, 2, 2, "language fr|en")) return;
        if (w[1].empty() || w[1].size() > 8) { Malformed("language wants a code such as fr or en"); return; }
        m_language = w[1];
        ApplyDevice();
    } else if (c == "screen") {
        if (!Arity(w, 3, 3, "screen W H")) return;
        int64_t sw = 0, sh = 0;
        // The range is tested on the 64-bit values, so the casts to int below cannot cut a huge
        // number down to a plausible size.
        if (!ConsoleLexer::ParseInt(w[1], sw) || !ConsoleLexer::ParseInt(w[2], sh) || sw < 1 || sh < 1 || sw > 32768 ||
            sh > 32768) {
            Malformed("screen wants a width and a height in pixels, 1 to 32768");
            return;
        }
        m_screenWidth = int(sw);
        m_screenHeight = int(sh);
        ApplyDevice();
    } else if (c == "store") {
        Store(w);
    } else if (c == "scene") {
        Scene(w);
    } else if (c == "restart") {
        if (!Arity(w, 1, 1, "restart")) return;
        NewLaunch();
    } else if (c == "screenshot") {
        Screenshot(w);
    } else if (c == "dump") {
        Dump(w);
    } else if (c == "echo") {
        // Prints the rest of the raw line from where its second word starts, so inner spacing and
        // quotes come out as typed. A bare `echo` prints an empty line.
        m_out << (starts.size() > 1 ? text.substr(starts[1]) : std::string_view()) << "\n";
    } else if (c == "expect") {
        Expect(w);
    } else {
        Malformed("unknown command " + c);
    }
}

// [SECTION] the game: scenes, frames, clicks, device -----------------------------------------------

Engine& Console::engine() { return m_game.engine(); }

// Writes the whole device, not just the setting that changed, which lets the constructor,
// NewLaunch and the device commands share it.
void Console::ApplyDevice() {
    HeadlessServices& d = m_game.doubles();
    d.reachable = m_reachable;
    d.videoReady = m_videoReady;
    d.nextResult = m_nextResult;
    d.language = m_language;
    d.screenWidth = m_screenWidth;
    d.screenHeight = m_screenHeight;
    // The input system is told the size as well as the doubles: taps are turned into screen points
    // by its letterbox.
    engine().input().SetScreen(m_screenWidth, m_screenHeight);
    if (m_clockSeconds) {
        // Every request is the time service's: it answers the clock as it stands at this frame.
        d.httpHandler = [this](const std::string&) {
            HttpResult r;
            r.ok = true;
            r.status = 200;
            // The clock moves with game frames, not with real time, in whole seconds of 60 frames.
            // Set at frame 100, it has gained 1 second at frame 219 and 2 at frame 220, so a
            // replay gets the same answers.
            r.body = ConsoleClock::Answer(*m_clockSeconds + (m_framesRun - m_clockSetAt) / 60);
            return r;
        };
    } else {
        d.httpHandler = nullptr;
    }
}

// Starts the game afresh while the script's view of the world stays: the device, the chosen start
// scene, the frame count and with it the clock all carry over.
void Console::NewLaunch() {
    m_game.Restart();
    if (m_options.registerScenes) m_options.registerScenes(engine());
    ApplyDevice();
    // The scene is not loaded here. Lines after `restart` can still change the store or the device
    // before the next command that needs a scene brings it up.
    m_begun = false;
    // The next `expect log` searches from the first line again; the old mark could lie beyond what
    // the new launch has written.
    m_logMark = 0;
}

void Console::EnsureBegun() {
    if (m_begun) return;
    // Set before loading, so a start scene that does not exist is reported once and not again by
    // each later command.
    m_begun = true;
    LoadStartScene();
}

void Console::LoadStartScene() {
    Engine& e = engine();
    int64_t index = 0;
    // An empty name means index 0. A whole number that fits an int is taken as an index, and
    // everything else as a scene name.
    if (m_startScene.empty() || (ConsoleLexer::ParseInt(m_startScene, index) && index >= INT_MIN && index <= INT_MAX)) {
        if (!e.HasScene(int(index))) { Fail("there is no scene " + std::to_string(index)); return; }
        // Scene 0 starts through Begin(), as RunAutoplay starts its game; another index is loaded
        // directly.
        if (index == 0) m_game.Begin();
        else e.LoadSceneNow(int(index));
    } else {
        m_game.Begin(m_startScene);
        // The name of the scene that is active afterwards tells whether the requested one was
        // found.
        if (e.activeSceneName() != m_startScene) Fail("there is no scene named " + m_startScene);
    }
}

void Console::Advance(int64_t frames) {
    // Comes before the loop, so even `frames 0` brings up the start scene.
    EnsureBegun();
    for (int64_t i = 0; i < frames; ++i) {
        // Counted before the frame runs, so a time request made during the frame already includes
        // it.
        ++m_framesRun;
        m_game.Frame();
    }
}

// One tap takes two frames: the finger is down for the first and lifted for the second, at the
// same screen point. The frame after the lift lets the click take effect, so a check on the next
// script line sees its result.
void Console::TapAt(ReferencePoint reference) {
    ScreenPoint s = engine().input().letterbox().ToScreen(reference);
    engine().input().PointerDown(kFinger, s);
    Advance(1);
    engine().input().PointerUp(kFinger, s);
    Advance(1);
}

void Console::Answer(const std::string& title) {
    EnsureBegun();
    AlertOverlay& alerts = m_game.doubles().alerts;
    GameObject* button = alerts.ButtonTitled(title);
    if (!button) {
        // The failure lists each open dialog with its buttons, which usually shows at once whether
        // the title is misspelt or the wrong dialog is up.
        std::string open;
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
        Fail("answer " + Quoted(title) + ": the button is covered by " + instead);
        return;
    }
    TapAt(UiSystem::ReferenceCentre(*button));
}

// Returns the first usable button with that listener, in the engine's object order. `whyNot` is
// written only when there is none, so a caller can go on using the same string for a later reason.
Button* Console::FindButton(const std::string& handler, std::string* whyNot) {
    std::string reason;
    for (GameObject* o : engine().objects()) {
        // Walks through the components instead of asking for one Button, so an object carrying
        // several is searched completely.
        for (auto& c : o->components()) {
            auto* b = dynamic_cast<Button*>(c.get());
            if (!b || !b->HasListener(handler)) continue;
            if (b->isActiveAndEnabled() && b->interactable) return b;
            // Keeps the reason of the first unusable match. Later ones do not replace it, and a
            // usable button found further on makes it irrelevant.
            if (reason.empty()) {
                if (!o->activeInHierarchy()) reason = o->name() + " is " + InactiveReason(*o);
                else if (!b->enabled()) reason = "the button of " + o->name() + " is disabled";
                else reason = o->name() + " is not interactable";
            }
        }
    }
    if (whyNot) *whyNot = reason.empty() ? "no button has that click listener" : reason;
    return nullptr;
}

// Asks the UI who would receive a click at the button's centre and compares that with the button's
// own object. A parent or a cover that handles the click therefore counts as not reaching it.
bool Console::ReachesButton(Button& b, std::string* instead) {
    ReferencePoint ref = UiSystem::ReferenceCentre(b.gameObject());
    GameObject* hit = engine().ui().Raycast(engine(), ref);
    GameObject* handler = engine().ui().HandlerAt(engine(), ref);
    if (handler == &b.gameObject()) return true;
    if (instead) {
        // Three cases: nothing is hit at that point, another object takes the click, or something
        // is hit that has no handler and merely blocks.
        if (!hit) *instead = "nothing of the UI (the button has no raycast target there)";
        else if (handler) *instead = handler->name();
        else *instead = hit->name() + ", which covers it";
    }
    return false;
}

// [SECTION] actions --------------------------------------------------------------------------------

void Console::Press(const Words& w) {
    if (!Arity(w, 2, 2, "press HANDLER")) return;
    EnsureBegun();
    std::string why;
    Button* b = FindButton(w[1], &why);
    if (!b) { Fail("press " + w[1] + ": no active, interactable button calls it (" + why + ")"); return; }
    std::string instead;
    // A covered button is not a failure here, unlike in Answer. The note goes to the output and
    // the tap still happens, landing on the cover as a finger would; a script can use this to show
    // that a cover works.
    if (!ReachesButton(*b, &instead))
        m_out << m_file << ":" << m_line << ": note: the press of " << w[1] << " lands on " << instead << ", not on "
              << b->gameObject().name() << "\n";
    TapAt(UiSystem::ReferenceCentre(b->gameObject()));
}

void Console::Swipe(const Words& w) {
    if (!Arity(w, 6, 6, "swipe X1 Y1 X2 Y2 SECONDS")) return;
    double v[5];
    for (int i = 0; i < 5; ++i)
        if (!ConsoleLexer::ParseNumber(w[size_t(i) + 1], v[i])) { Malformed("swipe wants X1 Y1 X2 Y2 SECONDS"); return; }
    // The upper bound keeps a swipe to at most 216000 moves.
    if (v[4] < 0 || v[4] > 3600) { Malformed("swipe lasts 0 to 3600 seconds"); return; }
    EnsureBegun();
    ReferencePoint a{float(v[0]), float(v[1])}, b{float(v[2]), float(v[3])};
    // At least one move, so a swipe of 0 seconds still travels to its end. Half a second gives 30
    // moves and 32 frames in all, counting one for the press and one for the lift.
    int64_t steps = std::max<int64_t>(1, int64_t(std::ceil(v[4] * 60 - 1e-6)));
    Input& in = engine().input();
    in.PointerDown(kFinger, in.letterbox().ToScreen(a));
    Advance(1);
    for (int64_t k = 1; k <= steps; ++k) {
        // Counting from 1 to `steps` makes the last fraction exactly 1, so the finger arrives at
        // the end point before it is lifted there.
        float t = float(k) / float(steps);
        in.PointerMove(kFinger, in.letterbox().ToScreen(a + (b - a) * t));
        Advance(1);
    }
    in.PointerUp(kFinger, in.letterbox().ToScreen(b));
    Advance(1);
}

void Console::TapObject(const Words& w) {
    if (!Arity(w, 2, 2, "tap-object TARGET")) return;
    EnsureBegun();
    Target t = ConsoleInspector::Resolve(engine(), w[1]);
    if (!t.ok() || t.isSprite) { Fail("tap-object " + w[1] + ": " + (t.ok() ? "that is a sprite, not an object" : t.error)); return; }
    GameObject& o = *t.object;
    // Refused here, because a tap at the place of an inactive object could hit something else and
    // look like a success.
    if (!o.activeInHierarchy()) { Fail("tap-object " + w[1] + ": " + o.name() + " is " + InactiveReason(o)); return; }
    auto* col = o.GetComponent<Collider2D>();
    if (!col) { Fail("tap-object " + w[1] + ": " + o.name() + " has no collider"); return; }
    // Aims at the centre of the collider, not of the object. The offset is scaled, then rotated,
    // then added to the position: offset (1, 0) with scale 2 and a rotation of 90 degrees lands 2
    // units above the object. Rotating before scaling would miss on an uneven scale.
    Vector2 s = o.lossyScale();
    Vector2 off{col->def.offset.x * s.x, col->def.offset.y * s.y};
    float r = o.rotation() * kDegToRad;
    Vector2 world = o.position().xy() + Vector2{std::cos(r) * off.x - std::sin(r) * off.y, std::sin(r) * off.x + std::cos(r) * off.y};
    TapAt(CameraView::Main(engine()).ToReference(world));
}

void Console::ToggleCommand(const Words& w) {
    bool want = false;
    if (!Arity(w, 3, 3, "toggle TARGET on|off")) return;
    if (!ConsoleLexer::ParseBool(w[2], want)) { Malformed("toggle TARGET on|off"); return; }
    EnsureBegun();
    Target t = ConsoleInspector::Resolve(engine(), w[1]);
    if (!t.ok() || t.isSprite) { Fail("toggle " + w[1] + ": " + (t.ok() ? "that is a sprite" : t.error)); return; }
    auto* tg = t.object->GetComponent<Toggle>();
    if (!tg) { Fail("toggle " + w[1] + ": " + t.object->name() + " has no toggle"); return; }
    // Already as wanted: no tap and no frame. This comes before the test for an inactive object,
    // so a hidden toggle in the right state is accepted.
    if (tg->isOn() == want) return;
    if (!t.object->activeInHierarchy()) { Fail("toggle " + w[1] + ": " + t.object->name() + " is " + InactiveReason(*t.object)); return; }
    TapAt(UiSystem::ReferenceCentre(*t.object));
    // A tap that did not switch it, for instance because something covers the toggle, is only
    // noted; a following `expect` can decide whether that matters.
    if (tg->isOn() != want)
        m_out << m_file << ":" << m_line << ": note: the tap did not switch " << t.object->name() << "\n";
}

void Console::Pointer(const Words& w) {
    // `pointer` speaks reference pixels like every other command; `touch` speaks the screen's
    // own pixels (origin bottom left), which a recording needs to replay exactly.
    bool screen = w[0] == "touch";
    const char* usage = screen ? "touch down|move|up X Y [FINGER]" : "pointer down|move|up X Y [FINGER]";
    if (!Arity(w, 4, 5, usage)) return;
    double x = 0, y = 0;
    int64_t finger = kFinger;
    if (!ConsoleLexer::ParseNumber(w[2], x) || !ConsoleLexer::ParseNumber(w[3], y) ||
        (w.size() == 5 && (!ConsoleLexer::ParseInt(w[4], finger) || finger < 0 || finger > 1000))) {
        Malformed(w[0] + " wants X Y and a finger from 0 to 1000");
        return;
    }
    Input& in = engine().input();
    ScreenPoint s = screen ? ScreenPoint{float(x), float(y)} : in.letterbox().ToScreen(ReferencePoint{float(x), float(y)});
    // Hands over one event and runs no frame, so several fingers can act in the same frame. The
    // script moves time on with `frames`.
    if (w[1] == "down") in.PointerDown(int(finger), s);
    else if (w[1] == "move") in.PointerMove(int(finger), s);
    else if (w[1] == "up") in.PointerUp(int(finger), s);
    else Malformed(std::string("usage: ") + usage);
}

void Console::Clock(const Words& w) {
    if (w.size() == 2 && w[1] == "off") {
        // Without a time ApplyDevice removes the request handler, so the simulated time service
        // stops answering.
        m_clockSeconds.reset();
    } else {
        int64_t s = 0;
        if (w.size() != 3 || !ConsoleClock::Parse(w[1], w[2], s)) {
            Malformed("usage: clock YYYY-MM-DD HH:MM:SS | clock off");
            return;
        }
        m_clockSeconds = s;
        // The frame from which the elapsed seconds are counted; setting the clock again starts
        // that count anew.
        m_clockSetAt = m_framesRun;
    }
    ApplyDevice();
}

void Console::Store(const Words& w) {
    // Works on the store without loading a scene, so saved progress can be laid out before the
    // start scene reads it.
    ProgressStore& store = m_game.store();
    if (w.size() == 2 && w[1] == "erase-all") { store.EraseAll(); return; }
    if (w.size() != 5 || w[1] != "set" || (w[3] != "int" && w[3] != "float")) {
        Malformed("usage: store set KEY int|float VALUE | store erase-all");
        return;
    }
    if (w[3] == "int") {
        int64_t v = 0;
        // Range-checked first, since the narrowing cast would otherwise store a different number
        // without a word.
        if (!ConsoleLexer::ParseInt(w[4], v) || v < INT32_MIN || v > INT32_MAX) { Malformed("not a 32-bit integer: " + w[4]); return; }
        store.WriteInt(w[2], int32_t(v));
    } else {
        double v = 0;
        // Checks the value after narrowing: 1e39 is an ordinary double but becomes infinity as a
        // float.
        if (!ConsoleLexer::ParseNumber(w[4], v) || !std::isfinite(float(v))) { Malformed("not a 32-bit float: " + w[4]); return; }
        store.WriteFloat(w[2], float(v));
    }
}

void Console::Scene(const Words& w) {
    if (!Arity(w, 2, 2, "scene N|NAME")) return;
    // Remembered as well as loaded, so a later `restart` comes back to this scene.
    m_startScene = w[1];
    // Before the first frame this only chooses the scene; afterwards it loads it at once.
    if (m_begun) LoadStartScene();
}

void Console::Screenshot(const Words& w) {
    if (!Arity(w, 2, 2, "screenshot FILE.png")) return;
    EnsureBegun();
    // A build without a screenshot function prints a line and goes on, so the same script can pass
    // there too.
    if (!m_options.screenshot) {
        m_out << m_file << ":" << m_line << ": screenshot " << w[1] << ": screenshots are unavailable in this build\n";
        return;
    }
    if (!m_options.screenshot(engine(), w[1])) Fail("screenshot " + w[1] + ": the picture could not be written");
}

void Console::Dump(const Words& w) {
    if (!Arity(w, 2, 2, "dump store|tree|log")) return;
    if (w[1] == "store") {
        m_out << ConsoleInspector::StoreText(m_game.store());
    } else if (w[1] == "tree") {
        // The tree needs a scene to show; `dump store` and `dump log` do not load one.
        EnsureBegun();
        ConsoleInspector::DumpTree(engine(), m_out);
    } else if (w[1] == "log") {
        // Indexed by the numeric value of the log level, so the order here has to follow that
        // enum.
        static const char* kLevels[] = {"info", "warning", "error"};
        for (auto& l : engine().log.Lines()) m_out << "[" << kLevels[int(l.level)] << "] " << l.text << "\n";
    } else {
        Malformed("usage: dump store|tree|log");
    }
}

// [SECTION] checks ---------------------------------------------------------------------------------

void Console::Expect(const Words& w) {
    // Guarantees the word after the check's name, which the branches below read without testing.
    if (w.size() < 3) { Malformed("usage: expect WHAT ..."); return; }
    const std::string& what = w[1];
    std::vector<Number> n;
    size_t i = 0;
    // Reads `count` numbers from word 3 on (or `from`) and insists nothing follows them.
    auto numbers = [&](size_t count, size_t from = 3) {
        // Words are counted from `expect`, so in `expect position TARGET 1 2 ~0.1` the numbers
        // begin at word 3. Checks without a target pass 2.
        i = from;
        // The second condition turns down surplus words, which would otherwise pass unnoticed.
        if (ReadNumbers(w, i, count, n) && i == w.size()) return true;
        Malformed("expect " + what + " wants " + std::to_string(count) + (count == 1 ? " number" : " numbers") +
                  " after its target, each with an optional ~TOLERANCE");
        return false;
    };
    // Loads the scene and looks the target up. The branches call it after their syntax tests, so a
    // mistyped line is reported as such before a scene is touched.
    auto target = [&](const std::string& word, Target& t) {
        EnsureBegun();
        t = ConsoleInspector::Resolve(engine(), word);
        if (t.ok() && t.isSprite) t.error = word + " is a sprite, not an object";
        // A target that cannot be found counts as a failed check, just as Check(false, ...) would,
        // because the script did ask a question.
        if (!t.ok()) { ++m_checks; Fail("expect " + what + " " + word + ": " + t.error); }
        return t.ok();
    };
    auto yesNo = [&](size_t at, bool& v) {
        if (w.size() == at + 1 && ConsoleLexer::ParseBool(w[at], v)) return true;
        Malformed("expect " + what + " ... wants yes or no at the end");
        return false;
    };
    // Repeats the first words of the line for the message, so a failure reads like the check that
    // caused it.
    auto head = [&](size_t words) {
        std::string s = "expect";
        for (size_t k = 1; k < words && k < w.size(); ++k) s += " " + w[k];
        return s;
    };
    Target t;

    if (what == "store") {
        if (!numbers(1)) return;
        const std::string& key = w[2];
        bool found = false, isInt = true;
        int32_t iv = 0;
        float fv = 0;
        // A missing key leaves the integer 0 in place, so `expect store KEY 0` passes on an empty
        // store. Otherwise the stored type decides between integer and float comparison.
        for (const auto& e : m_game.store().Dump()) {
            if (e.key != key) continue;
            found = true;
            isInt = e.type == ProgressStore::Type::Int;
            iv = e.intValue;
            fv = e.floatValue;
        }
        bool ok = !found || isInt ? SameInt(iv, n[0]) : SameFloat(fv, n[0]);
        std::string seen = !found ? "nothing (the key is missing: 0)" : isInt ? std::to_string(iv) + " (int)" : F(fv) + " (float)";
        Check(ok, head(3) + ": expected " + n[0].text + ", found " + seen);
    } else if (what == "store-sum") {
        // A sum over stored numbers, each term KEY or KEY*FACTOR: what a random prize paid, whatever
        // it drew (every prize kind weighted to the same worth).
        size_t last = w.size() - 1;
        // Finds the word with the expected sum, stepping over a separate tolerance. In `expect
        // store-sum a b*2 10 ~1` the last word is 5, so the sum is word 4 and the terms are words
        // 2 and 3.
        size_t from = !w[last].empty() && w[last][0] == '~' ? last - 1 : last;
        if (from < 3 || !numbers(1, from)) {
            if (from < 3) Malformed("usage: expect store-sum KEY[*FACTOR]... V");
            return;
        }
        double sum = 0;
        std::string terms;
        for (size_t k = 2; k < from; ++k) {
            std::string key = w[k];
            double factor = 1;
            // Splits at the last star, so `coins*2.5` is the key `coins` times 2.5. Whatever
            // follows the star must be a number.
            if (size_t star = key.rfind('*'); star != std::string::npos) {
                if (!ConsoleLexer::ParseNumber(key.substr(star + 1), factor)) { Malformed("not a factor: " + key); return; }
                key = key.substr(0, star);
            }
            // A key that is not stored adds 0 to the sum.
            double v = 0;
            for (const auto& e : m_game.store().Dump())
                if (e.key == key) v = e.type == ProgressStore::Type::Int ? double(e.intValue) : double(e.floatValue);
            sum += v * factor;
            terms += (terms.empty() ? "" : " + ") + w[k] + " (" + F(float(v)) + ")";
        }
        // The sum stays in double and is not narrowed as in SameFloat. A stored 0.1f widens to
        // about 0.1000000015 and differs from 0.1, so sums of fractions need a tolerance.
        bool ok = n[0].tolerance < 0 ? sum == n[0].value : std::fabs(sum - n[0].value) <= n[0].tolerance;
        Check(ok, head(from) + ": expected " + n[0].text + ", found " + F(float(sum)) + " = " + terms);
    } else if (what == "static") {
        const StaticMember* m = nullptr;
        for (auto& s : Statics()) if (w[2] == s.name) m = &s;
        // An unknown name is a mistake in the script, not a wrong value in the game, and is
        // reported as a malformed line.
        if (!m) { Malformed("no class static named " + w[2]); return; }
        if (m->kind == StaticMember::Bool) {
            bool want = false;
            if (w.size() != 4 || !ConsoleLexer::ParseBool(w[3], want)) { Malformed("expect static " + w[2] + " true|false"); return; }
            bool v = *static_cast<bool*>(m->address);
            Check(v == want, head(3) + ": expected " + (want ? "true" : "false") + ", found " + (v ? "true" : "false"));
        } else if (m->kind == StaticMember::Int) {
            if (!numbers(1)) return;
            int v = *static_cast<int*>(m->address);
            Check(SameInt(v, n[0]), head(3) + ": expected " + n[0].text + ", found " + std::to_string(v));
        } else {
            if (!numbers(1)) return;
            float v = *static_cast<float*>(m->address);
            Check(SameFloat(v, n[0]), head(3) + ": expected " + n[0].text + ", found " + F(v));
        }
    } else if (what == "field") {
        EnsureBegun();
        auto f = ConsoleInspector::FindField(engine(), w[2]);
        if (!f.ok()) { ++m_checks; Fail(head(3) + ": " + f.error); return; }
        // The raw place of the field inside the component. Each cast below relies on `kind` giving
        // its true type.
        void* a = f.field->address(*f.component);
        // For numbers and flags this is message text only; for references it is the very thing
        // compared.
        std::string found = ConsoleInspector::FieldText(*f.component, *f.field);
        switch (f.field->kind) {
        case FieldKind::Float:
            if (!numbers(1)) return;
            Check(SameFloat(*static_cast<float*>(a), n[0]), head(3) + ": expected " + n[0].text + ", found " + found);
            break;
        case FieldKind::Int:
            if (!numbers(1)) return;
            Check(SameInt(*static_cast<int*>(a), n[0]), head(3) + ": expected " + n[0].text + ", found " + found);
            break;
        case FieldKind::Bool: {
            bool want = false;
            if (w.size() != 4 || !ConsoleLexer::ParseBool(w[3], want)) { Malformed(head(3) + " true|false"); return; }
            Check(*static_cast<bool*>(a) == want, head(3) + ": expected " + (want ? "true" : "false") + ", found " + found);
            break;
        }
        case FieldKind::String:
            if (!Arity(w, 4, 4, "expect field Class.field \"TEXT\"")) return;
            Check(*static_cast<std::string*>(a) == w[3], head(3) + ": expected " + Quoted(w[3]) + ", found " + found);
            break;
        case FieldKind::Vector2: case FieldKind::Vector3: case FieldKind::Colour: {
            // The three kinds are read as 2, 3 or 4 floats in a row, so their members must stay
            // plain floats in the order in which the script lists the numbers.
            size_t count = f.field->kind == FieldKind::Vector2 ? 2 : f.field->kind == FieldKind::Vector3 ? 3 : 4;
            if (!numbers(count)) return;
            const float* v = static_cast<const float*>(a);
            bool ok = true;
            for (size_t k = 0; k < count; ++k) ok = ok && SameFloat(v[k], n[k]);
            Check(ok, head(3) + ": expected " + Joined(n) + ", found " + found);
            break;
        }
        case FieldKind::ObjectArray: case FieldKind::SpriteArray: case FieldKind::ImageArray: case FieldKind::TextArray:
            Malformed(w[2] + " is a list: check an entry with expect active " + w[2] + "[i] or expect sprite");
            break;
        default:   // a reference: compared by the name of what it holds ("none" when empty)
            if (!Arity(w, 4, 4, "expect field Class.field NAME")) return;
            // The wanted name goes through the same quoting as the found text, so both sides have
            // the same form.
            Check(found == ConsoleInspector::Quote(w[3]), head(3) + ": expected " + ConsoleInspector::Quote(w[3]) + ", found " + found);
            break;
        }
    } else if (what == "active" || what == "inactive") {
        if (!Arity(w, 3, 3, "expect active|inactive TARGET") || !target(w[2], t)) return;
        // The whole hierarchy counts: an object that is switched on under a switched-off parent is
        // inactive here.
        bool active = t.object->activeInHierarchy();
        Check(active == (what == "active"),
              head(3) + ": expected " + what + ", found " + (active ? "active" : InactiveReason(*t.object)));
    } else if (what == "text") {
        if (!Arity(w, 4, 4, "expect text TARGET \"TEXT\"") || !target(w[2], t)) return;
        auto* l = t.object->GetComponent<TextLabel>();
        // An object without a label fails the check and says so, since the pointer is tested
        // before the text is read.
        Check(l && l->text() == w[3],
              head(3) + ": expected " + Quoted(w[3]) + ", found " + (l ? Quoted(l->text()) : t.object->name() + " has no text label"));
    } else if (what == "fill") {
        if (!numbers(1) || !target(w[2], t)) return;
        auto* img = t.object->GetComponent<UIImage>();
        Check(img && SameFloat(img->fillAmount(), n[0]),
              head(3) + ": expected " + n[0].text + ", found " + (img ? F(img->fillAmount()) : t.object->name() + " has no image"));
    } else if (what == "color") {
        if (!numbers(4) || !target(w[2], t)) return;
        // The first of sprite renderer, image and text label gives the colour. On an object with
        // both a renderer and a label, the label's colour is not looked at.
        const Colour* c = nullptr;
        if (auto* s = t.object->GetComponent<SpriteRenderer>()) c = &s->color;
        else if (auto* img = t.object->GetComponent<UIImage>()) c = &img->color;
        else if (auto* l = t.object->GetComponent<TextLabel>()) c = &l->color;
        bool ok = c && SameFloat(c->r, n[0]) && SameFloat(c->g, n[1]) && SameFloat(c->b, n[2]) && SameFloat(c->a, n[3]);
        Check(ok, head(3) + ": expected " + Joined(n) + ", found " +
                      (c ? F(c->r) + " " + F(c->g) + " " + F(c->b) + " " + F(c->a) : t.object->name() + " has no sprite, image or text"));
    } else if (what == "sprite") {
        if (!Arity(w, 4, 4, "expect sprite TARGET Class.field[i]") || !target(w[2], t)) return;
        const Sprite* shown = nullptr;
        // Tells an object that shows no sprite from one that has nothing to show it with: the
        // first can satisfy `none`, the second cannot.
        bool has = false;
        if (auto* s = t.object->GetComponent<SpriteRenderer>()) { shown = s->sprite; has = true; }
        else if (auto* img = t.object->GetComponent<UIImage>()) { shown = img->sprite; has = true; }
        Target want;
        if (w[3] != "none") {
            want = ConsoleInspector::Resolve(engine(), w[3]);
            if (want.ok() && !want.isSprite) want.error = w[3] + " is not a sprite field";
            if (!want.ok()) { ++m_checks; Fail(head(4) + ": " + want.error); return; }
        }
        auto name = [](const Sprite* s) { return s ? ConsoleInspector::Quote(s->name) : std::string("none"); };
        // Compares the sprite objects, not their names, so two different sprites with the same
        // name do not match even though the message prints them alike.
        Check(has && shown == want.sprite, head(4) + ": expected " + name(want.sprite) + ", found " +
                                               (has ? name(shown) : t.object->name() + " has no sprite renderer or image"));
    } else if (what == "position") {
        if (!numbers(2) || !target(w[2], t)) return;
        Vector3 p = t.object->position();
        // Depth is left out; x and y are what a script can state.
        Check(SameFloat(p.x, n[0]) && SameFloat(p.y, n[1]), head(3) + ": expected " + Joined(n) + ", found " + F(p.x) + " " + F(p.y));
    } else if (what == "interactable") {
        bool want = false;
        if (!yesNo(3, want) || !target(w[2], t)) return;
        bool has = false, v = false;
        // Reads the component's own flag and nothing else. Whether a tap would get through is the
        // question of `pressable`.
        if (auto* b = t.object->GetComponent<Button>()) { has = true; v = b->interactable; }
        else if (auto* g = t.object->GetComponent<Toggle>()) { has = true; v = g->interactable; }
        Check(has && v == want, head(3) + ": expected " + (want ? "yes" : "no") + ", found " +
                                    (has ? (v ? "yes" : "no") : t.object->name() + " has no button or toggle"));
    } else if (what == "pressable") {
        bool want = false;
        if (!yesNo(3, want)) return;
        EnsureBegun();
        std::string why;
        Button* b = FindButton(w[2], &why);
        // Uses the same two steps as `press`, without tapping. `why` holds the reason from
        // whichever step failed: no usable button, or something else taking the click.
        bool reaches = b && ReachesButton(*b, &why);
        if (reaches) why = "pressable";
        else if (b) why = "the press lands on " + why;
        Check(reaches == want, head(3) + ": expected " + (want ? "yes" : "no") + ", found " + (reaches ? "yes" : "no (" + why + ")"));
    } else if (what == "animator") {
        // 4 words without a speed, 6 with one, 7 when its tolerance stands apart as in `speed 1
        // ~0.1`.
        if (w.size() != 4 && w.size() != 6 && w.size() != 7) { Malformed("usage: expect animator TARGET enabled|disabled [speed V]"); return; }
        if ((w[3] != "enabled" && w[3] != "disabled") || (w.size() > 4 && w[4] != "speed")) {
            Malformed("usage: expect animator TARGET enabled|disabled [speed V]");
            return;
        }
        if (w.size() > 4 && !numbers(1, 5)) return;
        if (!target(w[2], t)) return;
        auto* a = t.object->GetComponent<Animator>();
        if (!a) { Check(false, head(3) + ": " + t.object->name() + " has no animator"); return; }
        bool ok = a->enabled() == (w[3] == "enabled");
        std::string found = a->enabled() ? "enabled" : "disabled";
        // The speed is compared and shown only when the script asks for it.
        if (w.size() > 4) {
            ok = ok && SameFloat(a->speed, n[0]);
            found += " speed " + F(a->speed);
        }
        Check(ok, head(3) + ": expected " + w[3] + (w.size() > 4 ? " speed " + n[0].text : "") + ", found " + found);
    } else if (what == "scene") {
        if (!Arity(w, 3, 3, "expect scene N|NAME")) return;
        EnsureBegun();
        int64_t index = 0;
        // A whole number is compared with the scene's index, anything else with its name.
        bool ok = ConsoleLexer::ParseInt(w[2], index) ? engine().activeScene() == index : engine().activeSceneName() == w[2];
        Check(ok, head(3) + ": found scene " + (engine().activeSceneName().empty() ? "none" : engine().activeSceneName()));
    } else if (what == "camera") {
        // There is no target word, so the three numbers start at word 2. ReadNumbers is called
        // directly to give this check its own usage line.
        i = 2;
        if (!ReadNumbers(w, i, 3, n) || i != w.size()) { Malformed("usage: expect camera X Y SIZE"); return; }
        EnsureBegun();
        GameObject* cam = engine().mainCamera();
        auto* c = cam ? cam->GetComponent<Camera>() : nullptr;
        if (!c) { Check(false, "expect camera: there is no active main camera"); return; }
        Vector3 p = cam->position();
        Check(SameFloat(p.x, n[0]) && SameFloat(p.y, n[1]) && SameFloat(c->orthographicSize, n[2]),
              "expect camera: expected " + Joined(n) + ", found " + F(p.x) + " " + F(p.y) + " " + F(c->orthographicSize));
    } else if (what == "music") {
        if (w.size() < 4 || (w[2] != "volume" && w[2] != "pitch")) { Malformed("usage: expect music volume|pitch V"); return; }
        if (!numbers(1)) return;
        EnsureBegun();
        GameObject* cam = engine().mainCamera();
        // The music is whatever audio source sits on the main camera.
        auto* s = cam ? cam->GetComponent<AudioSource>() : nullptr;
        if (!s) { Check(false, head(3) + ": the main camera has no audio source"); return; }
        float v = w[2] == "volume" ? s->volume() : s->pitch();
        Check(SameFloat(v, n[0]), head(3) + ": expected " + n[0].text + ", found " + F(v));
    } else if (what == "global-volume") {
        if (!numbers(1, 2)) return;
        float v = engine().audio().globalVolume();
        Check(SameFloat(v, n[0]), "expect global-volume: expected " + n[0].text + ", found " + F(v));
    } else if (what == "log") {
        if (!Arity(w, 3, 3, "expect log \"TEXT\"")) return;
        const Log& log = engine().log;
        size_t total = log.Written();
        // Searches from just after the last match. With the lines A, B, A the checks A, B, A pass
        // in that order and a fourth A fails, so a script can test a sequence. A failed search
        // leaves the mark where it was.
        for (size_t k = m_logMark; k < total; ++k) {
            const Log::Line* l = log.LineAt(k);
            // A position whose line cannot be had is skipped, and the text may match anywhere
            // within a line.
            if (l && l->text.find(w[2]) != std::string::npos) {
                m_logMark = k + 1;
                Check(true, "");
                return;
            }
        }
        std::string last = total > 0 && log.LineAt(total - 1) ? Quoted(log.LineAt(total - 1)->text) : "none";
        // The min keeps the unsigned subtraction from wrapping round should the mark lie beyond
        // the total.
        Check(false, "expect log " + Quoted(w[2]) + ": no such line among the " + std::to_string(total - std::min(total, m_logMark)) +
                         " written since the last match (the latest: " + last + ")");
    } else if (what == "url" || what == "webview" || what == "share") {
        if (!Arity(w, 3, 3, "expect url|webview|share \"TEXT\"")) return;
        auto& d = m_game.doubles();
        const auto& list = what == "url" ? d.openedUrls : what == "share" ? d.shares : d.webViewCalls;
        std::string last = list.empty() ? "none" : Quoted(list.back());
        // Looks at the latest entry alone; an earlier one with the right text does not count.
        Check(!list.empty() && list.back() == w[2], "expect " + what + ": expected " + Quoted(w[2]) + ", found " + last);
    } else if (what == "analytics") {
        if (!Arity(w, 3, 3, "expect analytics \"EVENT\"")) return;
        auto& events = m_game.doubles().events;
        std::string all;
        for (auto& e : events) all += (all.empty() ? "" : ", ") + Quoted(e);
        // The event may stand anywhere in the list, so neither order nor repetition is tested.
        Check(std::find(events.begin(), events.end(), w[2]) != events.end(),
              "expect analytics: expected the event " + Quoted(w[2]) + ", found " + (all.empty() ? "none" : all));
    } else if (what == "vibrations") {
        if (!numbers(1, 2)) return;
        int v = m_game.doubles().vibrations;
        Check(SameInt(v, n[0]), "expect vibrations: expected " + n[0].text + ", found " + std::to_string(v));
    } else if (what == "dialog") {
        if (!Arity(w, 3, 3, "expect dialog \"TITLE\"")) return;
        std::string open;
        bool found = false;
        // One matching title among the open dialogs is enough; the loop still runs to its end to
        // collect the titles for the message.
        for (auto& d : m_game.doubles().alerts.open()) {
            open += (open.empty() ? "" : ", ") + Quoted(d.title);
            found = found || d.title == w[2];
        }
        Check(found, "expect dialog: expected an open dialog " + Quoted(w[2]) + ", found " + (open.empty() ? "none" : open));
    } else if (what == "ads-init") {
        bool want = false;
        if (w.size() != 4 || w[2] != "personalised" || !ConsoleLexer::ParseBool(w[3], want)) {
            Malformed("usage: expect ads-init personalised yes|no");
            return;
        }
        // Every initialisation of this launch, not only the latest, must carry the answer.
        const auto& inits = m_game.doubles().videoInits;
        // Starts false when there was no initialisation, so that case fails for `no` as well as
        // for `yes`.
        bool ok = !inits.empty();
        std::string found;
        for (const auto& init : inits) {
            ok = ok && init.personalised == want;
            found += std::string(found.empty() ? "" : ", ") + (init.personalised ? "yes" : "no");
        }
        found = inits.empty() ? "not initialised" : "personalised " + found;
        Check(ok, "expect ads-init: expected every initialisation of the video service with personalised " +
                      std::string(want ? "yes" : "no") + ", found " + found);
    } else {
        Malformed("unknown check expect " + what);
    }
}
