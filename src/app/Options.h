// The command line of the zorblet program: one declaration gives the parsing, the checks of
// every value and the help text.
//
// A value that is wrong is never replaced by a default: ParseOptions sets `error` to a message
// that names the option ("--frames: -5 is not a whole number"), and the program exits with 2.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    /// With help: the command whose usage is asked for ("store", "store dump", "time-service"),
    /// "" for the program's.
    std::string helpTopic;
    bool version = false;           ///< print the program's name and version
    bool headless = false;          ///< no window even where there is a display
    long frames = -1;               ///< stop after this many frames (-1: run until closed)
    long levels = -1;               ///< autoplay: stop after this many levels passed
    std::vector<int> levelList;     ///< players bench: the levels played (empty: its own list)
    int runs = -1;                  ///< players bench: runs a level and profile (-1: its default)
    std::string profile;            ///< players bench: novice, casual, skilled or all (empty: all)
    std::string player;             ///< autoplay: a player model plays the runs (casual, …)
    long sessions = -1;             ///< autoplay: this many launches (-1: as many as the levels take)
    std::string storePath;          ///< empty: the default location
    bool storeInMemory = false;
    uint64_t seed = 1;
    std::string scene;              ///< a named sandbox scene instead of the game ("demo")
    std::string script;             ///< run an automation script ("-" for standard input)
    std::string record;             ///< record the player's input as a script
    std::string screenshot;         ///< PNG written at the last frame
    std::string bench;              ///< a benchmark scene ("reference")
    std::string hud = "normal";     ///< reference benchmark HUD: normal, all, off
    std::string benchText = "layout";   ///< reference benchmark labels: layout (with the font) or store
    bool autoplay = false;
    bool soak = false;              ///< autoplay: check the game's invariants every frame
    long sessionSeconds = -1;       ///< autoplay: seconds of play in each launch (-1: half an hour)
    bool fingerprint = false;       ///< autoplay: print the last frame's physics and store hashes
    int width = 540, height = 960;  ///< window size in pixels
    bool sizeGiven = false;         ///< --size was on the command line
    std::string timeUrl;            ///< the time service's address instead of the settings' one
    std::vector<std::string> storeCommand;   ///< "store …" arguments
    std::vector<std::string> timeServiceCommand;   ///< "time-service …" arguments
    std::string error;              ///< set when the command line is wrong
};

/// The limits the checks apply; a value outside them is an error naming its option.
struct OptionLimits {
    static constexpr long kMaxFrames = 1'000'000'000;   ///< about 193 days of 1/60 s frames
    static constexpr long kMaxLevels = 100'000;
    static constexpr long kMaxSessions = 100'000;
    static constexpr int kMinWidth = 90, kMinHeight = 160;
    static constexpr int kMaxSide = 8192;               ///< pixels, either side
};

Options ParseOptions(int argc, char** argv);
Options ParseOptions(const std::vector<std::string>& args);   ///< args without the program name
std::string UsageText();
/// The usage of one command ("store", "store dump", "time-service", …); "" when unknown.
std::string CommandUsage(const std::string& topic);
/// "zorblet 1.0.0".
std::string VersionText();
/// The manual page (roff, section 6) made from the same options and commands as the help.
std::string ManPage();
