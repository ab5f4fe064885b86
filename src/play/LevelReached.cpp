#include "play/LevelReached.h"
#include <string>
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& LevelReached::Info() const {
    static const ClassInfo info{
        "LevelReached", 0, {Field("uiText", &LevelReached::uiText), Field("level", &LevelReached::level)}, {}};
    return info;
}

void LevelReached::Awake() {
    level = store().ReadInt("GameLevel", 0);
    if (auto* label = GetComponent<TextLabel>()) uiText = label;
    if (uiText) uiText->SetText("LEVEL " + std::to_string(level) + " REACHED !");
}
