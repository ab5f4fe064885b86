// The Box2D adapter: the only file that includes Box2D.
//
// Box2D must not be changed from inside its callbacks, so the contact listener only records
// pairs; they are delivered after the step, when bodies may be switched, moved or disabled.
#include <box2d/box2d.h>
#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

// Ties one Box2D body to the object it stands for. Impl::bodies owns the handle; colliders, the
// Rigidbody2D and the static map hold raw pointers to it, so it must outlive their use of it.
struct BodyHandle {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rb = nullptr;        // null: a static body made for colliders alone
    std::vector<Collider2D*> colliders;
    uint64_t stamp = ~0ull;           // object's transform stamp last synced with the body
    bool drivenByTransform = false;   // kinematic velocity was set to follow the transform
    uint64_t order = 0;
};

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
b2BodyType ToB2(BodyType t) {
    switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    default: return b2_staticBody;
    }
}
}  // namespace

// Holds the Box2D world and listens to its contacts. Anything that adds or removes a body or
// changes its type must set `movingDirty`, because `moving` holds raw pointers that Step walks.
struct PhysicsWorld::Impl : b2ContactListener {
    b2World world{b2Vec2(0, -9.81f)};
    // Each handle has its own allocation, so the raw pointers stay valid when the vector grows or
    // closes a gap.
    std::vector<std::unique_ptr<BodyHandle>> bodies;            // creation order
    std::vector<BodyHandle*> moving;      // the bodies that are not static, in creation order
    bool movingDirty = true;
    // Lets all colliders of an object without a Rigidbody2D share one static body.
    std::unordered_map<GameObject*, BodyHandle*> staticByObject;
    std::vector<std::pair<Collider2D*, Collider2D*>> begun;
    std::vector<std::pair<Collider2D*, Collider2D*>> delivering;   // the last step's, being delivered
    uint64_t nextOrder = 0;

