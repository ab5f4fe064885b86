/*
 * Turns the words of a command line into an Options value, and prints usage, help and manual page
 * from the same declarations. A Parser is built around one Options object and registers the
 * options, their value checks and most of their conflicts. Its Parse step runs the library, then
 * applies the rules that depend on several values at once, and finally hands the words after
 * `store` or `time-service` on. Nothing here prints or exits: a refusal is a message in `error`, a
 * help request is `help` with a topic, and the caller acts on them. The help and manual functions
 * build a Parser that never parses, just to read its declarations.
 */
#include "app/Options.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include "automation/PlayersBench.h"
#include "core/InstallSettings.h"

namespace {
// This text is written by hand, so a new option must be added here as well as in Parser. Each line
// starts with seven columns, either "usage: " or blanks, because ManPage cuts exactly seven from
// each; other indents would shift or clip the synopsis.
constexpr const char* kModes =
    "usage: zorblet [--headless] [--frames N] [--store PATH | --memory-store] [--seed N] [--scene NAME]\n"
    "               [--size WxH] [--screenshot FILE.png] [--record FILE.zs]\n"
    "       zorblet --headless --script FILE.zs [--store PATH] [--seed N] [--scene NAME]\n"
    "       zorblet --headless --autoplay [--levels N] [--frames N] [--sessions N] [--soak] [--store PATH] [--seed N]\n"
    "                 [--session-seconds S] [--fingerprint] [--player novice|casual|skilled]\n"
    "       zorblet --headless --bench reference [--frames N] [--hud normal|all|off] [--text layout|store]\n"
    "       zorblet --headless --bench http-timeouts [--frames N]\n"
    "       zorblet --headless --bench players [--levels 5,10,20,30,45,60] [--runs N] [--profile novice|casual|skilled|all]\n"
    "               [--seed N]\n"
    "       zorblet store dump | get KEY | set KEY int|float VALUE | erase-all [--store PATH]\n"
    "       zorblet time-service [--listen HOST:PORT] [--web DIR] | --loopback-address [--time-url URL]\n";

// Each command's own usage and what it does: `zorblet store --help`, `store dump --help`, and
// the man page's COMMANDS section, all from here.
struct CommandHelp {
    // Matched whole by FindCommand. A subcommand's topic is its parent's, a space and its own word
    // ("store get"): ParseStore builds that text to look it up, and CommandUsage lists the
    // subcommands by the "store " prefix.
    const char* topic;
    const char* usage;
    const char* what;
};
// The order here is the order in which the manual's COMMANDS section and the list under `store
// --help` show the entries.
constexpr CommandHelp kCommands[] = {
    {"store", "zorblet store dump | get KEY | set KEY int|float VALUE | erase-all [--store PATH]",
     "Looks at or edits the progress store (default: the user's data folder). dump and get only look, and work while a game "
     "runs; set and erase-all wait for the game to close. Exit 0 done, 1 failed (an absent key, a damaged store, in use), "
     "2 wrong usage."},
    {"store dump", "zorblet store dump [--store PATH]",
     "Prints every key of the store, sorted, one \"KEY int|float VALUE\" line each: a backup that store set lines restore."},
    {"store get", "zorblet store get KEY [--store PATH]", "Prints the key's value; exits 1 when the store has no such key."},
    {"store set", "zorblet store set KEY int|float VALUE [--store PATH]",
     "Sets the key to the value (a 32-bit integer or a finite float). Refused while a game holds the store."},
    {"store erase-all", "zorblet store erase-all [--store PATH]",
     "Erases every key: the next launch starts a new player. Refused while a game holds the store."},
    {"time-service", "zorblet time-service [--listen HOST:PORT] [--web DIR] | --loopback-address [--time-url URL]",
     "Serves GET /getdate.php with the UTC date and time (MM-DD-YYYY/HH:MM:SS), the clock the game asks at every launch "
     "(default address 127.0.0.1:8642); one line per request on standard output; stops on SIGINT or SIGTERM. "
     "--web DIR also serves the files under DIR (the built web game) at every other path. "
     "--loopback-address prints the HOST:PORT of the service the game is set to ask when that is on this machine, and "
     "exits 1 otherwise."},
};

// The result points into the static table, so it stays valid for the whole run and nobody frees
// it; null means the topic is unknown.
const CommandHelp* FindCommand(const std::string& topic) {
    for (const CommandHelp& c : kCommands)
        if (topic == c.topic) return &c;
    return nullptr;
}

// A help word counts at any position, so `store set KEY int 5 --help` shows usage and sets
// nothing. A key or value spelled "-h" is therefore taken as a request for help too.
bool AsksHelp(const std::vector<std::string>& words) {
    return std::any_of(words.begin(), words.end(), [](const std::string& w) { return w == "--help" || w == "-h"; });
}

// The mode lines above instead of the library's one generated line.
class Formatter : public CLI::Formatter {
public:
    // Both arguments are ignored, since kModes already carries its own "usage: " prefix and covers
    // the subcommands.
    std::string make_usage(const CLI::App*, std::string) const override { return kModes; }
    // The value's name only: which options exclude which is said when a command line breaks it.
    std::string make_option_opts(const CLI::Option* opt) const override {
        // The library gives a flag the type size 0, so `--headless` gets nothing after its name,
        // while `--frames` gets " N" from its option_text.
        return opt->get_type_size() != 0 ? " " + opt->get_option_text() : "";
    }
};

// Digits only: no sign, blank, base prefix or exponent, and within [min, max].
CLI::Validator WholeNumber(uint64_t min, uint64_t max) {
    // As in the other validators below, the library reads an empty result as acceptance and any
    // other text as the reason for refusal.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            uint64_t v = 0;
            // from_chars stops at the first character it can't use and still reports success, so
            // "12abc" would pass as 12 without this test of the whole text.
            bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digits)
                return "\"" + text + "\" is not a number from " + std::to_string(min) + " to " + std::to_string(max) + " (digits only)";
            auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), v);
            // A number too large for 64 bits leaves v at 0 and is reported through `failure`
            // alone. With a minimum of 0, as for --seed, the comparison with min would let that 0
            // through, so the failure test has to stay.
            if (failure != std::errc() || v < min || v > max)
                return text + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
            return "";
        },
        "", "whole number");
}

