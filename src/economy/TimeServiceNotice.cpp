/*
 * Compares the shared missing-service flag with the notice's active state each frame and switches
 * the object only when the two differ.
 */
#include "economy/TimeServiceNotice.h"
#include "core/SharedState.h"
#include "platform/ClassInfo.h"
#include "platform/GameObject.h"

const ClassInfo& TimeServiceNotice::Info() const {
    static const ClassInfo info{"TimeServiceNotice", 0, {Field("notice", &TimeServiceNotice::notice)}, {}};
    return info;
}

void TimeServiceNotice::Update() {
    const bool show = SaveTime2State::timeServiceMissing;
    if (Ref(notice) && notice->activeSelf() != show) SetActive(notice, show);
}
