/*
 * Runs the three bonuses as timed sequences: Update turns each request flag into a started
 * sequence, which applies its effect and waits. Lightning lowers the three shared bar healths for
 * good, while freeze and the force boost undo their effect at the end. The boost multiplies the
 * stored "Dommage" and later divides it back, either when BonusForce's wait ends or earlier
 * through StopForce; isActiveForce keeps the two from both doing it. While isActive is set, the
 * bonus counters do not enable their buttons.
 */
#include "bonus/BonusManager.h"
#include <cmath>
#include <limits>
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"

namespace {
// Share of maxHealth that a whole lightning bonus takes from each bar, not the share of one
// strike.
constexpr float kDefaultEclairForce = 0.25f;
constexpr float kDefaultFrozenTime = 7.f;   // seconds
// A multiplier: with 5, a stored damage of 10 becomes 50 during the boost.
constexpr float kDefaultForce = 5.f;
constexpr int kStrikesPerBonus = 3;
}  // namespace

const ClassInfo& BonusManager::Info() const {
    static const ClassInfo info = ClassInfo{"BonusManager", 0, {
        Field("Eclair1", &BonusManager::Eclair1),
        Field("Eclair2", &BonusManager::Eclair2),
        Field("Eclair3B", &BonusManager::Eclair3B),
        Field("Eclair3G", &BonusManager::Eclair3G),
        Field("Eclair3D", &BonusManager::Eclair3D),
        Field("dommage", &BonusManager::dommage),
        Field("dommage2", &BonusManager::dommage2),
        Field("maxHealth", &BonusManager::maxHealth),
        Field("nbrEclair", &BonusManager::nbrEclair),
        Field("eclairForce", &BonusManager::eclairForce),
        Field("ScieB", &BonusManager::ScieB),
        Field("ScieG", &BonusManager::ScieG),
        Field("ScieD", &BonusManager::ScieD),
        Field("ScieBF", &BonusManager::ScieBF),
        Field("ScieGF", &BonusManager::ScieGF),
        Field("ScieDF", &BonusManager::ScieDF),
        Field("BarreB", &BonusManager::BarreB),
        Field("BarreG", &BonusManager::BarreG),
        Field("BarreD", &BonusManager::BarreD),
        Field("BarreB1", &BonusManager::BarreB1),
        Field("BarreG1", &BonusManager::BarreG1),
        Field("BarreD1", &BonusManager::BarreD1),
        Field("BarreH", &BonusManager::BarreH),
        Field("FrozenBar", &BonusManager::FrozenBar),
        Field("FrozenBarUp", &BonusManager::FrozenBarUp),
        Field("ActualBar", &BonusManager::ActualBar),
        Field("ActualBarUp", &BonusManager::ActualBarUp),
        Field("Player", &BonusManager::Player),
        Field("particles", &BonusManager::particles),
        Field("PerfectTrail", &BonusManager::PerfectTrail),
        Field("PerfectBar", &BonusManager::PerfectBar),
        Field("playerTrail", &BonusManager::playerTrail),
    }, {Method("StopForce", &BonusManager::StopForce)}};
    return info;
}

// [SECTION] lifecycle ---------------------------------------------------------------------------

void BonusManager::Start() {
    // No defaults here: each bonus applies its own when it is fired.
    frozenTime = store().ReadFloat("frozenTime");
    force = store().ReadFloat("force");
    eclairForce = store().ReadFloat("eclairForce");
    // Unlike the strengths, this is not read again when a bonus fires, so a "BarHealth" stored
    // later does not change the strikes. With 0 they take nothing.
    maxHealth = store().ReadFloat("BarHealth", 0);
    // The normal looks must be captured before the first freeze, because SetFrozen puts these
    // sprites back at the thaw. BarreB's sprite stands for all three of BarreB, BarreG and BarreD;
    // BarreH has its own.
    if (auto* r = RefOn<SpriteRenderer>(BarreB)) ActualBar = r->sprite;
    if (auto* r = RefOn<SpriteRenderer>(BarreH)) ActualBarUp = r->sprite;
}

void BonusManager::Update() {
    // Only the visuals go with the ball. A running boost keeps its raised damage until BonusForce
    // or StopForce undoes it.
    if (Ref(Player) && !Player->activeInHierarchy()) {
        SetActive(particles, false);
        SetActive(playerTrail, false);
    }
    // The request is a flag, not a count: raised twice before this test, it still starts a single
    // sequence.
    if (bonusEclair) {
        isActive = true;
        StartSequence(BonusEclair().Named("BonusEclair"));
        bonusEclair = false;
    }
    if (bonusFrozen) {
        isActive = true;
        StartSequence(BonusFrozen().Named("BonusFrozen"));
        bonusFrozen = false;
    }
    if (bonusForce) {
        isActive = true;
        // BonusForce undoes the boost only if this is still set when its wait ends; without it the
        // raised damage would stay in the store.
        isActiveForce = true;
        StartSequence(BonusForce().Named("BonusForce"));
        bonusForce = false;
    }
}