// The validator keeps the pointer `what`, not a copy of the text, so pass a string that outlives
// the parser, such as a literal.
CLI::Validator NotEmpty(const char* what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? std::string("an empty ") + what + " names nothing" : ""; },
        "", "not empty");
}

// The file may not exist yet, but the folder it goes in must: better said now than after a play.
CLI::Validator InExistingFolder() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            namespace fs = std::filesystem;
            // A bare name such as "shot.png" has no parent path. It goes into the current folder,
            // so it is accepted without asking the file system.
            fs::path folder = fs::path(text).parent_path();
            if (folder.empty()) return "";
            std::error_code ec;
            // With the error code overload, a folder that can't be examined gives false instead of
            // an exception, and so ends in the same message as an absent one.
            if (!fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
            return "";
        },
        "", "in an existing folder");
}

// An http:// or https:// address with a host, as the settings take it.
CLI::Validator WebAddress() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::string why;
            return InstallSettings::ParseAddress(text, &why) ? "" : "\"" + text + "\": " + why;
        },
        "", "web address");
}

// "540x960": two whole numbers and nothing else, each side within the limits.
CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            size_t x = text.find('x');
            // At most nine digits are let in, so the largest value is 999999999, which fits a long
            // even where that has 32 bits. That is why the result of from_chars needs no check.
            auto side = [](std::string_view s, long& out) {
                if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
                std::from_chars(s.data(), s.data() + s.size(), out);
                return true;
            };
            long w = 0, h = 0;
            // The npos test must come first: x + 1 would wrap to 0 and read the whole text as the
            // height. The text is split at the first 'x', so "540x960" gives 540 and 960, while
            // "540x960x2" fails because "960x2" is not all digits.
            if (x == std::string::npos || !side(std::string_view(text).substr(0, x), w) ||
                !side(std::string_view(text).substr(x + 1), h))
                return "\"" + text + "\" is not WxH, e.g. 540x960";
            using L = OptionLimits;
            // Parse converts the same text to int later without a check of its own and relies on
            // these limits for that.
            if (w < L::kMinWidth || h < L::kMinHeight || w > L::kMaxSide || h > L::kMaxSide)
                return text + " is out of range (width " + std::to_string(L::kMinWidth) + " to " + std::to_string(L::kMaxSide) +
                       ", height " + std::to_string(L::kMinHeight) + " to " + std::to_string(L::kMaxSide) + ")";
            return "";
        },
        "", "window size");
}

