/*
 * Runs the bench's ball field without a window and checks its physics, game rules, HUD and printed
 * summary. The tests either let a long run play and recompute the state from the contact counts,
 * or place the ball by hand and step the physics once or twice. HUD tests compare label texts,
 * versions and gauge fills with that state. The last ones require the simulation to come out bit
 * for bit the same whichever HUD or text work is chosen, so those settings can be compared for
 * speed alone.
 */
#include "automation/ReferenceBench.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Ui.h"

namespace {
using Ref = ReferenceBench;
constexpr long kShortRun = 3000;   // 50 s of play

Rigidbody2D& BallBody(Ref& b) { return *b.ball().GetComponent<Rigidbody2D>(); }

/// Puts the ball at rest at `p`; the next physics step takes it there.
void PlaceBall(Ref& b, Vector2 p) {
    // Moving the ball is not enough: speed or a push left over from an earlier contact would carry
    // it away from the spot in the very step under test.
    b.ball().SetPosition({p.x, p.y, 0});
    BallBody(b).Rest();
    BallBody(b).ClearPendingForces();
}

/// Runs frames until one more physics step has run (at most one step falls in a 1/60 s frame).
void RunOneStep(Ref& b) {
    // A frame is shorter than a step, 1/60 s against 0.02 s, so some frames run no step and a
    // fixed frame count would not do.
    int before = b.engine().physicsSteps();
    while (b.engine().physicsSteps() == before) b.Frames(1);
}

/// "x3", "LEVEL 2" (built by appending: g++ 12 misreads "x" + std::to_string at -O3).
std::string Prefixed(const char* prefix, int64_t v) {
    std::string s = prefix;
    s += std::to_string(v);
    return s;
}

// Walls and the top zone push the ball too but are left out, since coins, levels and resets depend
// on bar contacts alone.
int64_t BarContacts(const Ref::Contacts& c) {
    return c.perBox[Ref::kBottomBar] + c.perBox[Ref::kTopLeftBar] + c.perBox[Ref::kTopRightBar];
}
}  // namespace

TEST(ReferenceBench, ShortRunBouncesOnTheBarAndWallsAndLosesBallsToTheSaws) {
    Ref b(Ref::HudMode::Normal);
    b.Frames(kShortRun);
    const auto& c = b.contacts();
    const auto& s = b.state();

    // 3000 frames at 60 a second are 50 s, and 50 / 0.02 = 2500.
    EXPECT_EQ(b.engine().physicsSteps(), 2500) << "five 0.02 s steps per six frames";
    EXPECT_GT(c.perBox[Ref::kBottomBar], 10);
    EXPECT_GT(c.perBox[Ref::kLeftWall] + c.perBox[Ref::kRightWall], 0);
    EXPECT_GT(c.saws, 0);
    EXPECT_EQ(c.all, c.rules + c.kills + c.overruled) << "every contact of the ball is a push or a kill";

    // The game state is exactly what those contacts add up to.
    EXPECT_EQ(s.hits, c.rules);
    EXPECT_EQ(s.barContacts, BarContacts(c));
    // Each bar loses 20 of its 100 per contact: every fifth contact on a bar resets it.
    EXPECT_EQ(s.barResets, c.perBox[Ref::kBottomBar] / 5 + c.perBox[Ref::kTopLeftBar] / 5 + c.perBox[Ref::kTopRightBar] / 5);
    // Without a reset in the run, the checks on resets, shields and coins would hold for a rule
    // that never fires.
    EXPECT_GT(s.barResets, 0);
    // Runs through 1, 2, 3 and round again: after 4 resets it is 1 + 1 = 2.
    EXPECT_EQ(s.shields, 1 + int(s.barResets % 3));
    // Ten contacts on one bar reset it twice, giving 1500 + 50 + 200 = 1750.
    EXPECT_EQ(s.coins, 1500 + 5 * s.barContacts + 100 * s.barResets);
    // Whole division: contact 24 is still level 1 and contact 25 makes it 2.
    EXPECT_EQ(s.level, 1 + s.barContacts / 25);
    // Lives go 3, 2, 1 and back to 3 on the third kill, which is also when a gem is added.
    EXPECT_EQ(s.lives, 3 - int(c.kills % 3));
    EXPECT_EQ(s.gems, 12 + c.kills / 3);
    // The frame time is a float: 50 s of it are 50 s to about a millionth.
    EXPECT_NEAR(s.jackpot, 2450000 + 1234 * 50.0, 0.01);
    EXPECT_NEAR(s.bank, 980 + 3 * 50.0, 1e-4);

    Vector2 p = b.ballPosition();
    // 2.65 and -3.85 are the inner faces of the side walls and the bottom bar, so the ball's
    // centre must stay within them.
    EXPECT_LT(std::abs(p.x), 2.65f);
    EXPECT_GT(p.y, -3.85f);
    EXPECT_LE(b.ballSpeed(), Ref::kMaxSpeed + 1e-3f);
}

