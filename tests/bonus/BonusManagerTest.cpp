/*
 * Drives BonusManager frame by frame through its three bonuses: lightning, freeze and damage
 * boost. A test raises a static request flag, the next frame starts a timed sequence, and the test
 * then checks the scene, the store and the shared flags at exact frame counts. Frames last 1/60 s,
 * and a sequence begun in frame 1 with a wait of n frames ends in frame n + 1, which is why many
 * tests step once more after the full duration. Tests write stored values before Load unless a
 * change during play is the point. BonusWorld resets the static state, so no request survives into
 * the next test.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "bonus/BonusManager.h"
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"
#include "support/TestEngine.h"

namespace {

// The objects BonusManager drives, each with the component it touches.
struct BonusWorld {
    TestEngine t;
    std::unique_ptr<ProgressStore> store = ProgressStore::OpenInMemory();
    // Tests compare sprites by address, so these four must live as long as the scene that points
    // at them.
    Sprite normalBar{"bar"}, normalUp{"barUp"}, frozenBar{"frozen"}, frozenUp{"frozenUp"};
    BonusManager* bonus = nullptr;
    GameObject* camera = nullptr;
    AudioSource* music = nullptr;
    // Saws and bars are ordered B, G, D, with the upper bar H last in barSprites. The index-based
    // checks below rely on this order.
    std::vector<GameObject*> flashes, saws, frozenSaws, barSprites, movingBars;
    GameObject *player = nullptr, *particles = nullptr, *perfectTrail = nullptr, *perfectBar = nullptr,
               *playerTrail = nullptr;
    AudioSource *soundEclair = nullptr, *soundIce = nullptr;
    Button *eclairButton = nullptr, *frozenButton = nullptr, *forceButton = nullptr;

    BonusWorld() {
        ResetSharedState();
        t.engine.store = store.get();
        // Full health of a bar, the amount a lightning share is taken from.
        store->WriteFloat("BarHealth", 100);
    }

    /// Builds the scene; `wire` false leaves every field of BonusManager unset.
    void Load(bool wire = true) {
        t.Load(2, [&](Engine& e) {
            camera = e.CreateObject("Main Camera");
            camera->SetTag("MainCamera");
            camera->SetPosition({0, 0, -10});
            music = camera->AddComponent<AudioSource>();
            bonus = camera->AddComponent<BonusManager>();
            auto object = [&](const char* name, bool active) {
                GameObject* o = e.CreateObject(name);
                o->SetActive(active);
                return o;
            };
            // Index 1 is Eclair2 and index 4 is Eclair3D, the two flashes whose timing is measured
            // below.
            for (const char* n : {"Eclair1", "Eclair2", "Eclair3B", "Eclair3G", "Eclair3D"}) flashes.push_back(object(n, false));
            for (const char* n : {"ScieB", "ScieG", "ScieD"}) {
                saws.push_back(object(n, true));
                saws.back()->AddComponent<Animator>();
            }
            for (const char* n : {"ScieBF", "ScieGF", "ScieDF"}) frozenSaws.push_back(object(n, false));
            for (const char* n : {"BarreB", "BarreG", "BarreD", "BarreH"}) {
                barSprites.push_back(object(n, true));
                // The object is already in the list when its size is tested, so size 4 means the
                // fourth bar, BarreH, which gets the upper sprite.
                barSprites.back()->AddComponent<SpriteRenderer>()->sprite = barSprites.size() == 4 ? &normalUp : &normalBar;
            }
            for (const char* n : {"BarreB1", "BarreG1", "BarreD1"}) {
                movingBars.push_back(object(n, true));
                movingBars.back()->AddComponent<Animator>();
            }
            player = object("Player", true);
            player->AddComponent<SpriteRenderer>();
            particles = object("Particles", false);
            perfectTrail = object("PerfectTrail", false);
            perfectBar = object("Perfect", true);
            playerTrail = object("PlayerTrail", true);
            soundEclair = object("SoundEclair", true)->AddComponent<AudioSource>();
            soundIce = object("SoundIce", true)->AddComponent<AudioSource>();
            eclairButton = object("BonusEclair", true)->AddComponent<Button>();
            frozenButton = object("BonusFrozen", true)->AddComponent<Button>();
            forceButton = object("BonusForce", true)->AddComponent<Button>();
            // The objects still exist without wiring; only the references are left unset, so a
            // bonus has to cope with empty fields rather than an empty scene.
            if (!wire) return;
            BonusManager& b = *bonus;
            b.Eclair1 = flashes[0]; b.Eclair2 = flashes[1];
            b.Eclair3B = flashes[2]; b.Eclair3G = flashes[3]; b.Eclair3D = flashes[4];
            b.ScieB = saws[0]; b.ScieG = saws[1]; b.ScieD = saws[2];
            b.ScieBF = frozenSaws[0]; b.ScieGF = frozenSaws[1]; b.ScieDF = frozenSaws[2];
            b.BarreB = barSprites[0]; b.BarreG = barSprites[1]; b.BarreD = barSprites[2]; b.BarreH = barSprites[3];
            b.BarreB1 = movingBars[0]; b.BarreG1 = movingBars[1]; b.BarreD1 = movingBars[2];
            b.FrozenBar = &frozenBar; b.FrozenBarUp = &frozenUp;
            b.Player = player; b.particles = particles; b.PerfectTrail = perfectTrail;
            b.PerfectBar = perfectBar; b.playerTrail = playerTrail;
        });
        // The bars start full, at the same 100 as the stored BarHealth, so every expected health
        // counts down from 100.
        BarreHealthState::healthG = BarreHealthState::healthB = BarreHealthState::healthD = 100;
    }

    Colour ballColour() const { return player->GetComponent<SpriteRenderer>()->color; }
    float damage() const { return store->ReadFloat("Dommage"); }
    // Index 0 is BarreB1, 1 is BarreG1 and 2 is BarreD1.
    bool animatorEnabled(int i) const { return movingBars[i]->GetComponent<Animator>()->enabled(); }
    float sawSpeed(int i) const { return saws[i]->GetComponent<Animator>()->speed; }
    int vibrations() const { return t.services.vibrations; }
    // Counts log lines rather than occurrences, and the match is case-sensitive.
    size_t ErrorsMentioning(const std::string& word) const {
        size_t n = 0;
        for (auto& l : t.engine.log.Lines())
            if (l.level == LogLevel::Error && l.text.find(word) != std::string::npos) ++n;
        return n;
    }
};

// One lightning strike's share of a bar, in the game's float order: division, then product.
float StrikeShare(float eclairForce, float maxHealth) { return eclairForce / -3.f * maxHealth; }

}  // namespace

// [SECTION] lightning ---------------------------------------------------------------------------

TEST(BonusManager, ThreeLightningStrikesRemoveTheStoredShareOfFullHealthInFloatOrder) {
    BonusWorld w;
    // 0.4 of 100 lands on a different float than 60 for each other order of the arithmetic.
    w.store->WriteFloat("eclairForce", 0.4f);
    w.Load();
    BonusManager::bonusEclair = true;
    // Three strikes of 67 frames finish in frame 202, so 268 frames leave a strike's length to
    // spare.
    w.t.Frames(4 * 67);
    // The share is negative, about -13.33, so it is added. Adding it three times in turn repeats
    // the rounding of three separate hits, which one product would not.
    float s = StrikeShare(0.4f, 100);
    float expected = 100.f + s + s + s;
    EXPECT_EQ(BarreHealthState::healthG, expected);
    EXPECT_EQ(BarreHealthState::healthD, expected);
    EXPECT_EQ(BarreHealthState::healthB, expected);
    // Guards the test itself: if the sum came to exactly 60, a different order of arithmetic could
    // pass unnoticed.
    EXPECT_NE(expected, 60.f);
    EXPECT_EQ(w.soundEclair->playCount(), 3);
    EXPECT_EQ(w.bonus->nbrEclair, 0);
    EXPECT_FALSE(BonusManager::isActive);
    EXPECT_FALSE(BonusManager::bonusEclair);
    EXPECT_EQ(w.bonus->RunningSequences(), 0);
}

TEST(BonusManager, ANonPositiveStoredLightningShareIsReplacedByAQuarterAndStored) {
    // NaN fails every ordered comparison, so a check written as "share <= 0" would let it through
    // and spoil the bar's health.
    for (float stored : {0.f, -1.f, NAN}) {
        BonusWorld w;
        w.store->WriteFloat("eclairForce", stored);
        w.Load();
        BonusManager::bonusEclair = true;
        w.t.Frames(4 * 67);
        float s = StrikeShare(0.25f, 100);
        // A quarter of 100 over three strikes is about 8.33 each, leaving the bar near 75.
        EXPECT_EQ(BarreHealthState::healthB, 100.f + s + s + s) << "stored " << stored;
        EXPECT_EQ(w.store->ReadFloat("eclairForce"), 0.25f) << "stored " << stored;
    }
}

TEST(BonusManager, AStrikeTakesItsWaitsPlusOneFrameAndShakesTheCameraWhenItHits) {
    BonusWorld w;
    w.Load();
    w.t.Frames(1);
    w.eclairButton->interactable = false;   // as its handler leaves it
    BonusManager::bonusEclair = true;
    w.t.Frames(1);   // frame 2: the request is seen and strike 1 begins
    EXPECT_TRUE(w.flashes[0]->activeSelf());
    EXPECT_FALSE(w.flashes[1]->activeSelf());
    EXPECT_TRUE(BonusManager::isActive);
    EXPECT_EQ(w.bonus->nbrEclair, 1);

    // Frames, counted from the one that began the strike, at which each step ran.
    std::vector<int> hitFrames, eclair2Frames, eclair3DFrames, strikeEnds;
    // The loop finds events by comparing each frame with the one before, so the starting health
    // and strike number are recorded first.
    float lastHealth = BarreHealthState::healthG;
    int lastStrike = 1;
    for (int f = 1; f <= 3 * 67; ++f) {
        // Sampled before the frame runs, so that a flash going from off to on is counted once, in
        // the frame where it happens.
        bool e2 = w.flashes[1]->activeSelf(), e3d = w.flashes[4]->activeSelf();
        w.t.Frames(1);
        if (!e2 && w.flashes[1]->activeSelf()) eclair2Frames.push_back(f);
        if (!e3d && w.flashes[4]->activeSelf()) eclair3DFrames.push_back(f);
        if (BarreHealthState::healthG != lastHealth) {
            hitFrames.push_back(f);
            // The shake moves x and y and keeps the depth of -10.
            EXPECT_EQ(w.camera->position(), Vector3(0.12f, 0.12f, -10)) << "frame " << f;
            lastHealth = BarreHealthState::healthG;
        }
        // The number goes 1, 2, 3 and then back to 0, so each change marks the end of a strike.
        if (w.bonus->nbrEclair != lastStrike) { strikeEnds.push_back(f); lastStrike = w.bonus->nbrEclair; }
        // Strike 2 ends at frame 134, so this is one frame into strike 3, where the button must
        // still be off.
        if (f == 2 * 67 + 1) {
            EXPECT_FALSE(w.eclairButton->interactable) << "re-enabled before the last strike ended";
        }
    }
    // 0.5 s, one frame, 0.05 s, 0.05 s, 0.5 s: 30 + 1 + 3 + 3 + 30 frames of 1/60 s.
    EXPECT_EQ(eclair2Frames, (std::vector<int>{30, 97, 164}));
    // Strikes follow each other without a gap, so each list repeats at a distance of 67: 31, 31 +
    // 67 = 98, 98 + 67 = 165.
    EXPECT_EQ(hitFrames, (std::vector<int>{31, 98, 165}));
    EXPECT_EQ(eclair3DFrames, (std::vector<int>{37, 104, 171}));
    EXPECT_EQ(strikeEnds, (std::vector<int>{67, 134, 201}));
    EXPECT_TRUE(w.eclairButton->interactable);
    EXPECT_EQ(w.camera->position(), Vector3(0, 0, -10));
    for (GameObject* flash : w.flashes) EXPECT_FALSE(flash->activeSelf()) << flash->name();
}

TEST(BonusManager, IsActiveIsClearFromTheEndOfTheFirstStrike) {
    BonusWorld w;
    w.Load();
    BonusManager::bonusEclair = true;
    // The first of these frames begins the strike, so 67 frames reach just 66 frames into it. The
    // next one ends strike 1 and begins strike 2, with the flag already clear although two strikes
    // are to come.
    w.t.Frames(67);
    EXPECT_TRUE(BonusManager::isActive);
    w.t.Frames(1);
    EXPECT_EQ(w.bonus->nbrEclair, 2);
    EXPECT_FALSE(BonusManager::isActive);
}

TEST(BonusManager, LightningVibratesUnlessVibrationIsSwitchedOff) {
    struct Case { int vib; bool stored; int vibrations; };
    // Only a stored 1 switches vibration off. A missing value, 0 and 2 each give one vibration per
    // strike.
    for (Case c : {Case{0, false, 3}, Case{0, true, 3}, Case{1, true, 0}, Case{2, true, 3}}) {
        BonusWorld w;
        if (c.stored) w.store->WriteInt("Vib", c.vib);
        w.Load();
        BonusManager::bonusEclair = true;
        w.t.Frames(4 * 67);
        EXPECT_EQ(w.vibrations(), c.vibrations) << "Vib " << c.vib << (c.stored ? "" : " (never stored)");
    }
}

TEST(BonusManager, OverlappingLightningSharesTheStrikeNumberAndHitsOnlyUpToThree) {
    BonusWorld w;
    w.Load();
    BonusManager::bonusEclair = true;
    // Strike 3 of the first bonus begins 134 frames in; a second bonus fired then is strike 4.
    w.t.Frames(140);
    EXPECT_EQ(w.bonus->nbrEclair, 3);
    // The second bonus begins in frame 141. The first one's third strike would hit in frame 166,
    // but the shared number is 4 by then. It ends in frame 202 and resets the number to 0, so when
    // the second bonus ends its opening strike in frame 208 it counts 1, 2, 3 again.
    BonusManager::bonusEclair = true;
    w.t.Frames(1);
    EXPECT_EQ(w.bonus->nbrEclair, 4);
    w.t.Frames(600);
    // Strikes 1 and 2 of the first bonus hit; its third and the second bonus's first ran with
    // nbrEclair at 4 and only flashed. The first to end reset the count, and the second bonus
    // went on with three new strikes that hit.
    float s = StrikeShare(0.25f, 100);
    EXPECT_EQ(BarreHealthState::healthD, 100.f + s + s + s + s + s);
    EXPECT_EQ(w.soundEclair->playCount(), 5);
    // Every strike vibrates, 3 of the first bonus and 4 of the second, while the sound goes with
    // the 5 that hit.
    EXPECT_EQ(w.vibrations(), 7);
    EXPECT_EQ(w.bonus->nbrEclair, 0);
    EXPECT_EQ(w.bonus->RunningSequences(), 0);
}

// [SECTION] freeze ------------------------------------------------------------------------------

TEST(BonusManager, FreezeHoldsTheSawsForTheStoredTimeThenRestoresThem) {
    BonusWorld w;
    w.store->WriteFloat("frozenTime", 2);
    // At level 50 each of the three moving bars is animated after a freeze, though this test
    // checks only that they stop.
    LevelCounterState::level = 50;
    w.Load();
    w.frozenButton->interactable = false;
    BonusManager::bonusFrozen = true;
    w.t.Frames(1);
    EXPECT_EQ(w.soundIce->playCount(), 1);
    EXPECT_TRUE(BonusManager::timeUpFrozen);
    EXPECT_TRUE(BonusManager::isActive);
    for (int i = 0; i < 3; ++i) {
        // The saws are stopped through their animator's speed, the moving bars by disabling the
        // animator.
        EXPECT_EQ(w.sawSpeed(i), 0) << i;
        EXPECT_TRUE(w.frozenSaws[i]->activeSelf()) << i;
        EXPECT_EQ(w.barSprites[i]->GetComponent<SpriteRenderer>()->sprite, &w.frozenBar) << i;
        EXPECT_FALSE(w.animatorEnabled(i)) << i;
    }
    EXPECT_EQ(w.barSprites[3]->GetComponent<SpriteRenderer>()->sprite, &w.frozenUp);

    // The freeze began in frame 1, so these frames end at frame 120, one short of its end in frame
    // 121.
    w.t.Frames(119);
    EXPECT_TRUE(BonusManager::timeUpFrozen) << "2 s are 120 frames";
    EXPECT_EQ(w.sawSpeed(0), 0);
    w.t.Frames(1);
    EXPECT_FALSE(BonusManager::timeUpFrozen);
    EXPECT_FALSE(BonusManager::isActive);
    EXPECT_TRUE(w.frozenButton->interactable);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w.sawSpeed(i), 1) << i;
        EXPECT_FALSE(w.frozenSaws[i]->activeSelf()) << i;
        // The original sprites must come back, the upper bar's being different from the other
        // three.
        EXPECT_EQ(w.barSprites[i]->GetComponent<SpriteRenderer>()->sprite, &w.normalBar) << i;
    }
    EXPECT_EQ(w.barSprites[3]->GetComponent<SpriteRenderer>()->sprite, &w.normalUp);
}

TEST(BonusManager, AFreezeReEnablesTheBarAnimatorsTheLevelMoves) {
    struct Case { int level; bool b, g, d; };
    const Case cases[] = {
        {14, false, false, false}, {15, false, true, false}, {29, false, true, false},
        {30, false, true, true},   {44, false, true, true},  {45, true, true, true},
        {99, true, true, true},    {100, false, false, false}, {140, false, false, false},
    };
    // The levels sit on both sides of each threshold: BarreG1 moves from 15, BarreD1 from 30,
    // BarreB1 from 45, and none from 100. At level 30, for example, G and D are enabled again and
    // B stays off.
    for (const Case& c : cases) {
        BonusWorld w;
        w.store->WriteFloat("frozenTime", 1);
        LevelCounterState::level = c.level;
        w.Load();
        BonusManager::bonusFrozen = true;
        // One frame to start and 60 for the stored second.
        w.t.Frames(61);
        EXPECT_FALSE(BonusManager::timeUpFrozen) << "level " << c.level;
        EXPECT_EQ(w.animatorEnabled(0), c.b) << "BarreB1 at level " << c.level;
        EXPECT_EQ(w.animatorEnabled(1), c.g) << "BarreG1 at level " << c.level;
        EXPECT_EQ(w.animatorEnabled(2), c.d) << "BarreD1 at level " << c.level;
    }
}

TEST(BonusManager, ANonPositiveStoredFreezeTimeFreezesForSevenSecondsAndIsStored) {
    BonusWorld w;
    w.store->WriteFloat("frozenTime", -2);
    w.Load();
    BonusManager::bonusFrozen = true;
    // Seven seconds are 420 frames, and the freeze started in the first of these, so it is still
    // on here and ends in the next frame.
    w.t.Frames(420);
    EXPECT_TRUE(BonusManager::timeUpFrozen);
    EXPECT_EQ(w.store->ReadFloat("frozenTime"), 7.f);
    w.t.Frames(1);
    EXPECT_FALSE(BonusManager::timeUpFrozen);
}

// [SECTION] damage boost ------------------------------------------------------------------------

TEST(BonusManager, ForceMultipliesTheStoredDamageForEightSecondsThenDividesItBack) {
    BonusWorld w;
    w.store->WriteFloat("Dommage", 20);
    // A stored 20 times 3 gives the 60 expected below, with the 20 kept in dommage2.
    w.store->WriteFloat("force", 3);
    w.Load();
    w.forceButton->interactable = false;
    BonusManager::bonusForce = true;
    w.t.Frames(1);
    EXPECT_EQ(w.damage(), 60.f);
    EXPECT_EQ(w.bonus->dommage2, 20.f);
    EXPECT_TRUE(BonusManager::timeUpForce);
    EXPECT_TRUE(BonusManager::isActiveForce);
    EXPECT_TRUE(BonusManager::isActive);
    EXPECT_EQ(w.ballColour(), Colour::Red());
    EXPECT_TRUE(w.particles->activeSelf());
    EXPECT_FALSE(w.playerTrail->activeSelf());
    EXPECT_FALSE(w.perfectBar->activeSelf());

    // A damage upgrade bought during the boost is kept: the end divides what is stored.
    w.store->WriteFloat("Dommage", 90);
    // Moved away from 1 so that the reset at the end of the boost can be seen.
    w.music->SetPitch(2);
    w.t.Frames(479);
    EXPECT_TRUE(BonusManager::timeUpForce) << "8 s are 480 frames";
    w.t.Frames(1);
    EXPECT_EQ(w.damage(), 30.f);
    EXPECT_FALSE(BonusManager::timeUpForce);
    EXPECT_FALSE(BonusManager::isActiveForce);
    EXPECT_FALSE(BonusManager::isActive);
    EXPECT_EQ(w.ballColour(), Colour::White());
    EXPECT_FALSE(w.particles->activeSelf());
    EXPECT_TRUE(w.playerTrail->activeSelf());
    EXPECT_TRUE(w.perfectBar->activeSelf());
    EXPECT_TRUE(w.forceButton->interactable);
    EXPECT_EQ(w.music->pitch(), 1.f);
}

TEST(BonusManager, ANonPositiveStoredForceBoostsFiveTimesAndIsStored) {
    BonusWorld w;
    w.store->WriteFloat("Dommage", 20);
    // No force is stored here, so the missing value takes the fallback: 20 * 5 = 100.
    w.Load();
    BonusManager::bonusForce = true;
    w.t.Frames(1);
    EXPECT_EQ(w.damage(), 100.f);
    EXPECT_EQ(w.store->ReadFloat("force"), 5.f);
}

TEST(BonusManager, StopForceOnASawDeathRestoresAtOnceAndTheSequenceEndChangesNothing) {
    BonusWorld w;
    w.store->WriteFloat("Dommage", 20);
    w.Load();
    BonusManager::bonusForce = true;
    w.t.Frames(180);   // the ball dies 3 s in
    w.forceButton->interactable = false;
    w.music->SetPitch(2);
    // Divides the boosted 100 by 5 at once, while the sequence started in frame 1 goes on waiting.
    w.bonus->StopForce();
    EXPECT_EQ(w.damage(), 20.f);
    EXPECT_EQ(w.ballColour(), Colour::White());
    EXPECT_TRUE(w.forceButton->interactable);
    EXPECT_EQ(w.music->pitch(), 1.f);
    EXPECT_FALSE(w.particles->activeSelf());
    EXPECT_TRUE(w.perfectBar->activeSelf());
    EXPECT_FALSE(w.playerTrail->activeSelf()) << "the callers hide the trail themselves";
    EXPECT_FALSE(BonusManager::timeUpForce);
    EXPECT_FALSE(BonusManager::isActiveForce);
    EXPECT_FALSE(BonusManager::isActive);

    // The damage rises above the saved 20 before the boost would have ended; the sequence's
    // last step must still leave everything alone.
    w.store->WriteFloat("Dommage", 50);
    w.forceButton->interactable = false;
    w.music->SetPitch(2);
    // Runs to frame 580, well past frame 481 where the sequence ends.
    w.t.Frames(400);
    EXPECT_EQ(w.bonus->RunningSequences(), 0);
    EXPECT_EQ(w.damage(), 50.f);
    EXPECT_FALSE(w.forceButton->interactable);
    EXPECT_FALSE(w.playerTrail->activeSelf());
    EXPECT_EQ(w.music->pitch(), 2.f);
}

TEST(BonusManager, ForceFiredAgainAfterStopForceIsUndoneByTheFirstSequence) {
    BonusWorld w;
    w.store->WriteFloat("Dommage", 20);
    w.Load();
    BonusManager::bonusForce = true;
    w.t.Frames(180);
    w.bonus->StopForce();
    // Ends at frame 240, so the second boost begins in frame 241 and would by itself last until
    // frame 721.
    w.t.Frames(60);
    BonusManager::bonusForce = true;   // 4 s in: the second boost
    w.t.Frames(1);
    EXPECT_EQ(w.damage(), 100.f);
    // The first sequence, begun in frame 1, ends 8 s later in frame 481 and undoes the second boost.
    w.t.Frames(239);
    EXPECT_EQ(w.damage(), 100.f);
    w.t.Frames(1);
    // 100 / 5 = 20, reached after four seconds of the second boost instead of eight.
    EXPECT_EQ(w.damage(), 20.f);
    EXPECT_FALSE(BonusManager::isActiveForce);
    EXPECT_FALSE(BonusManager::timeUpForce);
    // The second sequence's end then finds nothing to undo.
    w.store->WriteFloat("Dommage", 35);
    w.music->SetPitch(2);
    // Runs to frame 781, past the second sequence's end in frame 721. Another division would have
    // turned 35 into 7.
    w.t.Frames(300);
    EXPECT_EQ(w.bonus->RunningSequences(), 0);
    EXPECT_EQ(w.damage(), 35.f);
    EXPECT_EQ(w.music->pitch(), 2.f);
}

TEST(BonusManager, StopForceWithAStoredForceOfZeroKeepsTheDamageAndLogsAnError) {
    BonusWorld w;
    w.Load();
    w.store->WriteFloat("Dommage", 60);
    // Written after Load, with the flags below set by hand, so StopForce meets the zero directly
    // and no sequence is running.
    w.store->WriteFloat("force", 0);
    BonusManager::isActiveForce = BonusManager::isActive = BonusManager::timeUpForce = true;
    w.bonus->StopForce();
    EXPECT_EQ(w.damage(), 60.f);
    // 60 / 0 would be infinite in floating point, and the member must not keep such a value even
    // if the store is left alone.
    EXPECT_TRUE(std::isfinite(w.bonus->dommage));
    EXPECT_EQ(w.ErrorsMentioning("force"), 1u);
    // The boost still counts as over: the flags are cleared although the damage could not be
    // divided.
    EXPECT_FALSE(BonusManager::isActiveForce);
    EXPECT_FALSE(BonusManager::isActive);
    EXPECT_FALSE(BonusManager::timeUpForce);
}

// [SECTION] per frame and scene gaps ------------------------------------------------------------

TEST(BonusManager, SwitchesTheForceParticlesAndTrailOffWhileTheBallIsInactive) {
    BonusWorld w;
    w.Load();
    // Switched on by hand without a boost; with the ball active they stay on, which shows that the
    // ball's state is what turns them off.
    w.particles->SetActive(true);
    w.t.Frames(1);
    EXPECT_TRUE(w.particles->activeSelf());
    w.player->SetActive(false);
    w.t.Frames(1);
    EXPECT_FALSE(w.particles->activeSelf());
    EXPECT_FALSE(w.playerTrail->activeSelf());
    // Switching them on again tells a check made in each frame from one made just when the ball
    // disappears.
    w.particles->SetActive(true);
    w.t.Frames(1);
    EXPECT_FALSE(w.particles->activeSelf()) << "every frame";
}

TEST(BonusManager, RunsEveryBonusWithNoSceneReferencesAndNamesEachMissingFieldOnce) {
    BonusWorld w;
    w.store->WriteFloat("Dommage", 20);
    w.store->WriteFloat("frozenTime", 1);
    w.Load(/*wire=*/false);
    // The three requests are seen in the same frame, so the sequences overlap.
    BonusManager::bonusEclair = BonusManager::bonusFrozen = BonusManager::bonusForce = true;
    w.t.Frames(4 * 67);
    // The boost lasts until frame 481 and is still running after 268 frames, so StopForce is what
    // brings 100 back to 20.
    w.bonus->StopForce();
    float s = StrikeShare(0.25f, 100);
    EXPECT_EQ(BarreHealthState::healthG, 100.f + s + s + s);
    EXPECT_EQ(w.damage(), 20.f);
    EXPECT_FALSE(BonusManager::isActive);
    // Some of these fields are needed again and again, by each strike for instance, yet each must
    // be reported a single time.
    for (const char* field : {"Eclair1", "Eclair3D", "ScieB", "BarreG1", "BarreH", "Player", "particles", "playerTrail"})
        EXPECT_EQ(w.ErrorsMentioning(std::string("BonusManager.") + field + " is not set in the scene"), 1u) << field;
}