// The library holds references to the Options passed in and to `size` and `levels` here, and
// writes through them while parsing. Both objects must therefore stay alive and in place until
// Parse returns.
struct Parser {
    CLI::App app{"Zorblet: a portrait arcade game with idle progression."};
    CLI::App* store = nullptr;
    CLI::App* timeService = nullptr;
    std::string size, levels;
    // Kept because the value can't tell whether --seed was given: a given 1 looks the same as the
    // default.
    CLI::Option* seedOption = nullptr;
    bool seedGiven() const { return seedOption && seedOption->count() > 0; }

    // The order of the add calls is the order of the manual's OPTIONS section. An option that
    // isn't given leaves its field in Options untouched, so the defaults there, such as -1 for
    // frames, mean "not given".
    explicit Parser(Options& o) {
        app.formatter(std::make_shared<Formatter>());
        app.set_help_flag("-h,--help", "show this text");
        app.add_flag("--version", o.version, "print the program's name and version");
        // The width belongs to the formatter object, so it is set after the custom formatter is
        // installed; set earlier, it would go to the one being replaced.
        app.get_formatter()->column_width(26);
        using L = OptionLimits;
        app.add_flag("--headless", o.headless, "run without a window (fixed 1/60 s frames)");
        auto* frames = app.add_option("--frames", o.frames, "stop after N frames")
                           ->option_text("N")->check(WholeNumber(1, L::kMaxFrames));
        auto* storePath = app.add_option("--store", o.storePath, "the progress file (default: the user's data folder)")
                              ->option_text("PATH")->check(NotEmpty("path"));
        // The library makes an exclusion mutual, so naming it on one of the two options is enough.
        // The lists further down rely on this as well.
        auto* memory = app.add_flag("--memory-store", o.storeInMemory, "keep progress in memory only")->excludes(storePath);
        seedOption = app.add_option("--seed", o.seed, "seed of every random draw (default 1)")
                         ->option_text("N")->check(WholeNumber(0, UINT64_MAX));
        auto* scene = app.add_option("--scene", o.scene, "start a sandbox scene (demo) instead of the game")
                          ->option_text("NAME")->check(NotEmpty("scene name"));
        auto* script = app.add_option("--script", o.script, "run an automation script against the game (- for stdin)")
                           ->option_text("FILE")->check(NotEmpty("script name"));
        auto* record = app.add_option("--record", o.record, "write the player's input as a replayable script")
                           ->option_text("FILE")->check(NotEmpty("file name"))->check(InExistingFolder());
        auto* shot = app.add_option("--screenshot", o.screenshot, "save the last frame as a PNG")
                         ->option_text("FILE")->check(NotEmpty("file name"))->check(InExistingFolder());
        auto* autoplay = app.add_flag("--autoplay", o.autoplay, "let the computer play through the player's input");
        // Taken as plain text without a check, because its form depends on --bench: a list for the
        // players bench, otherwise a single number. Parse decides once all options are known.
        app.add_option("--levels", levels, "with --autoplay: stop after N levels passed; with --bench players: the levels played")
            ->option_text("N");
        app.add_option("--runs", o.runs, "with --bench players: runs a level and profile (default 20)")
            ->option_text("N")->check(WholeNumber(1, 100000));
        app.add_option("--profile", o.profile, "with --bench players: the player model (default all)")
            ->option_text("novice|casual|skilled|all")->check(CLI::IsMember({"novice", "casual", "skilled", "all"}));
        app.add_option("--player", o.player, "with --autoplay: a player model plays the runs")
            ->option_text("novice|casual|skilled")->check(CLI::IsMember({"novice", "casual", "skilled"}));
        app.add_option("--sessions", o.sessions,
                       "with --autoplay: N launches, each half an hour of play, 20 hours away between them")
            ->option_text("N")->check(WholeNumber(1, L::kMaxSessions));
        // The upper limit is 86400 seconds, one day of play in a launch.
        app.add_option("--session-seconds", o.sessionSeconds, "with --autoplay: seconds of play in each launch (1800)")
            ->option_text("S")->check(WholeNumber(1, 24 * 3600));
        app.add_flag("--fingerprint", o.fingerprint,
                     "with --autoplay: print the last frame's physics and store hashes (the determinism check's)");
        auto* soak = app.add_flag("--soak", o.soak, "autoplay checking the game's invariants every frame");
        auto* bench = app.add_option("--bench", o.bench, "run the reference workload, or frames while requests time out")
                          ->option_text("reference|http-timeouts|players")->check(CLI::IsMember({"reference", "http-timeouts", "players"}));
        app.add_option("--hud", o.hud, "the benchmark's HUD (default normal)")
            ->option_text("normal|all|off")->check(CLI::IsMember({"normal", "all", "off"}))->needs(bench);
        app.add_option("--text", o.benchText, "the benchmark's labels: laid out with the font as a window does, or stored (default layout)")
            ->option_text("layout|store")->check(CLI::IsMember({"layout", "store"}))->needs(bench);
        // Stored as text and split into width and height in Parse, after WindowSize has accepted
        // it.
        auto* sizeOption = app.add_option("--size", size, "window size, or a script's screenshot size (default 540x960)")
                               ->option_text("WxH")->check(WindowSize());
        auto* timeUrl = app.add_option("--time-url", o.timeUrl, "ask this time service instead of the settings' one")
                            ->option_text("URL")->check(WebAddress());

        // What a mode would silently ignore is refused instead.
        script->excludes(frames)->excludes(record)->excludes(shot)->excludes(autoplay)->excludes(soak)->excludes(bench)
            ->excludes(timeUrl);
        autoplay->excludes(scene)->excludes(record)->excludes(shot)->excludes(sizeOption)->excludes(bench)->excludes(timeUrl);
        soak->excludes(scene)->excludes(record)->excludes(shot)->excludes(sizeOption)->excludes(bench);
        // --seed is missing from this list on purpose of its values: the players bench accepts it
        // and the other two don't, which an exclusion between options can't express. Parse makes
        // that distinction.
        bench->excludes(storePath)->excludes(memory)->excludes(scene)->excludes(record)->excludes(shot)
            ->excludes(sizeOption)->excludes(timeUrl);

        // As a prefix command it leaves the words after it unparsed, in remaining(). So in `store
        // dump --store PATH` the --store belongs to the command and never reaches the program's
        // option of the same name.
        store = app.add_subcommand("store", "look at or edit the progress store: dump | get KEY | set KEY int|float VALUE | erase-all")
                    ->prefix_command();
        timeService = app.add_subcommand("time-service", "the date and time web service the game asks: [--listen HOST:PORT]")
                          ->prefix_command();
        // Their --help is their own usage, not the program's (see ParseStore).
        store->set_help_flag();
        // A subcommand inherits the program's help flag. Left in place, it would make the library
        // raise its own help request, and helpTopic would never be filled in.
        timeService->set_help_flag();
    }

