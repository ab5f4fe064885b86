/*
 * Rewrites its label on every update from the shared level counter, so a level change made
 * elsewhere shows without any notification.
 */
#include "play/LevelInfo.h"
#include <string>
#include "platform/Ui.h"

const ClassInfo& LevelInfo::Info() const {
    static const ClassInfo info{"LevelInfo", 0, {Field("uiText", &LevelInfo::uiText)}, {}};
    return info;
}

void LevelInfo::Awake() {
    if (auto* label = GetComponent<TextLabel>()) uiText = label;
}

void LevelInfo::Update() {
    if (uiText) uiText->SetText("- Game Level: " + std::to_string(LevelCounterState::level));
}
