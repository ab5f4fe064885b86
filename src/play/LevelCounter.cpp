#include "play/LevelCounter.h"
#include <string>
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& LevelCounter::Info() const {
    static const ClassInfo info{"LevelCounter", 0, {Field("uiText", &LevelCounter::uiText)}, {}};
    return info;
}

void LevelCounter::Awake() {
    level = store().ReadInt("GameLevel", 0);
    if (level < 1) {
        level = 1;
        store().WriteInt("GameLevel", 1);
    }
    // Two-digit levels bring the label forward to depth 0.
    if (level >= 10 && Ref(uiText)) {
        Vector3 p = uiText->gameObject().position();
        uiText->gameObject().SetPosition({p.x, p.y, 0});
    }
}

void LevelCounter::Update() {
    if (Ref(uiText)) uiText->SetText(std::to_string(level));
}
