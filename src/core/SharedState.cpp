#include "core/SharedState.h"

void ResetSharedState() {
    LevelCounterState::level = 0;
    BarreHealthState::maxHealth = 100;
    BarreHealthState::healthG = BarreHealthState::healthB = BarreHealthState::healthD = 0;
    PlayerControllerState::dommage = 0;
    PlayerControllerState::secondLife = false;
    GameManagerState::lose = false;
    LevelFillState::nbrMulti = 0;
    BonusManagerState::bonusEclair = BonusManagerState::bonusFrozen = BonusManagerState::bonusForce = false;
    BonusManagerState::isActive = BonusManagerState::isActiveForce = false;
    BonusManagerState::timeUpFrozen = BonusManagerState::timeUpForce = false;
    BonusManagerState::frozenTime = BonusManagerState::force = 0;
    PlayCounterState::playCount = 0;
    V4CounterState::V4Count = VBCounterState::VBCount = VGCounterState::VGCount = 0;
    SaveTime2State::sharedInstance = nullptr;
    TimeManagerState::sharedInstance = nullptr;
}
