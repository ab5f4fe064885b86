// The class-level state the game-scene components share during play. Each block is the
// static part of one component class (the class derives from it, so `LevelCounter::level`
// reads as the members are named). They live for the process; a scene load leaves them alone.
//
// One table below declares every member once: its block, type, name and process-start value.
// The blocks, ResetSharedState() and the console's name table (SharedStatics()) are all made
// from it, so a member cannot be added without its reset. Add a member as a row of its block;
// add a block as a ZORBLET_STATE_<Class> list and a row of ZORBLET_SHARED_BLOCKS.
#pragma once
#include <string>
#include <vector>

class SaveTime2;
class TimeManager;

// X(type, name, process-start value)
#define ZORBLET_STATE_LevelCounter(X) X(int, level, 0)
#define ZORBLET_STATE_BarreHealth(X) \
    X(float, maxHealth, 100)         \
    X(float, healthG, 0)             \
    X(float, healthB, 0)             \
    X(float, healthD, 0)
#define ZORBLET_STATE_PlayerController(X) \
    X(float, dommage, 0)                  \
    X(bool, secondLife, false)
#define ZORBLET_STATE_GameManager(X) X(bool, lose, false)
#define ZORBLET_STATE_LevelFill(X) X(float, nbrMulti, 0)
#define ZORBLET_STATE_BonusManager(X) \
    X(bool, bonusEclair, false)       \
    X(bool, bonusFrozen, false)       \
    X(bool, bonusForce, false)        \
    X(bool, isActive, false)          \
    X(bool, isActiveForce, false)     \
    X(bool, timeUpFrozen, false)      \
    X(bool, timeUpForce, false)       \
    X(float, frozenTime, 0)           \
    X(float, force, 0)
#define ZORBLET_STATE_PlayCounter(X) X(int, playCount, 0)
#define ZORBLET_STATE_V4Counter(X) X(int, V4Count, 0)
#define ZORBLET_STATE_VBCounter(X) X(int, VBCount, 0)
#define ZORBLET_STATE_VGCounter(X) X(int, VGCount, 0)
#define ZORBLET_STATE_SaveTime2(X)       \
    X(SaveTime2*, sharedInstance, nullptr) \
    X(bool, timeServiceMissing, false)
#define ZORBLET_STATE_TimeManager(X) X(TimeManager*, sharedInstance, nullptr)
#define ZORBLET_STATE_PL_RandomMovement(X) X(bool, duped, false)
#define ZORBLET_STATE_AdsMenu(X) X(bool, contestShown, false)

// B(Class): every block, in the order the console lists them.
#define ZORBLET_SHARED_BLOCKS(B) \
    B(LevelCounter)              \
    B(BarreHealth)               \
    B(PlayerController)          \
    B(GameManager)               \
    B(LevelFill)                 \
    B(BonusManager)              \
    B(PlayCounter)               \
    B(V4Counter)                 \
    B(VBCounter)                 \
    B(VGCounter)                 \
    B(SaveTime2)                 \
    B(TimeManager)               \
    B(PL_RandomMovement)         \
    B(AdsMenu)

#define ZORBLET_DECLARE_MEMBER(type, name, initial) static inline type name = initial;
#define ZORBLET_DECLARE_BLOCK(Class) \
    struct Class##State {            \
        ZORBLET_STATE_##Class(ZORBLET_DECLARE_MEMBER)  \
    };
ZORBLET_SHARED_BLOCKS(ZORBLET_DECLARE_BLOCK)
#undef ZORBLET_DECLARE_BLOCK
#undef ZORBLET_DECLARE_MEMBER

/// Puts every member above back to its process-start value (tests, a simulated restart).
void ResetSharedState();

/// One member of the table, for readers that name them (the console): "BarreHealth.healthB".
struct SharedStatic {
    enum class Kind { Int, Float, Bool, Reference };
    std::string name;
    Kind kind;
    void* address;   ///< an int, float, bool or pointer, as `kind` says
};
/// Every member, in table order.
const std::vector<SharedStatic>& SharedStatics();
