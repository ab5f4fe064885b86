/*
 * Guards the table through which process-wide state is reset between runs of the game's code. One
 * test pins the table's names, order and sample addresses; the other overwrites everything through
 * it, resets, and reads it all back. The second sees only what the table lists, so it depends on
 * the first for completeness.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/SharedState.h"

namespace {
// Writes a value that differs from every process-start value into each member of the table.
void Scribble() {
    // Static, so the address stored in the reference members stays valid after the function
    // returns.
    static int somewhere = 0;
    for (const SharedStatic& s : SharedStatics()) {
        switch (s.kind) {
        // Each cast trusts the entry's kind to match the variable's real type; a wrong kind would
        // write through the wrong pointer type.
        case SharedStatic::Kind::Int: *static_cast<int*>(s.address) = 7; break;
        case SharedStatic::Kind::Float: *static_cast<float*>(s.address) = -3.5f; break;
        case SharedStatic::Kind::Bool: *static_cast<bool*>(s.address) = true; break;
        case SharedStatic::Kind::Reference: *static_cast<void**>(s.address) = &somewhere; break;
        }
    }
}
}  // namespace

TEST(SharedState, TheTableNamesEveryMemberOfTheBlocksOnce) {
    std::vector<std::string> names;
    for (const SharedStatic& s : SharedStatics()) names.push_back(s.name);
    const std::vector<std::string> expected = {
        "LevelCounter.level", "BarreHealth.maxHealth", "BarreHealth.healthG", "BarreHealth.healthB",
        "BarreHealth.healthD", "PlayerController.dommage", "PlayerController.secondLife", "GameManager.lose",
        "LevelFill.nbrMulti", "BonusManager.bonusEclair", "BonusManager.bonusFrozen", "BonusManager.bonusForce",
        "BonusManager.isActive", "BonusManager.isActiveForce", "BonusManager.timeUpFrozen", "BonusManager.timeUpForce",
        "BonusManager.frozenTime", "BonusManager.force", "PlayCounter.playCount", "V4Counter.V4Count",
        "VBCounter.VBCount", "VGCounter.VGCount", "SaveTime2.sharedInstance", "SaveTime2.timeServiceMissing",
        "TimeManager.sharedInstance", "PL_RandomMovement.duped", "AdsMenu.contestShown",
    };
    // Comparing whole vectors checks the order too, so a missing, repeated or moved entry fails.
    EXPECT_EQ(names, expected);
    // The addresses are the blocks' own members, which the components read.
    EXPECT_EQ(SharedStatics()[3].address, &BarreHealthState::healthB);
    // Positions count from 0: entry 22 is SaveTime2.sharedInstance in the list above, so inserting
    // a member earlier shifts these indices.
    EXPECT_EQ(SharedStatics()[22].address, &SaveTime2State::sharedInstance);
}

TEST(SharedState, ResetPutsEveryMemberBackToItsProcessStartValue) {
    Scribble();
    // Proves that the scribbling reached the real variable; otherwise the checks after the reset
    // could pass on values that never changed.
    ASSERT_EQ(BarreHealthState::maxHealth, -3.5f);
    ResetSharedState();
    // A fresh process: the full bar health is 100, everything else is 0, false or empty.
    for (const SharedStatic& s : SharedStatics()) {
        switch (s.kind) {
        case SharedStatic::Kind::Int: EXPECT_EQ(*static_cast<int*>(s.address), 0) << s.name; break;
        case SharedStatic::Kind::Float:
            EXPECT_EQ(*static_cast<float*>(s.address), s.name == "BarreHealth.maxHealth" ? 100.f : 0.f) << s.name;
            break;
        case SharedStatic::Kind::Bool: EXPECT_FALSE(*static_cast<bool*>(s.address)) << s.name; break;
        case SharedStatic::Kind::Reference: EXPECT_EQ(*static_cast<void**>(s.address), nullptr) << s.name; break;
        }
    }
}
