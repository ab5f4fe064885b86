// Long-run checks of a running game: the invariants every frame must keep, the memory a long run
// holds, and fingerprints of its state that two runs of the same input must share.
//
// The invariants, checked after a frame:
//  - every float in the store is finite;
//  - the balances ("coinsCount", "gemsCount", "prestigeCount", "prestigeCount0", the pending
//    "coinsReward" and the income "autoCount"), the stocks ("eclairCount", "frozenCount",
//    "forceCount") and the counters ("playCount", "Lose", "V4", "VB", "VG", "ballLevel",
//    "scieLevel", "videosVue"/"amisInvité" + n) are not negative;
//  - "GameLevel" is 1 to 60 and "prestigeLevel" 1 to 5 in the game scene; missing or 0 (a fresh
//    store) is allowed only in the start-up scenes before it;
//  - "Tuto" is 0 or 1; "timeLeft" is 0 to 86400 seconds;
//  - each of those keys has the type the game reads it with;
//  - the ball ("Player", active and simulated) is inside the field, |x| < 3 and |y| < 5.5;
//  - no force boost is left applied (BonusManager.isActiveForce) without a "BonusForce" sequence
//    running to undo it: the boosted "Dommage" would stay for good;
//  - the menu panel ("menuUpgrade") rests at -900 or 150 while the MenuManager runs no transition;
//  - at most one active object carries each single-instance component (the owners of the shared
//    class-level state, the scene's managers, the time components), and the game scene always has
//    its always-present ones (LevelManager, GameManager, BonusManager, MenuManager, X2Counter...);
//    SaveTime2 and TimeManager's shared instance is the live one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class Engine;
class Game;
class ProgressStore;

/// False, with `why` naming the frame and the first broken invariant, when one is broken.
/// Fits AutoplayOptions::check; this overload also counts the frame for SoakMemory().
bool SoakCheck(Game& game, std::string& why);
bool SoakCheck(Engine& engine, const ProgressStore& store, std::string& why);

/// The process's resident memory, sampled every `interval` frames of a soak.
class RssSampler {
public:
    struct Entry {
        long frames = 0;
        long rssKb = 0;    ///< resident now (VmRSS)
        long peakKb = 0;   ///< highest so far (VmHWM)
    };
    explicit RssSampler(long interval = 1'000'000) : m_interval(interval) {}
    /// One frame checked; every `interval` frames, a sample.
    void Frame();
    /// A sample now (the frame count it is taken at replaces one taken at the same count).
    void Sample();
    long frames() const { return m_frames; }
    const std::vector<Entry>& samples() const { return m_samples; }
    /// "soak memory  frames N  rss/peak MB every 1000000 frames: r/p r/p …  peak P MB": each
    /// sample's resident and highest resident memory so far, then the highest at the end.
    std::string Summary() const;

private:
    long m_interval;
    long m_frames = 0;
    std::vector<Entry> m_samples;
};
/// The one the soak's checks count their frames in.
RssSampler& SoakMemory();

/// Every key with its type and value bits, in key order: equal stores hash equal.
uint64_t StoreHash(const ProgressStore& store);

/// What two runs of the same input and seed must end with.
struct GameFingerprint {
    uint64_t physics = 0;   ///< PhysicsWorld::StateHash()
    uint64_t store = 0;     ///< StoreHash()
    bool operator==(const GameFingerprint&) const = default;
};
GameFingerprint Fingerprint(Game& game);
/// "physics 0x…, store 0x…", for failure messages.
std::string Describe(const GameFingerprint& f);