float BonusManager::StrengthOrDefault(const char* key, float fallback) {
    // A strength that was never bought (or was damaged) takes its default, written back.
    float v = store().ReadFloat(key);
    // NaN fails this comparison as well, so it takes the fallback just as zero and negative values
    // do.
    if (v > 0) return v;
    // Writing it back matters for StopForce, which reads "force" with no default of its own: it
    // then divides by the same number BonusForce multiplied by.
    store().WriteFloat(key, fallback);
    return fallback;
}

// [SECTION] lightning ---------------------------------------------------------------------------

// One strike; a lightning bonus is three, each started by the one before. Overlapping bonuses
// share nbrEclair, so a strike numbered above three only flashes.
TimedSequence BonusManager::BonusEclair() {
    eclairForce = StrengthOrDefault("eclairForce", kDefaultEclairForce);
    // Numbers the strike within the bonus, from 1 to 3 when bonuses do not overlap.
    nbrEclair += 1;
    SetActive(Eclair1, true);
    co_await Wait(0.5f);

    SetActive(Eclair2, true);
    co_await NextFrame();

    SceneCalls::Tremblement(*this);
    SceneCalls::Vibrate(engine(), store());
    SetActive(Eclair3B, true);
    // With eclairForce 0.25 and maxHealth 300, each strike takes 25 from every bar, so three take
    // 75, a quarter.
    if (nbrEclair <= kStrikesPerBonus) {
        SceneCalls::PlaySound(engine(), "SoundEclair");
        // Division first, then the product, then the sum, all in float: the bars of one level
        // must end exactly where three strikes put them.
        BarreHealthState::healthG += eclairForce / -3.f * maxHealth;
        BarreHealthState::healthD += eclairForce / -3.f * maxHealth;
        BarreHealthState::healthB += eclairForce / -3.f * maxHealth;
    }
    co_await Wait(0.05f);

    SetActive(Eclair3G, true);
    co_await Wait(0.05f);

    SetActive(Eclair3D, true);
    co_await Wait(0.5f);

    SetActive(Eclair1, false);
    SetActive(Eclair2, false);
    SetActive(Eclair3B, false);
    SetActive(Eclair3G, false);
    SetActive(Eclair3D, false);
    // Strikes 1 and 2 start the next one. Strike 3 or above ends the chain and resets the number,
    // so that the next bonus begins at 1 again and can do damage.
    if (nbrEclair <= kStrikesPerBonus - 1) {
        StartSequence(BonusEclair().Named("BonusEclair"));
    } else {
        nbrEclair = 0;
        MakeInteractable("BonusEclair");
    }
    isActive = false;
}

// [SECTION] freeze ------------------------------------------------------------------------------

TimedSequence BonusManager::BonusFrozen() {
    SceneCalls::PlaySound(engine(), "SoundIce");
    frozenTime = StrengthOrDefault("frozenTime", kDefaultFrozenTime);
    // True for the length of the freeze, and cleared once the time has run out.
    timeUpFrozen = true;
    SetFrozen(true);
    co_await Wait(frozenTime);

    SetFrozen(false);
    MakeInteractable("BonusFrozen");
    timeUpFrozen = false;
    isActive = false;
}

// Applies or lifts the whole frozen state. The saws stay enabled with their speed at 0, while the
// bars have their animators switched off, so a thaw has to work out which bars should move.
void BonusManager::SetFrozen(bool frozen) {
    for (GameObject* const* saw : {&ScieB, &ScieG, &ScieD})
        if (auto* a = RefOn<Animator>(*saw)) a->speed = frozen ? 0.f : 1.f;
    for (GameObject* const* look : {&ScieBF, &ScieGF, &ScieDF}) SetActive(*look, frozen);
    for (GameObject* const* bar : {&BarreB, &BarreG, &BarreD}) ShowSprite(*bar, frozen ? FrozenBar : ActualBar);
    ShowSprite(BarreH, frozen ? FrozenBarUp : ActualBarUp);
    // Freezing stops all three bars whatever the level; the level rules below are for the thaw
    // alone.
    if (frozen) {
        for (GameObject* const* bar : {&BarreB1, &BarreD1, &BarreG1}) EnableAnimator(*bar, false);
        return;
    }
    // Bars move from level 15 (top-left), 30 (top-right) and 45 (bottom); from level 100 on
    // none moves again.
    int level = LevelCounterState::level;
    // The level is the one at the thaw, not at the start of the freeze. Returning here leaves the
    // bar animators off.
    if (level >= 100) return;
    // The tests add up: at level 32 BarreG1 and BarreD1 move again and BarreB1 stays still.
    if (level >= 15) EnableAnimator(BarreG1, true);
    if (level >= 30) EnableAnimator(BarreD1, true);
    if (level >= 45) EnableAnimator(BarreB1, true);
}

