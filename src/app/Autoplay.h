// The computer plays: through the input a player has (taps and button presses) it starts runs,
// keeps the ball up, fires bonuses, takes second lives and moves on after each level.
#pragma once
#include <cstdint>
#include <string>

struct AutoplayOptions {
    long frames = -1;          ///< stop after this many frames (-1: no limit)
    long levels = 10;          ///< stop after this many levels passed (-1: no limit)
    std::string storePath;     ///< empty: memory only
    uint64_t seed = 1;
    /// Called every frame after the frame ran (the soak's invariant checks); false stops.
    bool (*check)(class Game&, std::string& why) = nullptr;
};

struct AutoplayResult {
    long frames = 0;
    double simulatedSeconds = 0, wallSeconds = 0;
    long levelsPassed = 0, deaths = 0;
    float coins = 0;
    std::string failure;       ///< set when an invariant check failed
};

AutoplayResult RunAutoplay(const AutoplayOptions& o);
/// One summary line: frames, simulated seconds, wall seconds, frames per wall second, levels
/// passed, deaths, coins.
std::string AutoplaySummary(const AutoplayResult& r);
