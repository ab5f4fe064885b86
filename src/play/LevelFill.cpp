#include "play/LevelFill.h"
#include "core/ProgressStore.h"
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

bool LevelFill::Active(GameObject* bar, const char* field) { return m_refs.Has(bar, field) && bar->activeSelf(); }

void LevelFill::HideGauge(GameObject* gauge, const char* gaugeField, UIImage* image, const char* imageField) {
    m_refs.SetActive(gauge, false, gaugeField);
    if (m_refs.Has(image, imageField)) image->SetFillAmount(0);
}

void LevelFill::Awake() {
    maxHealth1 = store().ReadFloat("BarHealth", 0);
    if (maxHealth1 <= 0) {
        maxHealth1 = 100;
        store().WriteFloat("BarHealth", 100);
    }
    bool b = Active(BarreB, "BarreB"), d = Active(BarreD, "BarreD"), g = Active(BarreG, "BarreG");
    nbrMulti = (b && d && g) ? 3 : 2;
    if (!b) HideGauge(BarreHealthB, "BarreHealthB", BarreHealthB1, "BarreHealthB1");
    if (!d) HideGauge(BarreHealthD, "BarreHealthD", BarreHealthD1, "BarreHealthD1");
    if (!g) HideGauge(BarreHealthG, "BarreHealthG", BarreHealthG1, "BarreHealthG1");

    if (b && !d && !g) {
        nbrMulti = 1;
        m_refs.SetActive(BarreHealthD, false, "BarreHealthD");
        m_refs.SetActive(BarreHealthG, false, "BarreHealthG");
    } else if (g && !b && !d) {
        nbrMulti = 1;
        m_refs.SetActive(BarreHealthD, false, "BarreHealthD");
        m_refs.SetActive(BarreHealthB, false, "BarreHealthB");
    } else if (d && !b && !g) {
        nbrMulti = 1;
        m_refs.SetActive(BarreHealthG, false, "BarreHealthG");
        m_refs.SetActive(BarreHealthB, false, "BarreHealthB");
    }
}

void LevelFill::Update() {
    if (!m_refs.Has(levelBar, "levelBar") || nbrMulti <= 0) return;
    float g = m_refs.Has(BarreHealthG1, "BarreHealthG1") ? BarreHealthG1->fillAmount() : 0;
    float b = m_refs.Has(BarreHealthB1, "BarreHealthB1") ? BarreHealthB1->fillAmount() : 0;
    float d = m_refs.Has(BarreHealthD1, "BarreHealthD1") ? BarreHealthD1->fillAmount() : 0;
    levelBar->SetFillAmount(1 - (g + b + d) / nbrMulti);
}
