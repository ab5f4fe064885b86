/*
 * Keeps a label on the stored gem balance; Update reloads the field each frame, so a change to the
 * balance has to go through the store.
 */
#include "economy/GemsCounter.h"
#include "core/AmountFormat.h"
#include "store/ProgressStore.h"
#include "platform/Ui.h"

const ClassInfo& GemsCounter::Info() const {
    static const ClassInfo info{"GemsCounter", 0,
                                {Field("uiText", &GemsCounter::uiText), Field("gemsCount", &GemsCounter::gemsCount)},
                                {}};
    return info;
}

void GemsCounter::Awake() { gemsCount = store().ReadInt("gemsCount"); }

void GemsCounter::Update() {
    gemsCount = store().ReadInt("gemsCount");
    if (Ref(uiText)) uiText->SetText(FormatGems(gemsCount));
}
