// The computer plays: through the input a player has (taps and button presses) it starts runs,
// keeps the ball up, fires bonuses, takes second lives and moves on after each level.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class Game;

struct AutoplayOptions {
    long frames = -1;          ///< stop after this many frames (-1: no limit)
    long levels = 10;          ///< stop after this many levels passed (-1: no limit)
    std::string storePath;     ///< empty: memory only
    uint64_t seed = 1;
    /// Called every frame after the frame ran (the soak's invariant checks); false stops.
    bool (*check)(Game&, std::string& why) = nullptr;
};

struct AutoplayResult {
    long frames = 0;
    double simulatedSeconds = 0, wallSeconds = 0;
    long levelsPassed = 0, deaths = 0;
    float coins = 0;
    std::string failure;       ///< set when an invariant check failed
};

/// The computer's hands on a game the caller owns and has begun: each Frame() decides what a
/// player would press or tap now, does it, and runs one frame. Must not outlive the game.
class Autoplayer {
public:
    explicit Autoplayer(Game& game);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    void Frame();
    /// A finger is on the screen: the next Frame() lifts it. Another hand taking over now
    /// would press a finger that is already down.
    bool busy() const;
    long frames() const { return m_frames; }
    long levelsPassed() const { return m_levelsPassed; }
    long deaths() const { return m_deaths; }

private:
    class Hands;
    void Decide();
    Game& m_game;
    std::unique_ptr<Hands> m_hands;
    long m_frames = 0, m_levelsPassed = 0, m_deaths = 0;
    int m_startLevel = 0;
    bool m_startLevelKnown = false;
    bool m_wasDead = false;
    int64_t m_lastTap = -100;
};

/// A whole run on a game of its own, as one process of the game would play it.
AutoplayResult RunAutoplay(const AutoplayOptions& o);
/// One summary line: frames, simulated seconds, wall seconds, frames per wall second, levels
/// passed, deaths, coins.
std::string AutoplaySummary(const AutoplayResult& r);
