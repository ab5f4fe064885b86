#include "play/DisableScript.h"

const ClassInfo& DisableScript::Info() const {
    static const ClassInfo info{"DisableScript", 0, {}, {}};
    return info;
}

void DisableScript::Update() {
    // One timer per showing, counted from the first active frame; deactivation ends it, so the
    // next showing starts afresh.
    if (RunningSequences() == 0) StartSequence(Desactive().Named("Desactive"));
}

TimedSequence DisableScript::Desactive() {
    co_await Wait(kShownSeconds);
    gameObject().SetActive(false);
}
