#include "app/Options.h"
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include "app/PlayersBench.h"
#include "core/Settings.h"

namespace {
constexpr const char* kModes =
    "usage: zorblet [--headless] [--frames N] [--store PATH | --memory-store] [--seed N] [--scene NAME]\n"
    "               [--size WxH] [--screenshot FILE.png] [--record FILE.zs]\n"
    "       zorblet --headless --script FILE.zs [--store PATH] [--seed N] [--scene NAME]\n"
    "       zorblet --headless --autoplay [--levels N] [--frames N] [--sessions N] [--soak] [--store PATH] [--seed N]\n"
    "               [--player novice|casual|skilled]\n"
    "       zorblet --headless --bench reference [--frames N] [--hud normal|all|off]\n"
    "       zorblet --headless --bench http-timeouts [--frames N]\n"
    "       zorblet --headless --bench players [--levels 5,10,20,30,45,60] [--runs N] [--profile novice|casual|skilled|all]\n"
    "               [--seed N]\n"
    "       zorblet store dump | get KEY | set KEY int|float VALUE | erase-all [--store PATH]\n"
    "       zorblet time-service [--listen HOST:PORT] | --loopback-address [--time-url URL]\n";

// The mode lines above instead of the library's one generated line.
class Formatter : public CLI::Formatter {
public:
    std::string make_usage(const CLI::App*, std::string) const override { return kModes; }
    // The value's name only: which options exclude which is said when a command line breaks it.
    std::string make_option_opts(const CLI::Option* opt) const override {
        return opt->get_type_size() != 0 ? " " + opt->get_option_text() : "";
    }
};

// Digits only: no sign, blank, base prefix or exponent, and within [min, max].
CLI::Validator WholeNumber(uint64_t min, uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            uint64_t v = 0;
            bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            if (!digits)
                return "\"" + text + "\" is not a number from " + std::to_string(min) + " to " + std::to_string(max) + " (digits only)";
            auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (failure != std::errc() || v < min || v > max)
                return text + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
            return "";
        },
        "", "whole number");
}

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
            fs::path folder = fs::path(text).parent_path();
            if (folder.empty()) return "";
            std::error_code ec;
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
            return Settings::ParseAddress(text, &why) ? "" : "\"" + text + "\": " + why;
        },
        "", "web address");
}

// "540x960": two whole numbers and nothing else, each side within the limits.
CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            size_t x = text.find('x');
            auto side = [](std::string_view s, long& out) {
                if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
                std::from_chars(s.data(), s.data() + s.size(), out);
                return true;
            };
            long w = 0, h = 0;
            if (x == std::string::npos || !side(std::string_view(text).substr(0, x), w) ||
                !side(std::string_view(text).substr(x + 1), h))
                return "\"" + text + "\" is not WxH, e.g. 540x960";
            using L = OptionLimits;
            if (w < L::kMinWidth || h < L::kMinHeight || w > L::kMaxSide || h > L::kMaxSide)
                return text + " is out of range (width " + std::to_string(L::kMinWidth) + " to " + std::to_string(L::kMaxSide) +
                       ", height " + std::to_string(L::kMinHeight) + " to " + std::to_string(L::kMaxSide) + ")";
            return "";
        },
        "", "window size");
}

struct Parser {
    CLI::App app{"Zorblet: a portrait arcade game with idle progression."};
    CLI::App* store = nullptr;
    CLI::App* timeService = nullptr;
    std::string size, levels;
    CLI::Option* seedOption = nullptr;
    bool seedGiven() const { return seedOption && seedOption->count() > 0; }

