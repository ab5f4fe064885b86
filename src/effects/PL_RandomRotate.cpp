/*
 * Eases an object towards a random orientation that a sequence replaces at a fixed pace. Start
 * picks between the repeating sequence and a single target; Update turns the object each frame
 * whatever the choice was.
 */
#include "effects/PL_RandomRotate.h"
#include "platform/Engine.h"
#include "platform/Time.h"

const ClassInfo& PL_RandomRotate::Info() const {
    static const ClassInfo info{"PL_RandomRotate", 0, {Field("rotateEverySecond", &PL_RandomRotate::rotateEverySecond)},
                                {Method("randomRot", &PL_RandomRotate::randomRot)}};
    return info;
}

void PL_RandomRotate::Start() {
    rotTarget = engine().visualRandom.Orientation();
    if (rotateEverySecond > 0) {
        StartSequence(KeepChoosing().Named("randomRot"));
    } else {
        // A pace of nothing would choose a new target every frame: one target, and say so.
        ReportOnce("rotateEverySecond must be above 0; the object turns towards one target only");
        randomRot();
    }
}

TimedSequence PL_RandomRotate::KeepChoosing() {
    for (;;) {
        randomRot();
        // The pace is read again for each wait, so a changed value counts from the next one.
        co_await Wait(rotateEverySecond);
    }
}

void PL_RandomRotate::randomRot() { rotTarget = engine().visualRandom.Orientation(); }

void PL_RandomRotate::Update() {
    GameObject& o = gameObject();
    // The frame time serves as the fraction of the remaining turn: a 0.02 s frame covers about 2%
    // of it, so the motion slows down near the target.
    o.SetOrientation(Quaternion::Lerp(o.orientation(), rotTarget, Time::deltaTime()));
}
