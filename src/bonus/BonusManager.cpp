#include "bonus/BonusManager.h"
#include <cmath>
#include <limits>
#include "core/ProgressStore.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"

namespace {
constexpr float kDefaultEclairForce = 0.25f;
constexpr float kDefaultFrozenTime = 7.f;   // seconds
constexpr float kDefaultForce = 5.f;
constexpr float kForceSeconds = 8.f;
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
    maxHealth = store().ReadFloat("BarHealth", 0);
    if (auto* r = m_links.On<SpriteRenderer>(log(), BarreB, "BarreB", "SpriteRenderer")) ActualBar = r->sprite;
    if (auto* r = m_links.On<SpriteRenderer>(log(), BarreH, "BarreH", "SpriteRenderer")) ActualBarUp = r->sprite;
}

void BonusManager::Update() {
    if (m_links.Need(log(), Player, "Player") && !Player->activeInHierarchy()) {
        SetActive(particles, "particles", false);
        SetActive(playerTrail, "playerTrail", false);
    }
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
        isActiveForce = true;
        StartSequence(BonusForce().Named("BonusForce"));
        bonusForce = false;
    }
}

float BonusManager::StrengthOrDefault(const char* key, float fallback) {
    // A strength that was never bought (or was damaged) takes its default, written back.
    float v = store().ReadFloat(key);
    if (v > 0) return v;
    store().WriteFloat(key, fallback);
    return fallback;
}

// [SECTION] lightning ---------------------------------------------------------------------------

// One strike; a lightning bonus is three, each started by the one before. Overlapping bonuses
// share nbrEclair, so a strike numbered above three only flashes.
TimedSequence BonusManager::BonusEclair() {
    eclairForce = StrengthOrDefault("eclairForce", kDefaultEclairForce);
    nbrEclair += 1;
    SetActive(Eclair1, "Eclair1", true);
    co_await Wait(0.5f);

    SetActive(Eclair2, "Eclair2", true);
    co_await NextFrame();

    StartSequence(Tremblement().Named("Tremblement"));
    int vib = store().ReadInt("Vib");
    if ((vib == 2 || vib == 0) && engine().services.vibration) engine().services.vibration->Vibrate();
    SetActive(Eclair3B, "Eclair3B", true);
    if (nbrEclair <= kStrikesPerBonus) {
        Play("SoundEclair");
        // Division first, then the product, then the sum, all in float: the bars of one level
        // must end exactly where three strikes put them.
        BarreHealthState::healthG += eclairForce / -3.f * maxHealth;
        BarreHealthState::healthD += eclairForce / -3.f * maxHealth;
        BarreHealthState::healthB += eclairForce / -3.f * maxHealth;
    }
    co_await Wait(0.05f);

    SetActive(Eclair3G, "Eclair3G", true);
    co_await Wait(0.05f);

    SetActive(Eclair3D, "Eclair3D", true);
    co_await Wait(0.5f);

    SetActive(Eclair1, "Eclair1", false);
    SetActive(Eclair2, "Eclair2", false);
    SetActive(Eclair3B, "Eclair3B", false);
    SetActive(Eclair3G, "Eclair3G", false);
    SetActive(Eclair3D, "Eclair3D", false);
    if (nbrEclair <= kStrikesPerBonus - 1) {
        StartSequence(BonusEclair().Named("BonusEclair"));
    } else {
        nbrEclair = 0;
        MakeInteractable("BonusEclair");
    }
    isActive = false;
}

TimedSequence BonusManager::Tremblement() {
    GameObject* cam = m_links.MainCamera(engine());
    if (cam) cam->SetPosition({0.12f, 0.12f, -10});
    co_await Wait(0.05f);
    cam = m_links.MainCamera(engine());
    if (cam) cam->SetPosition({-0.12f, 0.12f, -10});
    co_await Wait(0.05f);
    cam = m_links.MainCamera(engine());
    if (cam) cam->SetPosition({0, 0, -10});
}

// [SECTION] freeze ------------------------------------------------------------------------------

