#include "play/PlayCounter.h"
#include <string>
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& PlayCounter::Info() const {
    static const ClassInfo info{"PlayCounter", 0, {Field("uiText", &PlayCounter::uiText)}, {}};
    return info;
}

void PlayCounter::Awake() {
    if (auto* label = GetComponent<TextLabel>()) uiText = label;
}

void PlayCounter::Update() {
    playCount = store().ReadInt("playCount");
    if (uiText) uiText->SetText("- Part played: " + std::to_string(playCount));
    store().WriteInt("playCount", playCount);
}
