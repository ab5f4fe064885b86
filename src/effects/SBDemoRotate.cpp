/*
 * Turns the object by `speed` × frame time, so 50 gives one degree in a 0.02 s frame.
 */
#include "effects/SBDemoRotate.h"
#include "platform/Time.h"

const ClassInfo& SBDemoRotate::Info() const {
    static const ClassInfo info{"SBDemoRotate", 0, {Field("speed", &SBDemoRotate::speed)}, {}};
    return info;
}

void SBDemoRotate::Update() {
    GameObject& o = gameObject();
    o.SetLocalOrientation(o.localOrientation() * Quaternion::AngleAxis(speed * Time::deltaTime(), {0, 1, 0}));
}
