/*
 * Each button handler changes the shared level in memory or the progress store, and a level step
 * updates memory first and then writes the result to the store.
 */
#include "play/PlayerPrefsManager.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "core/SceneCalls.h"

const ClassInfo& PlayerPrefsManager::Info() const {
    static const ClassInfo info{"PlayerPrefsManager", 0, {},
                                {Method("LevelUp", &PlayerPrefsManager::LevelUp),
                                 Method("LevelDown", &PlayerPrefsManager::LevelDown),
                                 Method("Reset", &PlayerPrefsManager::Reset)}};
    return info;
}

void PlayerPrefsManager::LevelUp() {
    // The step starts from the level in memory, not from the stored one: 7 in memory gives 8 in
    // both places.
    LevelCounterState::level = SceneCalls::AddSaturated(LevelCounterState::level, 1);
    store().WriteInt("GameLevel", LevelCounterState::level);
}

void PlayerPrefsManager::LevelDown() {
    // May reach 0 or below: the next level counter raises it to 1.
    LevelCounterState::level = SceneCalls::AddSaturated(LevelCounterState::level, -1);
    store().WriteInt("GameLevel", LevelCounterState::level);
}

void PlayerPrefsManager::Reset() { store().EraseAll(); }