// [SECTION] damage boost ------------------------------------------------------------------------

// The ball reads its damage from "Dommage" every frame, so the boost works through the store.
TimedSequence BonusManager::BonusForce() {
    force = StrengthOrDefault("force", kDefaultForce);
    SetActive(playerTrail, false);
    SetActive(PerfectTrail, false);
    SetActive(PerfectBar, false);
    timeUpForce = true;
    SetActive(particles, true);
    SetBallColour(Colour::Red());
    dommage = store().ReadFloat("Dommage");
    // The damage before the boost, kept to tell at the end whether the stored value is still
    // raised. It is not written back.
    dommage2 = dommage;
    dommage = dommage * force;
    if (std::isinf(dommage) && !std::isinf(dommage2)) {
        // A finite damage stays finite, so dividing it back later still means something.
        log().Error("BonusManager: boosted damage overflows; held at the largest float");
        dommage = std::copysign(std::numeric_limits<float>::max(), dommage);
    }
    store().WriteFloat("Dommage", dommage);
    co_await Wait(kForceSeconds);

    // Read again because the store may have changed during the wait; the field still holds the
    // value from before it.
    dommage = store().ReadFloat("Dommage");
    // A StopForce in the meantime has undone the boost already (isActiveForce clear).
    if (dommage > dommage2 && isActiveForce) {
        isActiveForce = false;
        SetActive(particles, false);
        SetActive(PerfectBar, true);
        SetBallColour(Colour::White());
        MakeInteractable("BonusForce");
        SetActive(playerTrail, true);
        timeUpForce = false;
        // Dividing what is stored now, instead of restoring dommage2, keeps a change made during
        // the boost: with force 5, 50 raised to 60 ends as 12.
        DivideStoredDamage();
        SetMusicPitch(1);
        isActive = false;
    }
}

// Ends a boost early, and expects one to be applied, since it divides the stored damage without
// testing for it. The waiting BonusForce is not cancelled; it wakes later, finds isActiveForce
// clear and changes nothing.
void BonusManager::StopForce() {
    SetMusicPitch(1);
    force = store().ReadFloat("force");
    SetActive(particles, false);
    SetActive(PerfectBar, true);
    SetBallColour(Colour::White());
    MakeInteractable("BonusForce");
    timeUpForce = false;
    DivideStoredDamage();
    isActive = false;
    isActiveForce = false;
}

// Divides by the field force, so the caller must have it set to the boost's multiplier: BonusForce
// does so when it starts, StopForce just before the call.
void BonusManager::DivideStoredDamage() {
    float stored = store().ReadFloat("Dommage");
    float divided = stored / force;
    // Catches both a damage divided by 0, which is infinite, and 0 divided by 0, which is NaN. The
    // store is then left untouched.
    if (!std::isfinite(divided)) {
        // A stored force of 0 (or one that is not a number) would leave the ball with an
        // infinite or undefined damage for good; keep the damage it has.
        log().Error("BonusManager: cannot divide the damage by the stored force " + std::to_string(force) +
                    "; damage kept at " + std::to_string(stored));
        dommage = stored;
        return;
    }
    dommage = divided;
    store().WriteFloat("Dommage", dommage);
}

// [SECTION] scene access ------------------------------------------------------------------------

void BonusManager::ShowSprite(GameObject* const& bar, const Sprite* sprite) {
    if (auto* r = RefOn<SpriteRenderer>(bar)) r->sprite = sprite;
}

// Switches the animator component, not the object, so a stopped bar stays in the scene.
void BonusManager::EnableAnimator(GameObject* const& bar, bool enabled) {
    if (auto* a = RefOn<Animator>(bar)) a->SetEnabled(enabled);
}

void BonusManager::SetBallColour(Colour c) {
    if (auto* r = RefOn<SpriteRenderer>(Player)) r->color = c;
}

// Not the last word on the button: BonusCounter disables it again in its Update if the stock is 0
// or less.
void BonusManager::MakeInteractable(std::string_view buttonName) {
    if (auto* b = FindOn<Button>(buttonName)) b->interactable = true;
}

void BonusManager::SetMusicPitch(float pitch) {
    // With no music source there is nothing to reset, and the rest of the bonus's clean-up still
    // runs.
    if (AudioSource* music = SceneCalls::Music(engine())) music->SetPitch(pitch);
}