    explicit Parser(Options& o) {
        app.formatter(std::make_shared<Formatter>());
        app.set_help_flag("-h,--help", "show this text");
        app.get_formatter()->column_width(26);
        using L = OptionLimits;
        app.add_flag("--headless", o.headless, "run without a window (fixed 1/60 s frames)");
        auto* frames = app.add_option("--frames", o.frames, "stop after N frames")
                           ->option_text("N")->check(WholeNumber(1, L::kMaxFrames));
        auto* storePath = app.add_option("--store", o.storePath, "the progress file (default: the user's data folder)")
                              ->option_text("PATH")->check(NotEmpty("path"));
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
        auto* soak = app.add_flag("--soak", o.soak, "autoplay checking the game's invariants every frame");
        auto* bench = app.add_option("--bench", o.bench, "run the reference workload, or frames while requests time out")
                          ->option_text("reference|http-timeouts|players")->check(CLI::IsMember({"reference", "http-timeouts", "players"}));
        app.add_option("--hud", o.hud, "the benchmark's HUD (default normal)")
            ->option_text("normal|all|off")->check(CLI::IsMember({"normal", "all", "off"}))->needs(bench);
        auto* sizeOption = app.add_option("--size", size, "window size, or a script's screenshot size (default 540x960)")
                               ->option_text("WxH")->check(WindowSize());
        auto* timeUrl = app.add_option("--time-url", o.timeUrl, "ask this time service instead of the settings' one")
                            ->option_text("URL")->check(WebAddress());

        // What a mode would silently ignore is refused instead.
        script->excludes(frames)->excludes(record)->excludes(shot)->excludes(autoplay)->excludes(soak)->excludes(bench)
            ->excludes(timeUrl);
        autoplay->excludes(scene)->excludes(record)->excludes(shot)->excludes(sizeOption)->excludes(bench)->excludes(timeUrl);
        soak->excludes(scene)->excludes(record)->excludes(shot)->excludes(sizeOption)->excludes(bench);
        bench->excludes(storePath)->excludes(memory)->excludes(scene)->excludes(record)->excludes(shot)
            ->excludes(sizeOption)->excludes(timeUrl);

        store = app.add_subcommand("store", "look at or edit the progress store: dump | get KEY | set KEY int|float VALUE | erase-all")
                    ->prefix_command();
        timeService = app.add_subcommand("time-service", "the date and time web service the game asks: [--listen HOST:PORT]")
                          ->prefix_command();
    }

    void Parse(std::vector<std::string> args, Options& o) {
        // The library takes the words last to first.
        std::reverse(args.begin(), args.end());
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
                auto list = ParseLevelList(levels);
                if (!list) { o.error = "--levels: \"" + levels + "\" is not a list of levels from 1 to 60 (e.g. 5,10,20)"; return; }
                o.levelList = *list;
            } else {
                std::string text = levels;
                std::string why = WholeNumber(1, L::kMaxLevels)(text);
                if (!why.empty()) { o.error = "--levels: " + why; return; }
                if (!o.autoplay && !o.soak) { o.error = "--levels: only with --autoplay"; return; }
                o.levels = std::stol(levels);
            }
        }
        if ((o.runs >= 0 || !o.profile.empty()) && !players) { o.error = "--runs, --profile: only with --bench players"; return; }
        if (!o.player.empty() && !o.autoplay) { o.error = "--player: only with --autoplay"; return; }
        if (o.sessions >= 0 && !o.autoplay && !o.soak) { o.error = "--sessions: only with --autoplay"; return; }
        if (o.soak) o.autoplay = true;
        if (!size.empty()) {
            size_t x = size.find('x');
            o.width = std::stoi(size.substr(0, x));
            o.height = std::stoi(size.substr(x + 1));
        }
        if (store->parsed()) ParseStore(o);
        if (timeService->parsed()) ParseTimeService(o);
    }

    // The service parses its own few options (see app/TimeService.h).
    void ParseTimeService(Options& o) {
        for (const CLI::Option* opt : app.get_options())
            if (opt->count() > 0) {
                o.error = opt->get_name() + ": not an option of the time-service command; its options come after it";
                return;
            }
        o.timeServiceCommand = timeService->remaining();
        o.timeServiceCommand.insert(o.timeServiceCommand.begin(), "time-service");
    }

    void ParseStore(Options& o) {
        for (const CLI::Option* opt : app.get_options())
            if (opt->count() > 0) {
                o.error = opt->get_name() + ": not an option of the store command, whose only option --store comes after it";
                return;
            }
        o.storeCommand = store->remaining();
        for (size_t i = 0; i + 1 < o.storeCommand.size(); ++i)
            if (o.storeCommand[i] == "--store" && o.storeCommand[i + 1].empty()) {
                o.error = "store: --store: an empty path names nothing";
                return;
            }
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
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return ParseOptions(args);
}

std::string UsageText() {
    Options o;
    Parser p(o);
    return p.app.help();
}
