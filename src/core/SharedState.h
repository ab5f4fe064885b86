// The class-level state the game-scene components share during play. Each block is the
// static part of one component class (the class derives from it, so `LevelCounter::level`
// reads as the members are named). They live for the process; a scene load leaves them alone.
#pragma once

class SaveTime2;
class TimeManager;

struct LevelCounterState { static inline int level = 0; };

struct BarreHealthState {
    static inline float maxHealth = 100;
    static inline float healthG = 0;
    static inline float healthB = 0;
    static inline float healthD = 0;
};

struct PlayerControllerState {
    static inline float dommage = 0;
    static inline bool secondLife = false;
};

struct GameManagerState { static inline bool lose = false; };

struct LevelFillState { static inline float nbrMulti = 0; };

struct BonusManagerState {
    static inline bool bonusEclair = false;
    static inline bool bonusFrozen = false;
    static inline bool bonusForce = false;
    static inline bool isActive = false;
    static inline bool isActiveForce = false;
    static inline bool timeUpFrozen = false;
    static inline bool timeUpForce = false;
    static inline float frozenTime = 0;
    static inline float force = 0;
};

struct PlayCounterState { static inline int playCount = 0; };
struct V4CounterState { static inline int V4Count = 0; };
struct VBCounterState { static inline int VBCount = 0; };
struct VGCounterState { static inline int VGCount = 0; };

struct SaveTime2State { static inline SaveTime2* sharedInstance = nullptr; };
struct TimeManagerState { static inline TimeManager* sharedInstance = nullptr; };

/// Puts every member above back to its process-start value (tests, a simulated restart).
void ResetSharedState();
