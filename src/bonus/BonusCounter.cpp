#include "bonus/BonusCounter.h"
#include <string>
#include "store/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"

void BonusCounter::Start() { Count() = store().ReadInt(m_key); }

void BonusCounter::Update() {
    int& count = Count();
    bool disable = count <= 0;
    if (auto* ball = RefOn<SpriteRenderer>(Player); ball && ball->color == color) disable = true;
    if (auto* button = FindOn<Button>(m_buttonName)) {
        // While a bonus runs a button is never enabled, but one left enabled stays so.
        if (disable) button->interactable = false;
        else if (!BonusManagerState::isActive) button->interactable = true;
    }
    count = store().ReadInt(m_key);
    if (Ref(uiText)) uiText->SetText("x" + std::to_string(count));
    store().WriteInt(m_key, count);
}
