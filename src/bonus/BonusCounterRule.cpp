/*
 * Runs one frame of the button rule, then refreshes the stock. The caller's `count` carries the
 * value between calls, so a changed stock reaches the label at once and the button one call later.
 */
#include "bonus/BonusCounterRule.h"
#include <string>
#include "bonus/SceneLinks.h"
#include "core/ProgressStore.h"
#include "core/SharedState.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"

void BonusCounterRule::Apply(Component& counter, SceneLinks& links, int& count, GameObject* Player,
                             TextLabel* uiText, Colour color, std::string_view key, std::string_view buttonName) {
    Engine& e = counter.gameObject().engine();
    Log& log = e.log;
    bool disable = count <= 0;
    if (auto* ball = links.On<SpriteRenderer>(log, Player, "Player", "SpriteRenderer"); ball && ball->color == color)
        disable = true;
    // With stock 2, another ball colour and isActive set, neither branch runs and the button keeps
    // its state.
    if (auto* button = links.OnNamed<Button>(e, buttonName, "Button")) {
        if (disable) button->interactable = false;
        else if (!BonusManagerState::isActive) button->interactable = true;
    }
    count = e.store->ReadInt(key);
    if (links.Need(log, uiText, "uiText")) uiText->SetText("x" + std::to_string(count));
    e.store->WriteInt(key, count);
}