// The first step finds the contact and leaves a push pending; the second turns it into speed. The
// ball's radius is 0.25, so a centre 0.24 from a face overlaps it by 0.01.
TEST(ReferenceBench, EachRuleBoxClearsTheBallAndPushesItOnceThroughTheNextStep) {
    struct Case { Ref::BoxIndex box; Vector2 touching; Vector2 force; float torque; };
    // Ball centres overlapping each box by 0.01, away from the saws.
    const Case cases[] = {
        {Ref::kBottomBar, {0, -3.85f + 0.24f}, {-100, 350}, 20},
        {Ref::kRightWall, {2.65f - 0.24f, -3.0f}, {-100, 150}, 20},
        {Ref::kLeftWall, {-2.65f + 0.24f, -3.0f}, {175, 175}, -20},
        {Ref::kTopLeftBar, {-1.6f, 3.85f - 0.24f}, {60, -150}, -20},
        {Ref::kTopRightBar, {1.6f, 3.85f - 0.24f}, {-60, -150}, -20},
        {Ref::kTopZone, {0, 4.15f - 0.24f}, {25, -150}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(Ref::kBoxes[k.box].name);
        // A fresh bench for each box, because the contact counts and the score are totals since
        // its start.
        Ref b(Ref::HudMode::Off);
        PlaceBall(b, k.touching);
        RunOneStep(b);
        ASSERT_EQ(b.contacts().perBox[k.box], 1);
        EXPECT_EQ(b.contacts().rules, 1);
        EXPECT_EQ(b.state().hits, 1);
        EXPECT_EQ(b.state().score, 10);

        // One step of force on a 1 kg ball from rest, then the frame's limits.
        RunOneStep(b);
        // For the bottom bar: (-100, 350) * 0.02 = (-2, 7), and gravity takes 0.196 off y, leaving
        // about (-2, 6.80).
        Vector2 want = k.force * 0.02f + Vector2{0, -9.81f * 0.02f};
        // Scales both parts together, so the limit shortens the velocity without turning it.
        if (want.Length() > Ref::kMaxSpeed) want = want * (Ref::kMaxSpeed / want.Length());
        // 0.03125 is the moment of inertia of a 1 kg disc of radius 0.25, half of 0.25 squared.
        // Torque 20 gives 20 / 0.03125 * 0.02 = 12.8 radians a second, about 733 degrees, before
        // the limit.
        float spin = k.torque / 0.03125f * 0.02f * kRadToDeg;
        if (spin > Ref::kMaxSpin) spin = Ref::kMaxSpin;
        Vector2 v = BallBody(b).velocity();
        EXPECT_NEAR(v.x, want.x, 1e-3f);
        EXPECT_NEAR(v.y, want.y, 1e-3f);
        EXPECT_NEAR(BallBody(b).angularVelocity(), spin, 0.5f);
        EXPECT_EQ(BallBody(b).pendingForce(), Vector2{}) << "the push lasts one step";
    }
}

TEST(ReferenceBench, SawsAndTheBottomZoneSendTheBallBackToItsStartAtRestEvenWhenItTouchesAPushToo) {
    std::vector<std::string> killers{"BottomZone"};
    for (int i = 1; i <= 6; ++i) killers.push_back(Prefixed("Saw", i));
    for (const std::string& name : killers) {
        for (bool alsoPush : {false, true}) {
            SCOPED_TRACE(name + (alsoPush ? " and the box beside it" : " alone"));
            Ref b(Ref::HudMode::Normal);
            // The counts checked below start at zero with the bench, so these frames must pass
            // without a contact.
            b.Frames(30);
            GameObject* killer = b.engine().registry().FindActive(name);
            ASSERT_NE(killer, nullptr);
            // Saws reach into the walls and BottomZone meets BottomBar: overlap the killer on
            // its inner side alone, or right where it meets the box beside it.
            Vector2 at = killer->position().xy();
            // With radius 0.25, a ball at x 2.45 reaches 2.70 and touches the wall at 2.65, while
            // at 2.2 it ends at 2.45 and meets the saw alone. The sign of x keeps it on the saw's
            // own side.
            if (name == "BottomZone") at.y = alsoPush ? -4.15f : -4.6f;
            else at.x = (at.x > 0 ? 1 : -1) * (alsoPush ? 2.45f : 2.2f);
            PlaceBall(b, at);
            RunOneStep(b);

            const auto& c = b.contacts();
            ASSERT_EQ(c.kills, 1);
            EXPECT_EQ(c.all, alsoPush ? 2 : 1);
            // The push beside a kill may be counted as a rule or as overruled; either is accepted
            // as long as it is counted once.
            EXPECT_EQ(c.rules + c.overruled, alsoPush ? 1 : 0);
            EXPECT_EQ(b.ballPosition(), Ref::kBallStart);
            EXPECT_EQ(BallBody(b).velocity(), Vector2{});
            EXPECT_EQ(BallBody(b).pendingForce(), Vector2{});
            EXPECT_EQ(BallBody(b).pendingTorque(), 0.f);
            EXPECT_EQ(b.state().lives, 2);
            // Zero even with a push in the same step, which would otherwise be worth 10.
            EXPECT_EQ(b.state().score, 0);
            // Nothing pushes it any more: it falls straight down from the start.
            RunOneStep(b);
            // Exactly 0, not nearly: any leftover sideways push would show here.
            EXPECT_EQ(b.ballPosition().x, 0.f);
            EXPECT_LT(b.ballPosition().y, Ref::kBallStart.y);
        }
    }
}

TEST(ReferenceBench, ThirdKillGivesTheLivesBackAndAGem) {
    Ref b(Ref::HudMode::Off);
    for (int kill = 1; kill <= 3; ++kill) {
        PlaceBall(b, Ref::kBoxes[Ref::kBottomZone].centre);
        RunOneStep(b);
        // This step runs with the ball back at its start, so it has left the zone before it is
        // placed there again.
        RunOneStep(b);
    }
    EXPECT_EQ(b.contacts().kills, 3);
    EXPECT_EQ(b.state().lives, 3);
    EXPECT_EQ(b.state().gems, 13);
}

// Decimals are cut, not rounded: 12345 gives 12.34K, and 999999 stays 999.99K where rounding would
// make it 1000.00K. Below 1000 there are no decimals, and above B there is no further unit. The
// huge value is capped at 9e18, which still fits a signed 64-bit integer.
TEST(ReferenceBench, WritesBalancesWithTwoTruncatedDecimalsAndAUnit) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {980.05, "980"},
        {999.99, "999"},
        {1000, "1.00K"},
        {1500, "1.50K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1000000, "1.00M"},
        {2450000, "2.45M"},
        {2450020.57, "2.45M"},
        {999999999, "999.99M"},
        {1000000000, "1.00B"},
        {1234567890123, "1234.56B"},
        {-1500, "-1.50K"},
        {1e300, "9000000000.00B"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ref::Balance(c.value), c.text) << "value " << c.value;
}

// 0.29 * 100 comes out just under 29 in a double, so plainly cutting it would show 28. A time
// below zero shows as zero.
TEST(ReferenceBench, WritesTheTimerAsMinutesSecondsAndHundredths) {
    struct Case { double seconds; const char* text; };
    const Case cases[] = {
        {120, "02:00:00"},
        {119.99, "01:59:99"},
        {90.5, "01:30:50"},
        {61.25, "01:01:25"},
        {0.29, "00:00:29"},
        {0, "00:00:00"},
        {-3, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ref::Timer(c.seconds), c.text) << "seconds " << c.seconds;
}

// One frame has already passed, so the timer is 120 - 1/60 = 119.983, shown as 01:59:98. The bank
// and the jackpot have grown too, but by less than their formats show.
TEST(ReferenceBench, HudShowsTheStartingStateInItsFormats) {
    Ref b(Ref::HudMode::Normal);
    b.Frames(1);
    const char* want[Ref::kLabelCount] = {"1.50K", "12", "0", "0", "980", "2.45M",
                                          "0", "01:59:98", "x3", "x1", "x1", "LEVEL 1"};
    for (int i = 0; i < Ref::kLabelCount; ++i) EXPECT_EQ(b.label(i).text(), want[i]) << Ref::kLabelNames[size_t(i)];
    for (int i = 0; i < Ref::kGaugeCount; ++i) EXPECT_FLOAT_EQ(b.gauge(i).fillAmount(), i < 3 ? 1.f : 0.f);
}

TEST(ReferenceBench, HudFollowsTheStateThroughARun) {
    Ref b(Ref::HudMode::Normal);
    b.Frames(kShortRun);
    const auto& s = b.state();
    EXPECT_EQ(b.label(0).text(), Ref::Balance(double(s.coins)));
    EXPECT_EQ(b.label(1).text(), Ref::Balance(double(s.gems)));
    EXPECT_EQ(b.label(4).text(), Ref::Balance(s.bank));
    EXPECT_EQ(b.label(5).text(), Ref::Balance(s.jackpot));
    EXPECT_EQ(b.label(6).text(), Ref::Balance(double(s.hits)));
    EXPECT_EQ(b.label(7).text(), Ref::Timer(s.timer));
    EXPECT_EQ(b.label(8).text(), Prefixed("x", s.lives));
    EXPECT_EQ(b.label(9).text(), Prefixed("x", s.shields));
    EXPECT_EQ(b.label(10).text(), Prefixed("x", s.boosts));
    EXPECT_EQ(b.label(11).text(), Prefixed("LEVEL ", s.level));
    // Unchanged texts are not counted: the gems label changed far less than once a frame.
    EXPECT_LT(b.labelTextChanges(), int64_t(kShortRun) * Ref::kLabelCount / 2);
    // The timer alone changes in each frame, as 1/60 s is more than one hundredth, and the other
    // labels come on top of that.
    EXPECT_GT(b.labelTextChanges(), int64_t(kShortRun));
}

TEST(ReferenceBench, GaugeMovesTowardsABarsHealthAt250PerSecond) {
    Ref b(Ref::HudMode::Normal);
    b.Frames(1);
    PlaceBall(b, {0, -3.85f + 0.24f});
    RunOneStep(b);   // the contact's frame moves the gauge once already
    ASSERT_EQ(b.state().barHealth[0], 80);
    // Health moves 250 / 60 = 4.17 points a frame, a fill of 0.0417. From 1 the fill is 0.958
    // after one frame and 0.833 after four; a fifth full move would reach 0.792, so it has to stop
    // at 0.8.
    const float perFrame = 250.f / 60 / 100;
    EXPECT_NEAR(b.gauge(0).fillAmount(), 1 - perFrame, 1e-5f);
    b.Frames(3);
    EXPECT_NEAR(b.gauge(0).fillAmount(), 1 - 4 * perFrame, 1e-5f);
    b.Frames(1);
    EXPECT_FLOAT_EQ(b.gauge(0).fillAmount(), 0.8f) << "stops at the value";
    EXPECT_FLOAT_EQ(b.gauge(1).fillAmount(), 1.f);
}

TEST(ReferenceBench, HudAllChangesEveryLabelAndGaugeEveryFrame) {
    Ref b(Ref::HudMode::All);
    b.Frames(10);
    for (int frame = 0; frame < 120; ++frame) {
        std::vector<uint64_t> versions;
        std::vector<float> fills;
        for (int i = 0; i < Ref::kLabelCount; ++i) versions.push_back(b.label(i).version());
        for (int i = 0; i < Ref::kGaugeCount; ++i) fills.push_back(b.gauge(i).fillAmount());
        b.Frames(1);
        // In this mode a space is put at the end on odd frames and left off on even ones, so a
        // label whose value stands still gets a new text all the same.
        bool odd = b.engine().frameCount() % 2 == 1;
        for (int i = 0; i < Ref::kLabelCount; ++i) {
            EXPECT_EQ(b.label(i).version(), versions[size_t(i)] + 1) << Ref::kLabelNames[size_t(i)];
            EXPECT_EQ(b.label(i).text().back() == ' ', odd) << Ref::kLabelNames[size_t(i)];
        }
        for (int i = 0; i < Ref::kGaugeCount; ++i)
            EXPECT_NE(b.gauge(i).fillAmount(), fills[size_t(i)]) << Ref::kGaugeNames[size_t(i)];
    }
    // The 10 frames before the loop and the 120 within it.
    EXPECT_EQ(b.labelTextChanges(), 130 * Ref::kLabelCount);
}

// The text work a window does: every changed label laid out once, in the frame it changed.
TEST(ReferenceBench, LayoutModeLaysOutEachChangedLabelOnceWithTheFont) {
    Ref all(Ref::HudMode::All, Ref::TextWork::Layout);
    ASSERT_FALSE(all.layoutFont().empty()) << "the machine that builds the game has fonts";
    all.Frames(120);
    EXPECT_EQ(all.labelLayouts(), 120 * Ref::kLabelCount);
    EXPECT_EQ(all.labelLayoutLines(), all.labelLayouts()) << "every HUD text fits its box on one line";

    // Here some texts stay the same from frame to frame, so layouts must follow the number of
    // changes and not the number of frames.
    Ref normal(Ref::HudMode::Normal, Ref::TextWork::Layout);
    normal.Frames(kShortRun);
    EXPECT_EQ(normal.labelLayouts(), normal.labelTextChanges());
    EXPECT_LT(normal.labelLayouts(), int64_t(kShortRun) * Ref::kLabelCount / 2) << "unchanged texts are not laid out";

    Ref stored(Ref::HudMode::All);
    stored.Frames(10);
    EXPECT_EQ(stored.labelLayouts(), 0);
    EXPECT_TRUE(stored.layoutFont().empty());
    // Layout is asked for, but with the HUD off no text changes and there is nothing to lay out.
    Ref off(Ref::HudMode::Off, Ref::TextWork::Layout);
    off.Frames(10);
    EXPECT_EQ(off.labelLayouts(), 0);
    EXPECT_EQ(off.ballPosition(), stored.ballPosition()) << "text work must not change the simulation";
}

TEST(ReferenceBench, HudOffLeavesTheLabelsAlone) {
    Ref b(Ref::HudMode::Off);
    b.Frames(300);
    EXPECT_EQ(b.labelTextChanges(), 0);
    EXPECT_EQ(b.label(0).text(), "");
}

TEST(ReferenceBench, TwoRunsEndWithTheBallAtTheSamePlaceWhateverTheHud) {
    Ref first(Ref::HudMode::Normal);
    first.Frames(kShortRun);
    Ref second(Ref::HudMode::Normal);
    second.Frames(kShortRun);
    Ref off(Ref::HudMode::Off);
    off.Frames(kShortRun);

    // Compared exactly, since the same steps from the same start must give the same floats. A
    // tolerance would hide a dependence on time or on the HUD.
    EXPECT_EQ(first.ballPosition(), second.ballPosition());
    EXPECT_EQ(first.ballSpeed(), second.ballSpeed());
    EXPECT_EQ(first.contacts().all, second.contacts().all);
    EXPECT_EQ(first.engine().physics().StateHash(), second.engine().physics().StateHash());
    EXPECT_EQ(first.ballPosition(), off.ballPosition()) << "the HUD must not change the simulation";
}

TEST(ReferenceBench, RunnerPrintsTheSummaryAndRefusesAnUnknownHudMode) {
    // An unknown HUD mode and an unknown text work both return 2. They are tried before output is
    // captured, so the text checked below comes from the good run alone.
    EXPECT_EQ(RunReferenceBench(10, "some"), 2);
    EXPECT_EQ(RunReferenceBench(10, "normal", "draw"), 2);
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunReferenceBench(600, "normal"), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // The run of spaces is part of the check, so changing the column width of the summary fails
    // here. 600 frames are 10 s, hence 500 steps.
    for (const char* line : {"frames                600", "physics steps         500", "frames per second",
                             "process wall seconds", "rule contacts", "bar resets", "BottomBar", "label text changes",
                             "label layouts", "position ("})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
}
