#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <vector>
#include "automation/PlayerModel.h"
#include "automation/PlayersBench.h"

namespace {
constexpr double kFrame = 1.0 / 60;

// The ball near the top of its bounce in the middle of the field, both top bars standing, swipes
// offered: a moment that calls for a throw.
FieldObservation Calling(int frame) {
    FieldObservation o;
    o.time = frame * kFrame;
    o.ballInPlay = true;
    o.ball = {0, 0.5f};
    o.velocity = {0, 0};
    o.swipes = true;
    o.throwSpeed = 20;
    o.bottom = {true, -2.575f, 2.575f, -3.2f, 1};
    o.topLeft = {true, -2.5f, -0.4f, 3.0f, 1};
    o.topRight = {true, 0.4f, 2.5f, 3.0f, 1};
    return o;
}

// The ball held before the run: nothing to do.
FieldObservation Quiet(int frame) {
    FieldObservation o = Calling(frame);
    o.ballInPlay = false;
    return o;
}

struct Acted { int frame; PlayerAction action; };

std::vector<Acted> Play(HumanPlayer& p, const std::function<FieldObservation(int)>& screen, int frames) {
    std::vector<Acted> out;
    for (int f = 0; f < frames; ++f)
        if (auto a = p.See(screen(f))) out.push_back({f, *a});
    return out;
}

const PlayerProfile kProfiles[] = {PlayerProfile::Novice(), PlayerProfile::Casual(), PlayerProfile::Skilled()};
}  // namespace

// The player is handed one frame at a time; what it does at a frame can only come from frames it
// has been shown at least a reaction delay before.
TEST(PlayerModel, ItActsOnAFrameOnlyAReactionDelayAfterItWasShown) {
    for (const PlayerProfile& profile : kProfiles)
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            HumanPlayer p(profile, seed);
            constexpr int kCalled = 60;   // the moment calling for a throw appears
            auto acted = Play(p, [](int f) { return f < kCalled ? Quiet(f) : Calling(f); }, 240);
            ASSERT_FALSE(acted.empty()) << profile.name << " seed " << seed;
            double waited = (acted.front().frame - kCalled) * kFrame;
            EXPECT_GE(waited, profile.reactionMin - profile.jitter - 1e-6) << profile.name << " seed " << seed;
            EXPECT_LE(waited, profile.reactionMax + profile.jitter + 2 * kFrame) << profile.name << " seed " << seed;
        }
}

// Two screens alike up to a moment and different after it: until the player could have seen the
// difference, it does exactly the same on both.
TEST(PlayerModel, WhatComesLaterChangesNothingBeforeItIsSeen) {
    for (const PlayerProfile& profile : kProfiles) {
        constexpr int kSplit = 150;
        auto same = [](int f) { return Calling(f); };
        auto other = [](int f) {
            FieldObservation o = Calling(f);
            if (f >= kSplit) o.ball = {1.5f, -1.5f}, o.velocity = {3, -4};
            return o;
        };
        HumanPlayer a(profile, 7), b(profile, 7);
        auto seenA = Play(a, same, 400), seenB = Play(b, other, 400);
        const int blind = kSplit + int(std::floor((profile.reactionMin - profile.jitter) * 60));
        size_t i = 0;
        for (; i < seenA.size() && i < seenB.size() && seenA[i].frame <= blind; ++i) {
            EXPECT_EQ(seenA[i].frame, seenB[i].frame) << profile.name;
            EXPECT_EQ(seenA[i].action.kind, seenB[i].action.kind) << profile.name;
            EXPECT_EQ(seenA[i].action.to.x, seenB[i].action.to.x) << profile.name;
            EXPECT_EQ(seenA[i].action.to.y, seenB[i].action.to.y) << profile.name;
        }
        ASSERT_GT(i, 3u) << profile.name << ": too few actions before the split to compare";
        // And the difference is acted on once seen: the screens do lead to different play.
        bool differ = seenA.size() != seenB.size();
        for (size_t k = 0; k < seenA.size() && k < seenB.size() && !differ; ++k)
            differ = seenA[k].frame != seenB[k].frame || seenA[k].action.to.x != seenB[k].action.to.x;
        EXPECT_TRUE(differ) << profile.name;
    }
}

TEST(PlayerModel, AtMostFourActionsInAnySecond) {
    for (const PlayerProfile& profile : kProfiles) {
        HumanPlayer p(profile, 3);
        auto acted = Play(p, Calling, 60 * 20);
        ASSERT_GT(acted.size(), 10u) << profile.name;
        for (size_t i = 0; i + 4 < acted.size(); ++i)
            EXPECT_GE(acted[i + 4].frame - acted[i].frame, 60) << profile.name << " at frame " << acted[i].frame;
    }
}

// The same moment seen by players of one skill: their throws at the only bar left spread by no
// more than the profile's aim noise either side (and the 5° the aim itself is chosen to), and
// their lengths by a quarter of the usual swipe.
TEST(PlayerModel, ThrowsAreAimedWithinTheProfilesNoise) {
    for (const PlayerProfile& profile : kProfiles) {
        float low = 1e9f, high = -1e9f, shortest = 1e9f, longest = 0;
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            HumanPlayer p(profile, seed);
            auto screen = [](int f) {
                FieldObservation o = Calling(f);
                o.topLeft.standing = false;
                o.throwSpeed = 20;
                return o;
            };
            auto acted = Play(p, screen, 60);
            ASSERT_FALSE(acted.empty());
            const PlayerAction& a = acted.front().action;
            ASSERT_EQ(a.kind, PlayerAction::Swipe);
            Vector2 swipe = a.to - a.from;
            float angle = std::atan2(swipe.y, swipe.x) * 180 / 3.14159265f;
            low = std::min(low, angle), high = std::max(high, angle);
            shortest = std::min(shortest, swipe.Length());
            longest = std::max(longest, swipe.Length());
        }
        EXPECT_LE(high - low, 2 * profile.angleNoiseDegrees + 5 + 0.5f) << profile.name;
        EXPECT_GT(high - low, profile.angleNoiseDegrees) << profile.name << ": no noise at all";
        EXPECT_GE(shortest, HumanPlayer::kSwipeLength * 0.75f - 1e-3f) << profile.name;
        EXPECT_LE(longest, HumanPlayer::kSwipeLength * 1.25f + 1e-3f) << profile.name;
        EXPECT_GT(longest - shortest, HumanPlayer::kSwipeLength * 0.25f) << profile.name;
    }
}

TEST(PlayersBench, LevelListsAreLevelsFromOneToSixty) {
    EXPECT_EQ(ParseLevelList("5,10,20,30,45,60"), (std::vector<int>{5, 10, 20, 30, 45, 60}));
    EXPECT_EQ(ParseLevelList("1"), (std::vector<int>{1}));
    for (const char* bad : {"", "0", "61", "5,,10", "5,", "-5", "5;10", "x"}) EXPECT_FALSE(ParseLevelList(bad)) << bad;
}

// A run of the skill measure plays the level's own field with the damage that breaks a bar in
// eight contacts; a ball left alone at level 5 never reaches the top bar.
TEST(PlayersBench, ARunPlaysTheLevelWithEightContactsABarAndNoInputWinsNothing) {
    PlayerRunResult r = PlayPlayerRun(5, std::nullopt, 11, 40);
    ASSERT_TRUE(r.started);
    EXPECT_FLOAT_EQ(r.damage, 100 * 1.5f * 1.5f * 1.5f * 1.5f / kContactsPerBar);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.actions, 0);
}
