/*
 * Turns the first finger's swipe into one push on the Rigidbody2D of the same object. Update
 * stores the time and position when the touch begins and works out the force from them when it
 * ends, so the swipe's state lives in the component's fields between frames.
 */
#include "play/SwipeScript.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"

const ClassInfo& SwipeScript::Info() const {
    static const ClassInfo info{
        "SwipeScript", 0,
        {Field("throwForce", &SwipeScript::throwForce), Field("forcesautG", &SwipeScript::forcesautG),
         Field("forceBas", &SwipeScript::forceBas), Field("startPos", &SwipeScript::startPos),
         Field("endPos", &SwipeScript::endPos), Field("direction", &SwipeScript::direction),
         Field("touchTimeStart", &SwipeScript::touchTimeStart),
         Field("touchTimeFinish", &SwipeScript::touchTimeFinish), Field("timeInterval", &SwipeScript::timeInterval)},
        {}};
    return info;
}

void SwipeScript::Update() {
    if (Input::touchCount() <= 0) return;
    Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        touchTimeStart = Time::time();
        startPos = touch.position.vector();
    }
    if (touch.phase == TouchPhase::Ended) {
        touchTimeFinish = Time::time();
        timeInterval = touchTimeFinish - touchTimeStart;
        endPos = touch.position.vector();
        direction = startPos - endPos;
        // A swipe with no measurable duration has no speed to give.
        if (timeInterval <= 0) return;
        // direction points from end to start, so the minus sign turns the push along the swipe.
        // With throwForce 0.5, 300 pixels in 0.2 s make 1500 pixels per second and a force of 750.
        if (auto* rb = GetComponent<Rigidbody2D>()) rb->AddForce(-direction / timeInterval * throwForce);
    }
}