    Impl() { world.SetContactListener(this); }
    // Runs inside world.Step. Sensors report here as well as solid fixtures, so triggers and
    // collisions end up in the same list.
    void BeginContact(b2Contact* c) override {
        auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        if (a && b) begun.emplace_back(a, b);
    }
    // A body with a Rigidbody2D follows that component's switches, even without colliders; a
    // static one is on only while it has a collider.
    bool Enabled(const BodyHandle& h) const {
        if (!h.object->activeInHierarchy() || h.object->destroyed()) return false;
        if (h.rb) return h.rb->enabled() && h.rb->simulated();
        return !h.colliders.empty();
    }
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

Vector2 PhysicsWorld::gravity() const { return FromB2(m_impl->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vector2 g) { m_impl->world.SetGravity(ToB2(g)); }
int PhysicsWorld::bodyCount() const { return m_impl->world.GetBodyCount(); }

// Builds the body where the object is now and notes the transform stamp, so the first Step does
// not take the starting place for a move. A static body has no colliders yet and is therefore
// switched off at the end; AttachCollider switches it on.
BodyHandle* PhysicsWorld::CreateBody(GameObject& o, Rigidbody2D* rb) {
    auto h = std::make_unique<BodyHandle>();
    h->object = &o;
    h->rb = rb;
    h->order = m_impl->nextOrder++;
    b2BodyDef bd;
    bd.type = rb ? ToB2(rb->def.type) : b2_staticBody;
    Vector3 p = o.position();
    bd.position = {p.x, p.y};
    bd.angle = o.rotation() * kDegToRad;
    if (rb) {
        bd.gravityScale = rb->def.gravityScale;
        bd.linearDamping = rb->def.linearDamping;
        bd.angularDamping = rb->def.angularDamping;
        bd.fixedRotation = rb->def.fixedRotation;
        bd.bullet = rb->def.bullet;
        bd.allowSleep = rb->def.canSleep;
    }
    bd.userData.pointer = reinterpret_cast<uintptr_t>(h.get());
    h->body = m_impl->world.CreateBody(&bd);
    h->stamp = o.TransformStamp();
    BodyHandle* raw = h.get();
    m_impl->bodies.push_back(std::move(h));
    m_impl->movingDirty = true;
    if (!rb) m_impl->staticByObject[&o] = raw;
    RefreshEnabled(raw);
    return raw;
}

// Frees the body, its fixtures and the handle, so `b` must not be used afterwards. The handle is
// erased after the last read of its fields.
void PhysicsWorld::DestroyBody(BodyHandle* b) {
    if (!b) return;
    // Destroying the body frees its fixtures too. With both pointers null, a later DetachCollider
    // or collider destructor finds nothing to do.
    for (auto* c : b->colliders) { c->m_body = nullptr; c->m_fixture = nullptr; }
    m_impl->world.DestroyBody(b->body);
    if (!b->rb) m_impl->staticByObject.erase(b->object);
    std::erase_if(m_impl->begun, [b](auto& p) { return p.first->m_body == b || p.second->m_body == b; });
    std::erase_if(m_impl->bodies, [b](auto& u) { return u.get() == b; });
    m_impl->movingDirty = true;
}

// Gives the collider a fixture on its object's body, making the body first if needed. Calling it
// again for an attached collider does nothing, so OnEnable and Rigidbody2D::Awake may both ask, in
// either order.
void PhysicsWorld::AttachCollider(Collider2D& c) {
    if (c.m_fixture) return;
    GameObject& o = c.gameObject();
    BodyHandle* h = nullptr;
    if (auto* rb = o.GetComponent<Rigidbody2D>()) {
        // A collider may be enabled before its Rigidbody2D wakes. The body is then made here, and
        // Awake finds it and makes no second one.
        if (!rb->m_body) rb->m_body = CreateBody(o, rb);
        h = rb->m_body;
    } else {
        auto it = m_impl->staticByObject.find(&o);
        h = it != m_impl->staticByObject.end() ? it->second : CreateBody(o, nullptr);
    }
    Vector2 s = o.lossyScale();
    // The sign of a mirrored scale is dropped, so radii and box sizes cannot turn negative.
    s = {std::abs(s.x), std::abs(s.y)};
    Vector2 off{c.def.offset.x * s.x, c.def.offset.y * s.y};

    b2FixtureDef fd;
    fd.friction = c.def.friction;
    fd.restitution = c.def.restitution;
    fd.isSensor = c.def.isTrigger;
    // Any positive density will do for a dynamic body: it gives RefreshMass a mass and inertia to
    // scale to the one asked for.
    fd.density = 1;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // These can live on the stack because CreateFixture copies the shape it is given.
    b2CircleShape circle;
    b2PolygonShape poly;
    b2ChainShape chain;
    switch (c.shape()) {
    case Collider2D::Shape::Circle:
        // A circle cannot become an ellipse, so the larger scale wins: radius 1 at scale (2, 3)
        // becomes 3.
        circle.m_radius = static_cast<CircleCollider2D&>(c).radius * std::max(s.x, s.y);
        circle.m_p = ToB2(off);
        fd.shape = &circle;
        break;
    case Collider2D::Shape::Box: {
        Vector2 size = static_cast<BoxCollider2D&>(c).size;
        // SetAsBox takes half extents: width 2 at scale 1.5 gives 1.5. The floor of 0.005 keeps a
        // box of zero size from becoming a degenerate polygon.
        poly.SetAsBox(std::max(size.x * s.x * 0.5f, 0.005f), std::max(size.y * s.y * 0.5f, 0.005f), ToB2(off), 0);
        fd.shape = &poly;
        break;
    }
    case Collider2D::Shape::Polygon: {
        auto& pts = static_cast<PolygonCollider2D&>(c).points;
        std::vector<b2Vec2> v;
        // Box2D limits a polygon's corners, so points past that limit are ignored. Set then builds
        // the convex hull of the rest, which fills in any dents.
        for (size_t i = 0; i < pts.size() && i < b2_maxPolygonVertices; ++i)
            v.push_back({pts[i].x * s.x + off.x, pts[i].y * s.y + off.y});
        // Too few points for an area: the collider stays unattached, with both its pointers null.
        if (v.size() < 3) return;
        poly.Set(v.data(), int32(v.size()));
        fd.shape = &poly;
        break;
    }
    case Collider2D::Shape::Edge: {
        auto& pts = static_cast<EdgeCollider2D&>(c).points;
        std::vector<b2Vec2> v;
        for (auto& p : pts) v.push_back({p.x * s.x + off.x, p.y * s.y + off.y});
        if (v.size() < 2) return;
        chain.CreateChain(v.data(), int32(v.size()), v.front(), v.back());
        fd.shape = &chain;
        break;
    }
    }
    c.m_fixture = h->body->CreateFixture(&fd);
    c.m_body = h;
    h->colliders.push_back(&c);
    // Box2D works the mass out again from density when a fixture is added, which overwrites the
    // mass set earlier.
    RefreshMass(h);
    RefreshEnabled(h);
}

// Removes the fixture and any recorded pair that names this collider, so no pair waiting in
// `begun` keeps a pointer to it.
void PhysicsWorld::DetachCollider(Collider2D& c) {
    BodyHandle* h = c.m_body;
    if (!h) return;
    if (c.m_fixture) h->body->DestroyFixture(static_cast<b2Fixture*>(c.m_fixture));
    c.m_fixture = nullptr;
    c.m_body = nullptr;
    std::erase(h->colliders, &c);
    std::erase_if(m_impl->begun, [&c](auto& p) { return p.first == &c || p.second == &c; });
    // The last collider takes its static body with it. `h` is freed by this call, hence the return
    // before the refreshes.
    if (!h->rb && h->colliders.empty()) { DestroyBody(h); return; }
    RefreshMass(h);
    RefreshEnabled(h);
}

// Brings the body's on/off state in line with the object and component. Call it after whatever
// Enabled reads has changed. Switching off drops the body's contacts, so a pair still touching
// when it comes back begins anew.
void PhysicsWorld::RefreshEnabled(BodyHandle* h) {
    if (!h) return;
    bool on = m_impl->Enabled(*h);
    if (on && !h->body->IsEnabled()) {
        // The object may have moved while it was off: start from where it is now.
        Vector3 p = h->object->position();
        h->body->SetTransform({p.x, p.y}, h->object->rotation() * kDegToRad);
        // Marks this place as already synced; otherwise the next Step would treat the jump as a
        // fresh move and could sweep a kinematic body.
        h->stamp = h->object->TransformStamp();
    }
    if (on != h->body->IsEnabled()) h->body->SetEnabled(on);
}

// Scales the density-based mass to the one in `def`, with inertia in proportion and the centre
// kept. A 2 by 3 box at density 1 has mass 6; for a mass of 3, k is 0.5 and the inertia halves
// too. A mass of zero or less in `def` counts as 1.
void PhysicsWorld::RefreshMass(BodyHandle* h) {
    if (!h || !h->rb || h->body->GetType() != b2_dynamicBody || h->body->GetFixtureList() == nullptr) return;
    h->body->ResetMassData();
    b2MassData md;
    h->body->GetMassData(&md);
    float target = h->rb->def.mass > 0 ? h->rb->def.mass : 1.f;
    if (md.mass > 0) {
        float k = target / md.mass;
        md.I *= k;
        md.mass = target;
        h->body->SetMassData(&md);
    }
}

// SetType resets the mass data, so the mass is set again afterwards. The flag is cleared so that
// Step does not stop a velocity that no longer comes from following the transform.
void PhysicsWorld::SetBodyType(BodyHandle* h, BodyType t) {
    if (!h) return;
    h->body->SetType(ToB2(t));
    h->drivenByTransform = false;
    m_impl->movingDirty = true;
    RefreshMass(h);
}

Vector2 PhysicsWorld::BodyVelocity(BodyHandle* h) const { return h ? FromB2(h->body->GetLinearVelocity()) : Vector2{}; }
void PhysicsWorld::SetBodyVelocity(BodyHandle* h, Vector2 v) {
    if (!h) return;
    // The velocity now belongs to the caller. Left set, the flag would make the next Step zero it
    // when the transform has not moved.
    h->drivenByTransform = false;
    h->body->SetLinearVelocity(ToB2(v));
}
float PhysicsWorld::BodyAngularVelocity(BodyHandle* h) const { return h ? h->body->GetAngularVelocity() : 0.f; }
void PhysicsWorld::SetBodyAngularVelocity(BodyHandle* h, float w) { if (h) h->body->SetAngularVelocity(w); }
float PhysicsWorld::BodyMass(BodyHandle* h) const { return h ? h->body->GetMass() : 0.f; }
float PhysicsWorld::BodyInertia(BodyHandle* h) const { return h ? h->body->GetInertia() : 0.f; }
void PhysicsWorld::SetBodyGravityScale(BodyHandle* h, float g) { if (h) h->body->SetGravityScale(g); }
bool PhysicsWorld::BodyTakesForces(const BodyHandle* h) const {
    return h && h->body->IsEnabled() && h->body->GetType() == b2_dynamicBody;
}

// Runs one step in four stages: moved transforms and pending forces go into the bodies, Box2D
// advances, the results go back to the transforms, and new contacts are delivered. Handlers
// therefore see objects at their places after the step.
void PhysicsWorld::Step(float dt) {
    Impl& m = *m_impl;
    for (auto& up : m.bodies) {
        BodyHandle& h = *up;
        if (!h.body->IsEnabled()) {
            // Nothing carries over to the step that brings it back.
            if (h.rb) h.rb->ClearPendingForces();
            continue;
        }
        uint64_t stamp = h.object->TransformStamp();
        b2BodyType type = h.body->GetType();
        // A changed stamp means something other than this function's write-back moved the object,
        // so the transform wins over the body.
        if (stamp != h.stamp) {
            Vector3 p = h.object->position();
            float angle = h.object->rotation() * kDegToRad;
            // Going from x = 1 to x = 1.5 with dt = 0.02 gives a velocity of 25, which arrives in
            // exactly this step. With dt = 0 there is no such velocity, so the body is placed
            // directly.
            if (type == b2_kinematicBody && dt > 0) {
                // Sweep to the new place over this step so the solver sees the motion.
                b2Vec2 cur = h.body->GetPosition();
                h.body->SetLinearVelocity({(p.x - cur.x) / dt, (p.y - cur.y) / dt});
                h.body->SetAngularVelocity((angle - h.body->GetAngle()) / dt);
                h.drivenByTransform = true;
            } else {
                h.body->SetTransform({p.x, p.y}, angle);
            }
            // The object did not move since the sweep, so the sweep's velocity is taken away;
            // otherwise the body would glide on past its target.
            h.stamp = stamp;
        } else if (type == b2_kinematicBody && h.drivenByTransform) {
            h.body->SetLinearVelocity({0, 0});
            h.body->SetAngularVelocity(0);
            h.drivenByTransform = false;
        }
        if (h.rb) {
            if (type == b2_dynamicBody) {
                // The `true` wakes a sleeping body. Testing for zero first lets bodies without a
                // pending force stay asleep.
                if (h.rb->m_force.x != 0 || h.rb->m_force.y != 0) h.body->ApplyForceToCenter(ToB2(h.rb->m_force), true);
                if (h.rb->m_torque != 0) h.body->ApplyTorque(h.rb->m_torque, true);
            }
            // Cleared whatever the body type, so a force acts for one step only.
            h.rb->m_force = {};
            h.rb->m_torque = 0;
        }
    }

    m.begun.clear();
    // Eight velocity and three position iterations. BeginContact fills `begun` during this call.
    m.world.Step(dt, 8, 3);

    // Must come before the loop below: after a DestroyBody the old list may still point to a freed
    // handle.
    if (m.movingDirty) {
        m.moving.clear();
        for (auto& up : m.bodies) if (up->body->GetType() != b2_staticBody) m.moving.push_back(up.get());
        m.movingDirty = false;
    }
    for (BodyHandle* hp : m.moving) {
        BodyHandle& h = *hp;
        const b2BodyType type = h.body->GetType();
        if (!h.body->IsEnabled()) continue;
        GameObject& o = *h.object;
        const b2Vec2 p = h.body->GetPosition();
        // Rotation follows the body; keep the parent-relative form.
        const bool turns = type == b2_dynamicBody || h.drivenByTransform;
        if (!o.parent()) {
            // A root object (most bodies): its local values are its world values, and one that
            // did not move keeps its transform, so nothing downstream sees a change.
            // Compared bit for bit, so a -0 written as +0 still counts as a change.
            Vector3 cur = o.localPosition();
            if (!SameBits(cur.x, p.x) || !SameBits(cur.y, p.y)) o.SetLocalPosition({p.x, p.y, cur.z});
            if (turns) {
                float deg = h.body->GetAngle() * kRadToDeg;
                if (!SameBits(o.localRotation(), deg)) o.SetLocalRotation(deg);
            }
        } else {
            Vector3 cur = o.position();
            o.SetPosition({p.x, p.y, cur.z});
            // The body's angle is in world terms: 90 degrees under a parent turned by 30 is stored
            // as 60.
            if (turns) o.SetLocalRotation(h.body->GetAngle() * kRadToDeg - o.parent()->rotation());
        }
        // Takes in the write just made, so that the next Step does not mistake it for a move by
        // the game and push it back into the body.
        h.stamp = o.TransformStamp();
    }

    // Deliver after the step; handlers may switch, move or disable bodies now. The pairs move to
    // a buffer of their own (kept, so a step with contacts allocates nothing): a handler that
    // destroys a body prunes the next step's list, not this one.
    std::swap(m.delivering, m.begun);
    m.begun.clear();
    for (auto& [a, b] : m.delivering) {
        GameObject& oa = a->gameObject();
        GameObject& ob = b->gameObject();
        // Tells one side about the other. Activity is checked again for each side, so if the first
        // side's handler switches either object off, the second side hears nothing.
        auto deliver = [](GameObject& self, GameObject& other) {
            if (!self.activeInHierarchy() || !other.activeInHierarchy()) return;
            auto& comps = self.components();
            // Goes by index because a handler may add components, and growth of the vector would
            // invalidate iterators.
            for (size_t i = 0; i < comps.size(); ++i) {
                Component* c = comps[i].get();
                if (c->isActiveAndEnabled()) c->OnContactBegin(other);
                if (!self.activeInHierarchy()) break;
            }
        };
        deliver(oa, ob);
        deliver(ob, oa);
    }
    m.delivering.clear();
}

// Finds the colliders under a point, highest object order first; the sequence among equal orders
// is unspecified. Triggers are included. Disabled bodies are not found, and neither are edge
// colliders, since a chain has no inside.
std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 pt) {
    struct Query : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* f) override {
            // The box query only finds candidates by their bounds; this exact test decides.
            if (f->TestPoint(p)) hits.push_back(reinterpret_cast<Collider2D*>(f->GetUserData().pointer));
            // Carries on with the query; false would end it at the first candidate.
            return true;
        }
    } q;
    q.p = ToB2(pt);
    b2AABB box;
    box.lowerBound = {pt.x - 0.001f, pt.y - 0.001f};
    box.upperBound = {pt.x + 0.001f, pt.y + 0.001f};
    m_impl->world.QueryAABB(&q, box);
    std::sort(q.hits.begin(), q.hits.end(), [](Collider2D* a, Collider2D* b) {
        return a->gameObject().order() > b->gameObject().order();
    });
    return q.hits;
}

