// Long-run checks of a running game: the invariants every frame must keep, and fingerprints
// of its state that two runs of the same input must share.
//
// The invariants, checked after a frame:
//  - every float in the store is finite;
//  - the stocks "eclairCount", "frozenCount", "forceCount" and "gemsCount" are not negative;
//  - "GameLevel" is 1 to 60 in the game scene; 0 (a fresh store) is allowed only in the
//    start-up scenes before it, which are the only ones the game shows before its first run;
//  - the ball ("Player", active and simulated) is inside the field, |x| < 3 and |y| < 5.5;
//  - at most one active object carries each single-instance component (LevelManager,
//    GameManager, BonusManager, Inisialisation, BarreHealth, LevelFill).
#pragma once
#include <cstdint>
#include <string>

class Engine;
class Game;
class ProgressStore;

/// False, with `why` naming the frame and the first broken invariant, when one is broken.
/// Fits AutoplayOptions::check.
bool SoakCheck(Game& game, std::string& why);
bool SoakCheck(Engine& engine, const ProgressStore& store, std::string& why);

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
