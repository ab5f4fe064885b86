/*
 * Pulls an object towards changing random points and multiplies it once. Start launches Begin,
 * which starts the retargeting loop and later the copies; RandomPos sets the target and resets the
 * frame count that Update uses to strengthen the pull.
 */
#include "effects/PL_RandomMovement.h"
#include "platform/Engine.h"
#include "platform/Time.h"

const ClassInfo& PL_RandomMovement::Info() const {
    static const ClassInfo info{"PL_RandomMovement", 0,
        {Field("speed", &PL_RandomMovement::speed), Field("duplicate", &PL_RandomMovement::duplicate),
         Field("rp", &PL_RandomMovement::rp), Field("counter", &PL_RandomMovement::counter)},
        {Method("RandomPos", &PL_RandomMovement::RandomPos), Method("Spawn", &PL_RandomMovement::Spawn)}};
    return info;
}

void PL_RandomMovement::Start() { StartSequence(Begin().Named("Start")); }

TimedSequence PL_RandomMovement::Begin() {
    if (gameObject().children().empty()) {
        engine().Destroy(&gameObject());
        co_return;
    }
    // The interval is drawn here and passed in, so the loop keeps one pace for its whole life.
    StartSequence(KeepRetargeting(engine().visualRandom.Range(0.3f, 1.1f)).Named("RandomPos"));
    co_await Wait(kCopiesAfterSeconds);
    // Tested after the wait, so the first mover to get here wins. Copies run Begin as well, but
    // find duped set and do not multiply further.
    if (!duped) {
        for (int i = 0; i < duplicate; ++i) StartSequence(Spawn().Named("Spawn"));
        duped = true;
    }
}

TimedSequence PL_RandomMovement::KeepRetargeting(float interval) {
    for (;;) {
        RandomPos();
        co_await Wait(interval);
    }
}

void PL_RandomMovement::RandomPos() {
    // A point within 30 units is stretched per axis, reaching at most 37.5 in x, 26.1 in y and 60
    // in z.
    Vector3 p = engine().visualRandom.InsideUnitSphere() * kReach;
    rp = {p.x * kAxes.x, p.y * kAxes.y, p.z * kAxes.z};
    counter = 0;
}

TimedSequence PL_RandomMovement::Spawn() {
    co_await Wait(engine().visualRandom.Range(0.f, 1.f));
    engine().Instantiate(gameObject(), gameObject().parent());
}

void PL_RandomMovement::Update() {
    ++counter;
    Vector3 from = gameObject().position();
    // At speed 2, a 0.02 s frame and counter 30 the factor is 2 × 0.02 × 30 × 0.05 = 0.06, 6% of
    // the remaining way.
    Vector3 to = Vector3::Lerp(from, rp, speed * Time::deltaTime() * float(counter) * 0.05f);
    // A pull of nothing leaves the object exactly where it is.
    if (!(to == from)) gameObject().SetPosition(to);
}