// Condenses position, angle and velocities of every body, disabled ones included, into one number.
// It works on exact bits in creation order: +0 and -0 differ, and so do the same bodies created in
// another order.
uint64_t PhysicsWorld::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        // Takes the bytes from lowest to highest by shifting, so the result does not depend on the
        // machine's byte order. The multiplication wraps modulo 2^64.
        for (int i = 0; i < 4; ++i) { h ^= (bits >> (i * 8)) & 0xff; h *= 1099511628211ull; }
    };
    for (auto& up : m_impl->bodies) {
        const b2Body* b = up->body;
        mix(b->GetPosition().x); mix(b->GetPosition().y); mix(b->GetAngle());
        mix(b->GetLinearVelocity().x); mix(b->GetLinearVelocity().y); mix(b->GetAngularVelocity());
    }
    return h;
}

// -- Components -----------------------------------------------------------------------------

static PhysicsWorld& World() { return Engine::Current().physics(); }

// Picks up colliders that were enabled before this component woke; those already attached are
// passed over by AttachCollider.
void Rigidbody2D::Awake() {
    if (!m_body) m_body = World().CreateBody(gameObject(), this);
    for (auto& c : gameObject().components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->isActiveAndEnabled()) World().AttachCollider(*col);
}
void Rigidbody2D::OnEnable() { World().RefreshEnabled(m_body); }
void Rigidbody2D::OnDisable() {
    ClearPendingForces();
    World().RefreshEnabled(m_body);
}
// World() needs a current engine, so once there is none the body is left alone.
Rigidbody2D::~Rigidbody2D() {
    if (m_body && Engine::HasCurrent()) World().DestroyBody(m_body);
}
Vector2 Rigidbody2D::velocity() const { return World().BodyVelocity(m_body); }
void Rigidbody2D::SetVelocity(Vector2 v) { World().SetBodyVelocity(m_body, v); }
// Components speak degrees, Box2D radians: 180 degrees per second here is about 3.14 there.
float Rigidbody2D::angularVelocity() const { return World().BodyAngularVelocity(m_body) * kRadToDeg; }
void Rigidbody2D::SetAngularVelocity(float d) { World().SetBodyAngularVelocity(m_body, d * kDegToRad); }
bool Rigidbody2D::takesForces() const {
    return def.type == BodyType::Dynamic && m_simulated && World().BodyTakesForces(m_body);
}
// Collected until the next Step, so several calls add up. A force given while the body cannot take
// it is dropped, not saved for later.
void Rigidbody2D::AddForce(Vector2 f) {
    if (takesForces()) m_force = m_force + f;
}
void Rigidbody2D::AddTorque(float t) {
    if (takesForces()) m_torque += t;
}
void Rigidbody2D::Rest() {
    World().SetBodyVelocity(m_body, {0, 0});
    World().SetBodyAngularVelocity(m_body, 0);
}
void Rigidbody2D::ClearPendingForces() { m_force = {}; m_torque = 0; }
// Pending forces are dropped on turning kinematic, so none is left over from the dynamic state.
// Passing false makes the body dynamic, whatever type it had before.
void Rigidbody2D::SetKinematic(bool k) {
    BodyType t = k ? BodyType::Kinematic : BodyType::Dynamic;
    if (def.type == t) return;
    def.type = t;
    if (k) ClearPendingForces();
    World().SetBodyType(m_body, t);
}
// The flag changes first because RefreshEnabled decides from the current state.
void Rigidbody2D::SetSimulated(bool s) {
    m_simulated = s;
    if (!s) ClearPendingForces();
    World().RefreshEnabled(m_body);
}
void Rigidbody2D::SetGravityScale(float g) { def.gravityScale = g; World().SetBodyGravityScale(m_body, g); }
// Before the body exists, the configured mass is the answer.
float Rigidbody2D::mass() const { return m_body ? World().BodyMass(m_body) : def.mass; }
float Rigidbody2D::inertia() const { return World().BodyInertia(m_body); }

