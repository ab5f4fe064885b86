/*
 * Runs one gem panel for whichever bonus its Kind describes: the keys, the step and the label text
 * come from m_kind, while level, bar and strength are references into the derived panel's fields.
 * Start, Update and Buy read the store first, and Buy writes back what it changes.
 */
#include "upgrades/BonusUpgrade.h"
#include <algorithm>
#include <cstdint>
#include <limits>
#include "store/ProgressStore.h"
#include "core/SceneCalls.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

void BonusUpgrade::ReadStore() {
    const KeyValueStore& s = store();
    gemsCount = s.ReadInt("gemsCount");
    m_level = s.ReadInt(m_kind.levelKey);
    m_bar = s.ReadFloat(m_kind.barKey);
    m_strength = s.ReadFloat(m_kind.strengthKey);
}

void BonusUpgrade::Start() {
    ReadStore();
    // From here on only the strength is reset; the level and bar keys are left alone.
    if (m_level > 0) return;
    m_strength = m_kind.baseStrength;
    if (m_kind.logsBaseStrength) log().Info(SceneCalls::FloatText(m_strength));
    store().WriteFloat(m_kind.strengthKey, m_strength);
}

void BonusUpgrade::Update() {
    ReadStore();
    if (Ref(Level)) Level->SetText("lvl " + std::to_string(m_level));
    if (Ref(mainText)) mainText->SetText(m_kind.effectLabel(m_strength));
    if (Ref(LevelBar)) LevelBar->SetFillAmount(m_bar);
    if (m_level >= kLastLevel) {
        SetActive(LevelBar1, false);
        if (Ref(Button)) Button->interactable = false;
        SetActive(TextButton, false);
        SetActive(Gems, false);
    }
}

void BonusUpgrade::Buy() {
    ReadStore();
    // With 50 gems and a cost of 50 the purchase goes through and leaves 0; with 49 nothing
    // changes.
    if (gemsCount < cost) return;
    SceneCalls::PlaySound(engine(), "SoundBuy");
    KeyValueStore& s = store();
    // A negative price set by mistake must not overflow the balance.
    gemsCount = int32_t(std::clamp<int64_t>(int64_t(gemsCount) - cost, std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max()));
    s.WriteInt("gemsCount", gemsCount);
    m_level = SceneCalls::AddSaturated(m_level, 1);
    s.WriteInt(m_kind.levelKey, m_level);
    // Five steps of 0.2 bring the bar to about 1 at level 5, where Update closes the panel.
    m_bar = m_bar + kBarStep;
    s.WriteFloat(m_kind.barKey, m_bar);
    m_strength = m_strength + m_kind.step;
    s.WriteFloat(m_kind.strengthKey, m_strength);
}
