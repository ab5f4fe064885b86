/*
 * Keeps a tree of scene objects consistent: a change of name, tag, active state or parent updates
 * the object first and then tells the engine or its registry. Active state is cached for each
 * object and pushed down the tree, while world position, scale and orientation are computed on
 * demand by climbing the parents. Untilted chains use plain 2D arithmetic; a tilt anywhere above
 * switches to quaternions. Transform setters raise a version number that TransformStamp sums along
 * the chain.
 */
#include "platform/GameObject.h"
#include <algorithm>
#include <cassert>
#include "platform/Component.h"
#include "platform/Engine.h"

GameObject::GameObject(Engine& engine, std::string name, uint64_t order)
    : m_engine(engine), m_name(std::move(name)), m_order(order) {}

// Defined here because the header only forward-declares Component, and destroying the unique_ptr
// list needs the complete type.
GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    std::string old = std::move(m_name);
    m_name = std::move(name);
    // The old name goes along because the object already carries the new one by now.
    m_engine.registry().Rename(this, old);
}

void GameObject::SetTag(std::string tag) {
    std::string old = std::move(m_tag);
    m_tag = std::move(tag);
    m_engine.registry().Retag(this, old);
}

void GameObject::SetActive(bool active) {
    if (m_destroyed || m_activeSelf == active) return;
    // The switch is remembered even under an inactive parent, where it changes nothing until that
    // parent becomes active.
    m_activeSelf = active;
    RefreshHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void GameObject::RefreshHierarchy(bool parentActive) {
    bool now = parentActive && m_activeSelf && !m_destroyed;
    // Children depend on this object only through this state, so an unchanged value ends the walk
    // for the whole subtree.
    if (now == m_activeInHierarchy) return;
    m_activeInHierarchy = now;
    // Parents switch before their children, as a player sees a panel appear with its content.
    if (now) m_engine.OnActivated(*this);
    else m_engine.OnDeactivated(*this);
    for (auto* c : m_children) c->RefreshHierarchy(now);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == m_parent) return;
    // A cycle would keep upward walks such as tilted() from ever ending.
    for (GameObject* p = parent; p; p = p->m_parent)
        assert(p != this && "SetParent would make an object its own ancestor");
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (m_parent) m_parent->m_children.push_back(this);
    // Local values are kept, so the object moves in the world: local (1, 0) under a plain parent
    // at (10, 0) lands at (11, 0).
    ++m_transformVersion;
    RefreshHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto* c : m_children) {
        if (c->m_name == name) return c;
        // A grandchild under the first child is found before a second child of the same name.
        if (auto* d = c->FindChild(name)) return d;
    }
    return nullptr;
}

Vector3 GameObject::ChildPosition() const {
    const Vector3& l = m_transform.localPosition;
    if (m_parent->tilted()) return m_parent->TransformPoint(l);
    Vector3 pp = m_parent->position();
    Vector2 ps = m_parent->lossyScale();
    float r = m_parent->rotation() * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    // Scale, then rotate, then shift: local (1, 0) under a parent at (10, 0), turned 90 degrees
    // with scale 2, gives (10, 2). Depth is added unscaled.
    float x = l.x * ps.x, y = l.y * ps.y;
    return {pp.x + c * x - s * y, pp.y + s * x + c * y, pp.z + l.z};
}

void GameObject::SetPosition(Vector3 w) {
    if (!m_parent) { SetLocalPosition(w); return; }
    if (m_parent->tilted()) { SetLocalPosition(m_parent->InverseTransformPoint(w)); return; }
    Vector3 pp = m_parent->position();
    Vector2 ps = m_parent->lossyScale();
    float r = -m_parent->rotation() * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    float dx = w.x - pp.x, dy = w.y - pp.y;
    float x = c * dx - s * dy, y = s * dx + c * dy;
    // An axis with zero parent scale cannot be inverted, so its local value becomes 0.
    SetLocalPosition({ps.x != 0 ? x / ps.x : 0, ps.y != 0 ? y / ps.y : 0, w.z - pp.z});
}

namespace {
bool HasTilt(const Quaternion& q) { return q.x != 0 || q.y != 0; }
Quaternion TurnAboutZ(float degrees) { return Quaternion::AngleAxis(degrees, {0, 0, 1}); }
}  // namespace

Quaternion GameObject::localOrientation() const {
    return TurnAboutZ(m_transform.localRotation) * m_transform.localTilt;
}

void GameObject::SetLocalOrientation(Quaternion q) {
    q = q.Normalized();
    // Twist about z and the swing before it: q = twist · swing, the swing's axis in the plane.
    float twist = 2 * std::atan2(q.z, q.w) * kRadToDeg;
    Quaternion swing = TurnAboutZ(twist).Inverse() * q;
    m_transform.localRotation = twist;
    // HasTilt compares exactly with zero, so a pure z turn must store the identity to stay on the
    // 2D path.
    m_transform.localTilt = HasTilt(swing) ? Quaternion{swing.x, swing.y, 0, swing.w}.Normalized() : Quaternion{};
    ++m_transformVersion;
}

Quaternion GameObject::orientation() const {
    Quaternion local = localOrientation();
    return m_parent ? m_parent->orientation() * local : local;
}

void GameObject::SetOrientation(Quaternion world) {
    if (!m_parent) { SetLocalOrientation(world); return; }
    // World is parent times local, so the parent's inverse goes on the left.
    SetLocalOrientation(m_parent->orientation().Inverse() * world.Normalized());
}

bool GameObject::tilted() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (HasTilt(o->m_transform.localTilt)) return true;
    return false;
}

Vector3 GameObject::TransformPoint(Vector3 l) const {
    Vector2 s = lossyScale();
    return position() + orientation().Rotate({l.x * s.x, l.y * s.y, l.z});
}

Vector3 GameObject::InverseTransformPoint(Vector3 w) const {
    Vector2 s = lossyScale();
    Vector3 v = orientation().Inverse().Rotate(w - position());
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, v.z};
}

Vector2 GameObject::lossyScale() const {
    Vector2 s{m_transform.localScale.x, m_transform.localScale.y};
    if (!m_parent) return s;
    Vector2 p = m_parent->lossyScale();
    return {s.x * p.x, s.y * p.y};
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, bool wantsUpdate) {
    c->m_object = this;
    c->m_wantsUpdate = wantsUpdate;
    c->m_index = uint32_t(m_components.size());
    // Taken before the move, which leaves c null.
    Component& ref = *c;
    m_components.push_back(std::move(c));
    m_engine.OnComponentAttached(ref, wantsUpdate);
}