TimedSequence BonusManager::BonusFrozen() {
    Play("SoundIce");
    frozenTime = StrengthOrDefault("frozenTime", kDefaultFrozenTime);
    timeUpFrozen = true;
    SetSawSpeed(ScieB, "ScieB", 0);
    SetSawSpeed(ScieG, "ScieG", 0);
    SetSawSpeed(ScieD, "ScieD", 0);
    SetActive(ScieBF, "ScieBF", true);
    SetActive(ScieGF, "ScieGF", true);
    SetActive(ScieDF, "ScieDF", true);
    ShowSprite(BarreB, "BarreB", FrozenBar);
    ShowSprite(BarreG, "BarreG", FrozenBar);
    ShowSprite(BarreD, "BarreD", FrozenBar);
    ShowSprite(BarreH, "BarreH", FrozenBarUp);
    EnableAnimator(BarreB1, "BarreB1", false);
    EnableAnimator(BarreD1, "BarreD1", false);
    EnableAnimator(BarreG1, "BarreG1", false);
    co_await Wait(frozenTime);

    SetSawSpeed(ScieB, "ScieB", 1);
    SetSawSpeed(ScieG, "ScieG", 1);
    SetSawSpeed(ScieD, "ScieD", 1);
    SetActive(ScieBF, "ScieBF", false);
    SetActive(ScieGF, "ScieGF", false);
    SetActive(ScieDF, "ScieDF", false);
    ShowSprite(BarreB, "BarreB", ActualBar);
    ShowSprite(BarreG, "BarreG", ActualBar);
    ShowSprite(BarreD, "BarreD", ActualBar);
    ShowSprite(BarreH, "BarreH", ActualBarUp);
    // Bars start moving from level 15 (top-left), 30 (top-right) and 45 (bottom); from level 100
    // on none moves again.
    int level = LevelCounterState::level;
    if (level >= 15 && level < 100) EnableAnimator(BarreG1, "BarreG1", true);
    if (level >= 30 && level < 100) EnableAnimator(BarreD1, "BarreD1", true);
    if (level >= 45 && level < 100) EnableAnimator(BarreB1, "BarreB1", true);
    MakeInteractable("BonusFrozen");
    timeUpFrozen = false;
    isActive = false;
}

// [SECTION] damage boost ------------------------------------------------------------------------

// The ball reads its damage from "Dommage" every frame, so the boost works through the store.
TimedSequence BonusManager::BonusForce() {
    force = StrengthOrDefault("force", kDefaultForce);
    SetActive(playerTrail, "playerTrail", false);
    SetActive(PerfectTrail, "PerfectTrail", false);
    SetActive(PerfectBar, "PerfectBar", false);
    timeUpForce = true;
    SetActive(particles, "particles", true);
    SetBallColour(Colour::Red());
    dommage = store().ReadFloat("Dommage");
    dommage2 = dommage;
    dommage = dommage * force;
    if (std::isinf(dommage) && !std::isinf(dommage2)) {
        // A finite damage stays finite, so dividing it back later still means something.
        log().Error("BonusManager: boosted damage overflows; held at the largest float");
        dommage = std::copysign(std::numeric_limits<float>::max(), dommage);
    }
    store().WriteFloat("Dommage", dommage);
    co_await Wait(kForceSeconds);

    dommage = store().ReadFloat("Dommage");
    // A StopForce in the meantime has undone the boost already (isActiveForce clear).
    if (dommage > dommage2 && isActiveForce) {
        isActiveForce = false;
        SetActive(particles, "particles", false);
        SetActive(PerfectBar, "PerfectBar", true);
        SetBallColour(Colour::White());
        MakeInteractable("BonusForce");
        SetActive(playerTrail, "playerTrail", true);
        timeUpForce = false;
        DivideStoredDamage();
        SetMusicPitch(1);
        isActive = false;
    }
}

void BonusManager::StopForce() {
    SetMusicPitch(1);
    force = store().ReadFloat("force");
    SetActive(particles, "particles", false);
    SetActive(PerfectBar, "PerfectBar", true);
    SetBallColour(Colour::White());
    MakeInteractable("BonusForce");
    timeUpForce = false;
    DivideStoredDamage();
    isActive = false;
    isActiveForce = false;
}

void BonusManager::DivideStoredDamage() {
    float stored = store().ReadFloat("Dommage");
    float divided = stored / force;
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

void BonusManager::SetActive(GameObject* o, std::string_view field, bool active) {
    if (m_links.Need(log(), o, field)) o->SetActive(active);
}

void BonusManager::ShowSprite(GameObject* o, std::string_view field, const Sprite* sprite) {
    if (auto* r = m_links.On<SpriteRenderer>(log(), o, field, "SpriteRenderer")) r->sprite = sprite;
}

void BonusManager::SetSawSpeed(GameObject* o, std::string_view field, float speed) {
    if (auto* a = m_links.On<Animator>(log(), o, field, "Animator")) a->speed = speed;
}

void BonusManager::EnableAnimator(GameObject* o, std::string_view field, bool enabled) {
    if (auto* a = m_links.On<Animator>(log(), o, field, "Animator")) a->SetEnabled(enabled);
}

void BonusManager::SetBallColour(Colour c) {
    if (auto* r = m_links.On<SpriteRenderer>(log(), Player, "Player", "SpriteRenderer")) r->color = c;
}

void BonusManager::MakeInteractable(std::string_view buttonName) {
    if (auto* b = m_links.OnNamed<Button>(engine(), buttonName, "Button")) b->interactable = true;
}

void BonusManager::Play(std::string_view soundName) {
    if (auto* s = m_links.OnNamed<AudioSource>(engine(), soundName, "AudioSource")) s->Play();
}

void BonusManager::SetMusicPitch(float pitch) {
    if (auto* music = m_links.OnMainCamera<AudioSource>(engine(), "AudioSource")) music->SetPitch(pitch);
}
