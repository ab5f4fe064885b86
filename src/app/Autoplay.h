// The computer plays: through the input a player has (taps and button presses) it starts runs,
// keeps the ball up, fires bonuses, takes second lives and moves on after each level; it follows
// the tutorial's upgrade and prestige lessons, and between runs spends its coins on the cheapest
// of the ball and saw upgrades in the menu.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Game;
class GameObject;
class Rigidbody2D;

struct AutoplayOptions {
    long frames = -1;          ///< stop after this many frames (-1: no limit)
    long levels = 10;          ///< stop after this many levels passed (-1: no limit)
    std::string storePath;     ///< empty: memory only
    uint64_t seed = 1;
    /// Taps by reading the flight ahead; off, it taps by a rule of thumb whenever the ball falls
    /// in the lower field (it dies more, which is what a soak of the paths after a death wants).
    bool foresight = true;
    /// Called every frame after the frame ran (the soak's invariant checks); false stops.
    bool (*check)(Game&, std::string& why) = nullptr;
};

struct AutoplayResult {
    long frames = 0;
    double simulatedSeconds = 0, wallSeconds = 0;
    long levelsPassed = 0, deaths = 0;
    float coins = 0;
    std::string failure;       ///< set when an invariant check failed
    /// One entry per level passed: the level, and the frames and simulated seconds from first
    /// reaching it (or the start) to first reaching a higher one.
    struct Level { int level = 0; long frames = 0; double simulatedSeconds = 0; };
    std::vector<Level> levels;
    long upgradesBought = 0;
};

/// The computer's hands on a game the caller owns and has begun: each Frame() decides what a
/// player would press or tap now, does it, and runs one frame. Must not outlive the game.
class Autoplayer {
public:
    explicit Autoplayer(Game& game, bool foresight = true);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    void Frame();
    /// A finger is on the screen (the next Frame() lifts it), or was lifted for the frame about to
    /// run. Another hand taking over now would press a finger that is already down.
    bool busy() const;
    long frames() const { return m_frames; }
    long levelsPassed() const { return m_levelsPassed; }
    long deaths() const { return m_deaths; }
    long upgradesBought() const { return m_upgradesBought; }
    /// The highest level reached so far.
    int bestLevel() const { return m_bestLevel; }

private:
    class Hands;
    void Decide();
    /// The menu panel, the prestige screen and the tutorial's lessons; true when it pressed, or
    /// waits for the menus to arrive.
    bool DecideMenus();
    /// Buys the cheaper of the ball and saw upgrades while the balance allows; true when it pressed.
    bool BuyCheapest();
    /// Whether a tap now sends the ball into a standing top bar or out of a saw's way.
    bool ShouldTap(GameObject& ball, Rigidbody2D& rb);
    Game& m_game;
    std::unique_ptr<Hands> m_hands;
    long m_frames = 0, m_levelsPassed = 0, m_deaths = 0, m_upgradesBought = 0;
    int m_bestLevel = 0;
    int m_startLevel = 0;
    bool m_startLevelKnown = false;
    bool m_wasDead = false;
    int64_t m_lastTap = -100;
    int m_aimless = 0;         // frames in flight without a way to a top bar
    bool m_foresight = true;
};

/// A whole run on a game of its own, as one process of the game would play it.
AutoplayResult RunAutoplay(const AutoplayOptions& o);
/// One summary line: frames, simulated seconds, wall seconds, frames per wall second, levels
/// passed, deaths, coins; then one line per level passed with its frames and simulated time.
std::string AutoplaySummary(const AutoplayResult& r);
