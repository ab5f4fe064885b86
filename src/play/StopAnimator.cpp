/*
 * Disables the Animator on its own object when Stop is called; an object without one is left
 * alone.
 */
#include "play/StopAnimator.h"
#include "platform/Animator.h"

const ClassInfo& StopAnimator::Info() const {
    static const ClassInfo info{"StopAnimator", 0, {}, {Method("Stop", &StopAnimator::Stop)}};
    return info;
}

void StopAnimator::Stop() {
    if (auto* anim = GetComponent<Animator>()) anim->SetEnabled(false);
}