    // `o` must be the object given to the constructor, since the library writes into that one. The
    // words are taken by value because they are reversed in place.
    void Parse(std::vector<std::string> args, Options& o) {
        // The library takes the words last to first.
        std::reverse(args.begin(), args.end());
        // CallForHelp derives from ParseError, so it has to be caught first or a request for help
        // would be reported as an error. Either way the method returns at once, and the checks
        // below see only lines the library accepted.
        try {
            app.parse(args);
        } catch (const CLI::CallForHelp&) {
            o.help = true;
            return;
        } catch (const CLI::ParseError& e) {
            o.error = e.what();
            return;
        }
        using L = OptionLimits;
        const bool players = o.bench == "players";
        if (seedGiven() && !o.bench.empty() && !players) { o.error = "--seed excludes --bench " + o.bench; return; }
        if (!levels.empty()) {
            if (players) {
                // "5,10,20" is accepted on this path alone; without the players bench the same
                // text fails the digits test below because of its commas.
                auto list = ParseLevelList(levels);
                if (!list) { o.error = "--levels: \"" + levels + "\" is not a list of levels from 1 to 60 (e.g. 5,10,20)"; return; }
                o.levelList = *list;
            } else {
                // The validator takes its text by reference and could change it, so it works on a
                // copy. Once it accepts, std::stol can't throw: the text is all digits and within
                // kMaxLevels.
                std::string text = levels;
                std::string why = WholeNumber(1, L::kMaxLevels)(text);
                if (!why.empty()) { o.error = "--levels: " + why; return; }
                if (!o.autoplay && !o.soak) { o.error = "--levels: only with --autoplay"; return; }
                o.levels = std::stol(levels);
            }
        }
        // The default of runs is -1 and its check allows nothing below 1, so a value of 0 or more
        // shows that the option was given. The sessions and sessionSeconds tests work the same
        // way.
        if ((o.runs >= 0 || !o.profile.empty()) && !players) { o.error = "--runs, --profile: only with --bench players"; return; }
        if (!o.player.empty() && !o.autoplay) { o.error = "--player: only with --autoplay"; return; }
        if (o.sessions >= 0 && !o.autoplay && !o.soak) { o.error = "--sessions: only with --autoplay"; return; }
        if (o.sessionSeconds >= 0 && !o.autoplay && !o.soak) { o.error = "--session-seconds: only with --autoplay"; return; }
        if (o.fingerprint && !o.autoplay && !o.soak) { o.error = "--fingerprint: only with --autoplay"; return; }
        // Soak is a kind of autoplay, so code that looks at `autoplay` alone runs it too.
        if (o.soak) o.autoplay = true;
        if (!size.empty()) {
            o.sizeGiven = true;
            // WindowSize has already accepted this text, so the 'x' is there and both conversions
            // succeed: "540x960" is cut at index 3 into 540 and 960.
            size_t x = size.find('x');
            o.width = std::stoi(size.substr(0, x));
            o.height = std::stoi(size.substr(x + 1));
        }
        if (store->parsed()) ParseStore(o);
        if (timeService->parsed()) ParseTimeService(o);
    }

