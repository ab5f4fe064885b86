#include "play/MoveScript.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"

const ClassInfo& MoveScript::Info() const {
    static const ClassInfo info{
        "MoveScript", 0, {Field("forcesautG", &MoveScript::forcesautG), Field("forceBas", &MoveScript::forceBas)}, {}};
    return info;
}

void MoveScript::Update() {
    // Only the first finger counts, and only in the frame it lands.
    bool tap = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (!tap && !Input::GetKeyDown(Key::Space)) return;
    if (auto* rb = GetComponent<Rigidbody2D>()) {
        rb->AddForce(forcesautG);
        rb->AddTorque(20);
    }
}