void Collider2D::Awake() {}
void Collider2D::OnEnable() { World().AttachCollider(*this); }
// Disabling removes the fixture altogether, and enabling builds a new one from the shape, offset
// and scale of that moment.
void Collider2D::OnDisable() { World().DetachCollider(*this); }
// `m_body` is already null if the collider was disabled or its body destroyed first, so nothing is
// detached twice.
Collider2D::~Collider2D() {
    if (m_body && Engine::HasCurrent()) World().DetachCollider(*this);
}

// Built on the first call and shared by all instances, as in the other Info methods below.
const ClassInfo& Rigidbody2D::Info() const {
    static const ClassInfo info{"Rigidbody2D", 0, {}, {}};
    return info;
}
const ClassInfo& CircleCollider2D::Info() const {
    static const ClassInfo info{"CircleCollider2D", 0, {Field("radius", &CircleCollider2D::radius)}, {}};
    return info;
}
const ClassInfo& BoxCollider2D::Info() const {
    static const ClassInfo info{"BoxCollider2D", 0, {Field("size", &BoxCollider2D::size)}, {}};
    return info;
}
const ClassInfo& PolygonCollider2D::Info() const {
    static const ClassInfo info{"PolygonCollider2D", 0, {}, {}};
    return info;
}
const ClassInfo& EdgeCollider2D::Info() const {
    static const ClassInfo info{"EdgeCollider2D", 0, {}, {}};
    return info;
}

// Box2D times every phase of every step for its profile, reading the clock about sixty times a
// step: more than half of a frame of our small worlds. We never read that profile, so these
// definitions take the place of the library's timer (its calls go through the dynamic linker,
// which binds them here). b2World::GetProfile() then reads zero.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.f; }
