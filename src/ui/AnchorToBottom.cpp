/*
 * Shifts its object down from a position remembered once, so repeated updates never add up:
 * offsetY 120 at scale 0.5 gives 240.
 */
#include "ui/AnchorToBottom.h"
#include "platform/Engine.h"

const ClassInfo& AnchorToBottom::Info() const {
    static const ClassInfo info{"AnchorToBottom", 0, {}, {}};
    return info;
}

void AnchorToBottom::Start() {
    if (!m_haveBase) m_base = gameObject().localPosition();
    // Set before Update runs, otherwise Start and Update would call each other endlessly.
    m_haveBase = true;
    Update();
}

void AnchorToBottom::Update() {
    if (!m_haveBase) Start();
    const Letterbox& lb = engine().input().letterbox();
    // The room below the reference screen, in reference pixels.
    float below = lb.scale > 0 ? lb.offsetY / lb.scale : 0;
    Vector3 p = m_base;
    p.y -= below;
    if (p.y != gameObject().localPosition().y) gameObject().SetLocalPosition(p);
}
