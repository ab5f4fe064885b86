/*
 * Turns the three bars' health numbers into what the player sees. Awake fills all bars to the
 * stored full health; each Update then writes the gauges first and reads them back to trigger
 * explosions and pick saw speeds. The gauges' fill, from 0 to 1, is thus the value the later steps
 * depend on.
 */
#include "play/BarreHealth.h"
#include "store/ProgressStore.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "core/SceneCalls.h"

const ClassInfo& BarreHealth::Info() const {
    static const ClassInfo info{"BarreHealth", 0,
                                {Field("healthBarG", &BarreHealth::healthBarG),
                                 Field("healthBarB", &BarreHealth::healthBarB),
                                 Field("healthBarD", &BarreHealth::healthBarD),
                                 Field("ExplosionG", &BarreHealth::ExplosionG),
                                 Field("ExplosionB", &BarreHealth::ExplosionB),
                                 Field("ExplosionD", &BarreHealth::ExplosionD),
                                 Field("BarreG", &BarreHealth::BarreG), Field("BarreD", &BarreHealth::BarreD),
                                 Field("BarreB", &BarreHealth::BarreB)},
                                {}};
    return info;
}

void BarreHealth::Awake() {
    maxHealth = store().ReadFloat("BarHealth", 0);
    // With nothing usable stored, full health becomes 100 and is written back, so that later
    // readers of "BarHealth" find the same number.
    if (maxHealth <= 0) {
        maxHealth = 100;
        store().WriteFloat("BarHealth", 100);
    }
    log().Info(SceneCalls::FloatText(maxHealth));
    healthG = healthB = healthD = maxHealth;
}

void BarreHealth::Update() {
    ShowGauge(BarreB, healthBarB, healthB);
    ShowGauge(BarreG, healthBarG, healthG);
    ShowGauge(BarreD, healthBarD, healthD);

    // Asking that the bar still be active keeps a top explosion from being switched on again after
    // its bar has been removed.
    if (Ref(healthBarG) && healthBarG->fillAmount() == 0 && BarreG && BarreG->activeSelf())
        SetActive(ExplosionG, true);
    // The bottom explosion goes off even once its bar is gone: the bar vanishes in its animation.
    if (Ref(healthBarB) && healthBarB->fillAmount() == 0)
        SetActive(ExplosionB, true);
    if (Ref(healthBarD) && healthBarD->fillAmount() == 0 && BarreD && BarreD->activeSelf())
        SetActive(ExplosionD, true);

    // A freeze holds the saws at their speed.
    if (!BonusManagerState::timeUpFrozen) SpeedUpSaws();
}

// An inactive bar's gauge is left at its last value, which is why the bottom gauge still reads 0
// after its bar has vanished. For an active bar, 75 health of 150 shows as 0.5.
void BarreHealth::ShowGauge(GameObject* const& bar, UIImage* const& gauge, float health) {
    if (!Ref(bar) || !bar->activeSelf() || !Ref(gauge)) return;
    // A full health of 0 would make the gauge NaN and the bar unbreakable: show it by sign.
    gauge->SetFillAmount(maxHealth > 0 ? health / maxHealth : (health > 0 ? 1.f : 0.f));
}

// From level 12 the bottom bar drives the bottom saws: 60 health of 150 is a fill of 0.4, so speed
// 2. Above 0.75, or at 0, the speed is left as it was.
void BarreHealth::SpeedUpSaws() {
    int level = LevelCounterState::level;
    if (level >= 12 && healthBarB) {
        float f = healthBarB->fillAmount();
        if (f > 0.5f && f <= 0.75f) SetSawSpeed("SciesBas", 1.5f);
        else if (f > 0.25f && f <= 0.5f) SetSawSpeed("SciesBas", 2);
        else if (f > 0 && f <= 0.25f) SetSawSpeed("SciesBas", 2.5f);
    } else if ((level == 10 || level == 11) && healthBarG) {
        // Levels 10 and 11 have a single step: the top-left saws go to 2.5 once that bar is at
        // half or less.
        float f = healthBarG->fillAmount();
        if (f > 0 && f <= 0.5f) SetSawSpeed("SciesHautG", 2.5f);
    }
}

void BarreHealth::SetSawSpeed(const char* objectName, float speed) {
    if (GameObject* saws = Find(objectName))
        if (auto* anim = saws->GetComponent<Animator>()) anim->speed = speed;
}
