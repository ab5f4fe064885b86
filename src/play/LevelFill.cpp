#include "play/LevelFill.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& LevelFill::Info() const {
    static const ClassInfo info{"LevelFill", 0,
                                {Field("levelBar", &LevelFill::levelBar), Field("BarreB", &LevelFill::BarreB),
                                 Field("BarreD", &LevelFill::BarreD), Field("BarreG", &LevelFill::BarreG),
                                 Field("BarreHealthG", &LevelFill::BarreHealthG),
                                 Field("BarreHealthB", &LevelFill::BarreHealthB),
                                 Field("BarreHealthD", &LevelFill::BarreHealthD),
                                 Field("BarreHealthG1", &LevelFill::BarreHealthG1),
                                 Field("BarreHealthB1", &LevelFill::BarreHealthB1),
                                 Field("BarreHealthD1", &LevelFill::BarreHealthD1)},
                                {}};
    return info;
}

bool LevelFill::Active(GameObject* const& bar) { return Ref(bar) && bar->activeSelf(); }

// Hiding the gauge is not enough: Update reads the image even when it is hidden, so its fill must
// be 0 to stay out of the sum.
void LevelFill::HideGauge(GameObject* const& gauge, UIImage* const& image) {
    SetActive(gauge, false);
    if (Ref(image)) image->SetFillAmount(0);
}

void LevelFill::Awake() {
    // The fallback to 100 is the same as in BarreHealth::Awake, so it does not matter which of the
    // two runs first.
    maxHealth1 = store().ReadFloat("BarHealth", 0);
    if (maxHealth1 <= 0) {
        maxHealth1 = 100;
        store().WriteFloat("BarHealth", 100);
    }
    bool b = Active(BarreB), d = Active(BarreD), g = Active(BarreG);
    nbrMulti = (b && d && g) ? 3 : 2;
    if (!b) HideGauge(BarreHealthB, BarreHealthB1);
    if (!d) HideGauge(BarreHealthD, BarreHealthD1);
    if (!g) HideGauge(BarreHealthG, BarreHealthG1);

    // A single bar needs a divisor of 1: with 2, a full gauge would start the level bar at 0.5
    // instead of 0.
    if (b && !d && !g) {
        nbrMulti = 1;
        SetActive(BarreHealthD, false);
        SetActive(BarreHealthG, false);
    } else if (g && !b && !d) {
        nbrMulti = 1;
        SetActive(BarreHealthD, false);
        SetActive(BarreHealthB, false);
    } else if (d && !b && !g) {
        nbrMulti = 1;
        SetActive(BarreHealthG, false);
        SetActive(BarreHealthB, false);
    }
}

void LevelFill::Update() {
    if (!Ref(levelBar) || nbrMulti <= 0) return;
    float g = Ref(BarreHealthG1) ? BarreHealthG1->fillAmount() : 0;
    float b = Ref(BarreHealthB1) ? BarreHealthB1->fillAmount() : 0;
    float d = Ref(BarreHealthD1) ? BarreHealthD1->fillAmount() : 0;
    // With two bars, one full and one at half, this gives 1 - 1.5 / 2 = 0.25; with all gauges
    // empty it reaches 1.
    levelBar->SetFillAmount(1 - (g + b + d) / nbrMulti);
}