    // The service parses its own few options (see app/TimeService.h).
    void ParseTimeService(Options& o) {
        // Help is looked for before the check of stray options, so `--frames 5 time-service
        // --help` still shows the usage.
        if (AsksHelp(timeService->remaining())) { o.help = true; o.helpTopic = "time-service"; return; }
        // Options written before the command word were taken by the program's own parser and would
        // have no effect on the command. The first one found is refused by name.
        for (const CLI::Option* opt : app.get_options())
            if (opt->count() > 0) {
                o.error = opt->get_name() + ": not an option of the time-service command; its options come after it";
                return;
            }
        o.timeServiceCommand = timeService->remaining();
        // With the command's own name in front, the list is not empty even when no options follow,
        // which sets it apart from a line without the command.
        o.timeServiceCommand.insert(o.timeServiceCommand.begin(), "time-service");
    }

    void ParseStore(Options& o) {
        if (AsksHelp(store->remaining())) {
            o.help = true;
            const auto& words = store->remaining();
            // The topic is the subcommand's when the first word names a known one: `store set
            // --help` gives "store set". In `store --help` the first word is "--help", which
            // matches no entry, so the topic falls back to "store".
            o.helpTopic = !words.empty() && FindCommand("store " + words.front()) ? "store " + words.front() : "store";
            return;
        }
        for (const CLI::Option* opt : app.get_options())
            if (opt->count() > 0) {
                o.error = opt->get_name() + ": not an option of the store command, whose only option --store comes after it";
                return;
            }
        o.storeCommand = store->remaining();
        // Stopping one short of the end keeps i + 1 in range, and the form of the condition also
        // copes with an empty list, where size() - 1 would wrap around.
        for (size_t i = 0; i + 1 < o.storeCommand.size(); ++i)
            if (o.storeCommand[i] == "--store" && o.storeCommand[i + 1].empty()) {
                o.error = "store: --store: an empty path names nothing";
                return;
            }
        // An empty list stands for "no store command", so a bare `zorblet store` gets one blank
        // word to remain visible as a command.
        if (o.storeCommand.empty()) o.storeCommand.push_back("");
    }
};
}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    Parser p(o);
    p.Parse(args, o);
    return o;
}

