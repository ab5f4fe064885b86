// The computer plays: through the input a player has (taps and button presses) it answers the
// consent questions, follows the tutorial, starts runs, keeps the ball up, fires bonuses and takes
// second lives. Between runs it collects what a launch hands out (the welcome-back reward, the
// daily calendar and the second daily reward, the chests), watches a few videos for prizes,
// spends coins on the ball and saw upgrades and gems on the bonus upgrades and the shop's chests,
// unlocks and chooses balls, buys prestige levels, and resets for prestige when the points buy
// one and the levels given back are worth little (the last level is reached, or the level played
// has taken long).
//
// A whole autoplay is several launches of the game on one store, with time away between them
// told by the time service (a clock of its own that runs with the play and jumps over the time
// away), so the welcome-back reward, the double-income timer and the calendar come round.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Game;
class GameObject;
class HumanPlayer;
class Rigidbody2D;

struct AutoplayOptions {
    long frames = -1;          ///< stop after this many frames, over every launch (-1: no limit)
    long levels = 10;          ///< stop after this many levels passed (-1: no limit)
    /// Launches of the game (-1: as many as the frames and levels take).
    long sessions = -1;
    /// Play in one launch, seconds; it ends at the first moment after it with no run in play.
    double sessionSeconds = 1800;
    double awaySeconds = 20 * 3600;   ///< between two launches
    /// The time service's clock at the first launch, seconds since 1970 (2024-03-01 08:00 UTC).
    int64_t clockStart = 1709280000;
    /// Videos watched for prizes in one launch (second lives and the doubled welcome-back reward
    /// are not counted: those a player always takes).
    int videosPerLaunch = 8;
    std::string storePath;     ///< empty: memory only
    uint64_t seed = 1;
    /// Taps by reading the flight ahead; off, it taps by a rule of thumb whenever the ball falls
    /// in the lower field (it dies more, which is what a soak of the paths after a death wants).
    bool foresight = true;
    /// A player model ("novice", "casual", "skilled") keeps the ball up instead of the look-ahead:
    /// it sees only the screen, after its reaction delay (app/PlayerModel.h). Empty: the look-ahead.
    std::string player;
    /// Called every frame after the frame ran, in every launch (the soak's invariant checks);
    /// false stops.
    bool (*check)(Game&, std::string& why) = nullptr;
};

struct AutoplayResult {
    long frames = 0;
    double simulatedSeconds = 0, wallSeconds = 0;
    long levelsPassed = 0, deaths = 0;
    float coins = 0;
    std::string failure;       ///< set when an invariant check failed
    /// One entry per level passed: the level, and the frames, simulated seconds of play and
    /// deaths from first reaching it (or the start) to first reaching a higher one; the launch in
    /// which it was passed.
    struct Level { int level = 0; long frames = 0; double simulatedSeconds = 0; long deaths = 0; long session = 0; };
    std::vector<Level> levels;
    long upgradesBought = 0;
    long sessions = 0;             ///< launches played
    double awaySeconds = 0;        ///< time away between them, in all
    int bestLevel = 0;             ///< the highest level reached
    long framesToBest = 0;         ///< frames of play until it was first reached
    long sessionOfBest = 0;
    long videos = 0, prestigeResets = 0;
    int prestigeLevel = 0, ballsUnlocked = 0;
    long welcomeBacks = 0, dailyRewards = 0;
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
    /// The game was restarted (a new launch on the same store): no finger is down any more,
    /// and what a player does once a launch is to do again.
    void NewLaunch();
    /// A player model plays the runs (the menus, purchases and prestige stay the computer's).
    void SetRunPlayer(std::unique_ptr<HumanPlayer> player);
    /// Videos for prizes this player watches in one launch.
    void SetVideosPerLaunch(int videos) { m_videoBudget = videos; }
    /// A finger is on the screen (the next Frame() lifts it), or was lifted for the frame about to
    /// run. Another hand taking over now would press a finger that is already down.
    bool busy() const;
    /// On the main screen between runs with nothing pending: a player could close the game here
    /// without losing anything.
    bool idle();
    long frames() const { return m_frames; }
    long levelsPassed() const { return m_levelsPassed; }
    long deaths() const { return m_deaths; }
    long upgradesBought() const { return m_upgradesBought; }
    long videos() const { return m_videos; }
    long prestigeResets() const { return m_resets; }
    long welcomeBacks() const { return m_welcomeBacks; }
    long dailyRewards() const { return m_dailyRewards; }
    /// The highest level reached so far.
    int bestLevel() const { return m_bestLevel; }

private:
    class Hands;
    void Decide();
    /// The reward screens a launch or a prize opens; true when it pressed or waits for one.
    bool DecidePrizes();
    /// The menu panel, the prestige screen and the tutorial's lessons; true when it pressed, or
    /// waits for the menus to arrive.
    bool DecideMenus();
    /// The main screen's offers: the chests, the page visits and the gems video.
    bool MainScreenOffers();
    bool UpgradePage();
    bool ShopPage();
    bool BallsPage();
    bool PrestigeScreen();
    /// Buys the cheaper of the ball and saw upgrades while the balance allows; true when it pressed.
    bool BuyCheapest();
    /// A bonus upgrade the gems pay for, lightning first; true when it pressed.
    bool BuyBonusUpgrade();
    bool CanBuyBonusUpgrade();
    /// A video for a prize, within this launch's budget.
    bool Watch(const char* handler, const char* objectName = nullptr);
    /// Whether a prestige reset pays now.
    bool ResetPays();
    bool PrestigeAffordable();
    /// Whether a tap now sends the ball into a standing top bar or out of a saw's way.
    bool ShouldTap(GameObject& ball, Rigidbody2D& rb);
    Game& m_game;
    std::unique_ptr<Hands> m_hands;
    long m_frames = 0, m_levelsPassed = 0, m_deaths = 0, m_upgradesBought = 0;
    long m_videos = 0, m_resets = 0, m_welcomeBacks = 0, m_dailyRewards = 0;
    int m_bestLevel = 0;
    int m_startLevel = 0;
    bool m_startLevelKnown = false;
    bool m_wasDead = false;
    int64_t m_lastTap = -100;
    int m_aimless = 0;         // frames in flight without a way to a top bar
    bool m_foresight = true;
    std::unique_ptr<HumanPlayer> m_runPlayer;
    // The scene a run was started in (its menus' creation order): a launch does not end in it.
    static constexpr uint64_t kNoScene = UINT64_MAX;
    uint64_t m_runScene = kNoScene;
    // The level played, and when it was reached.
    int m_levelPlayed = 0;
    long m_levelReachedAt = 0;
    // Once a launch.
    int m_videoBudget = 8, m_videosThisLaunch = 0;
    int m_chestVideos = 0, m_gemVideos = 0, m_shopVideos = 0;
    bool m_ballsVisited = false, m_shopVisited = false, m_resetDue = false;
    bool m_sawReward = false, m_sawCalendar = false;
    long m_waitOnPageUntil = 0;   // a share or a page visit counts only if its page stays open
    long m_settleUntil = 0;
};

/// A whole autoplay on a game of its own: one launch after another on the same store, as the
/// options say.
AutoplayResult RunAutoplay(const AutoplayOptions& o);
/// One summary line: frames, simulated seconds, wall seconds, frames per wall second, levels
/// passed, deaths, coins; then one line per level passed with its frames and simulated time;
/// then the launches, the best level and how long it took, and a table of every level passed
/// with its frames, simulated time, deaths and launch.
std::string AutoplaySummary(const AutoplayResult& r);
