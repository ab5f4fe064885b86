// The command line of the zorblet program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Options {
    bool help = false;
    bool headless = false;          ///< no window even where there is a display
    long frames = -1;               ///< stop after this many frames (-1: run until closed)
    long levels = -1;               ///< autoplay: stop after this many levels passed
    std::string storePath;          ///< empty: the default location
    bool storeInMemory = false;
    uint64_t seed = 1;
    std::string scene;              ///< a named sandbox scene instead of the game ("demo")
    std::string script;             ///< run an automation script ("-" for standard input)
    std::string record;             ///< record the player's input as a script
    std::string screenshot;         ///< PNG written at the last frame
    std::string bench;              ///< a benchmark scene ("reference")
    std::string hud = "normal";     ///< reference benchmark HUD: normal, all, off
    bool autoplay = false;
    bool soak = false;              ///< autoplay: check the game's invariants every frame
    int width = 540, height = 960;  ///< window size in pixels
    std::string timeUrl;            ///< the time service's address instead of the settings' one
    std::vector<std::string> storeCommand;   ///< "store …" arguments
    std::vector<std::string> timeServiceCommand;   ///< "time-service …" arguments
    std::string error;              ///< set when the command line is wrong
};

Options ParseOptions(int argc, char** argv);
const char* UsageText();