Options ParseOptions(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args);
}

// The Options object only gives the declarations something to bind to; nothing is parsed.
std::string UsageText() {
    Options o;
    Parser p(o);
    return p.app.help();
}

namespace {
// Words wrapped at 78 columns.
std::string Wrapped(std::string_view text) {
    std::string out, line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        // The 1 stands for the blank between words: a line of 75 columns takes a word of 2 (78)
        // but not one of 3 (79). A word longer than 78 is never split and gets a line to itself.
        // Lengths are counted in bytes.
        if (!line.empty() && line.size() + 1 + word.size() > 78) { out += line + "\n"; line.clear(); }
        line += (line.empty() ? "" : " ") + std::string(word);
        // Steps over the blank. After the last word this is one past the end of the text, which
        // ends the loop.
        at = end + 1;
    }
    return out + line + "\n";
}
}  // namespace

std::string CommandUsage(const std::string& topic) {
    const CommandHelp* c = FindCommand(topic);
    if (!c) return "";
    std::string text = std::string("usage: ") + c->usage + "\n\n" + Wrapped(c->what);
    if (topic == "store") {
        text += "\nCommands (each has its own --help):\n";
        for (const CommandHelp& sub : kCommands)
            if (std::string_view(sub.topic).rfind("store ", 0) == 0) text += std::string("  ") + sub.usage + "\n";
    }
    return text;
}

std::string VersionText() { return std::string("zorblet ") + ZORBLET_VERSION_TEXT; }

namespace {
// Text as roff reads it: backslashes and leading dots or quotes escaped, hyphens kept as such.
std::string Roff(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // roff takes a dot or a quote in the first column as the start of a request, so such a
        // text would vanish from the page. The zero-width \& in front prevents that: ".x" becomes
        // "\&.x". The start of the text counts as a line start because callers usually put it on a
        // fresh line.
        bool lineStart = i == 0 || text[i - 1] == '\n';
        if (c == '\\') out += "\\e";
        else if (c == '-') out += "\\-";
        else if (lineStart && (c == '.' || c == '\'')) out += std::string("\\&") + c;
        else out += c;
    }
    return out;
}
}  // namespace

// Requests such as .SH and .TP are added outside Roff, which would escape their leading dots and
// turn them into plain text. Each must also begin a line, which is why the pieces joined here end
// in a newline or the next one starts with it.
std::string ManPage() {
    Options o;
    Parser p(o);
    std::string m;
    m += ".TH ZORBLET 6 \"\" \"zorblet " + std::string(ZORBLET_VERSION_TEXT) + "\" \"Games\"\n";
    m += ".SH NAME\nzorblet \\- a portrait arcade game with idle progression\n";
    // The usage lines without their "usage: " column.
    std::string synopsis;
    for (std::string_view modes = kModes; !modes.empty();) {
        size_t end = modes.find('\n');
        std::string_view line = modes.substr(0, end);
        // substr throws when its start lies beyond the end, so the cut is limited to the line's
        // length for lines shorter than seven columns.
        synopsis += std::string(line.substr(std::min<size_t>(7, line.size()))) + "\n";
        modes = end == std::string_view::npos ? std::string_view() : modes.substr(end + 1);
    }
    // .nf keeps the line breaks of the synopsis and .fi returns to filled text. The synopsis ends
    // with a newline, so .fi lands in the first column, where roff recognises it.
    m += ".SH SYNOPSIS\n.nf\n" + Roff(synopsis) + ".fi\n";
    m += ".SH DESCRIPTION\n" + Roff(
        "Launch the ball into a field closed by breakable bars, keep it in the air with taps, dodge the saws, pass 60 levels, "
        "and grow an economy of coins, gems, upgrades, bonuses, daily rewards, chests and prestige. Without options the game "
        "opens its window; --headless runs it without one.") + "\n";
    m += ".SH OPTIONS\n";
    for (const CLI::Option* opt : p.app.get_options()) {
        std::string names;
        for (const std::string& n : opt->get_lnames()) names += (names.empty() ? "--" : ", --") + n;
        // Short names go in front of the long ones, so the help flag reads "-h, --help".
        for (const std::string& n : opt->get_snames()) names = "-" + n + (names.empty() ? "" : ", ") + names;
        if (opt->get_type_size() != 0) names += " " + opt->get_option_text();
        m += ".TP\n.B " + Roff(names) + "\n" + Roff(opt->get_description()) + "\n";
    }
    m += ".SH COMMANDS\n";
    for (const CommandHelp& c : kCommands) m += ".TP\n.B " + Roff(c.usage) + "\n" + Roff(c.what) + "\n";
    m += ".SH CONTROLS\n" + Roff(
        "Click or tap the field, or press Space or Enter, to push the ball; 1, 2 and 3 fire the three bonuses; Escape closes "
        "the open panel or dialog and, on the main screen, asks before quitting; F11 or Alt+Enter switches fullscreen. "
        "A game controller: A taps or presses the focused button, B goes back, the shoulder buttons or X and Y fire bonuses, "
        "the stick or the d-pad moves the focus between buttons.") + "\n";
    m += ".SH FILES\n.TP\n.I $XDG_DATA_HOME/zorblet/progress.db\n" + Roff(
        "the progress (default ~/.local/share/zorblet); back it up with zorblet store dump, restore it with store set lines") +
         "\n.TP\n.I $XDG_CONFIG_HOME/zorblet/settings.toml\n" + Roff("the player's settings (default ~/.config/zorblet)") +
         "\n.TP\n.I $XDG_CONFIG_HOME/zorblet/window.conf\n" + Roff("the window's remembered size, place and fullscreen state") +
         "\n.TP\n.I $XDG_CACHE_HOME/zorblet\n" + Roff("the pictures and sounds drawn at the first start (default ~/.cache/zorblet)") +
         "\n.TP\n.I <prefix>/share/zorblet\n" + Roff("the shipped settings and legal pages") + "\n";
    m += ".SH EXIT STATUS\n" + Roff(
        "0 when done; 1 when something failed (no display for the window, a store in use, progress not saved); 2 for a "
        "command line the program cannot use; 128 + N after signal N.") + "\n";
    return m;
}
