// 2D rigid bodies and colliders, as the components use them (world units, degrees).
//
// A Rigidbody2D and the colliders on the same object form one body; colliders on an object
// without a Rigidbody2D form a static body. Forces and torques are applied over the next fixed
// step (force mode, not impulses), and only to a body that is dynamic and simulated when they
// are added: a held body is unaffected by them, and nothing waits for it to become dynamic
// again. Kinematic bodies whose object is moved (by an animator or by code) are driven to the
// new place through their velocity, so contacts stay correct.
#pragma once
#include <memory>
#include <vector>
#include "platform/Component.h"
#include "platform/Math.h"

enum class BodyType { Dynamic, Kinematic, Static };

struct RigidbodyDef {
    BodyType type = BodyType::Dynamic;
    float mass = 1;                 ///< kg
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0;
    bool fixedRotation = false;
    bool bullet = false;            ///< continuous collision against other moving bodies
    bool canSleep = false;
};

struct BodyHandle;   // the physics adapter's record

class Rigidbody2D : public Component {
public:
    RigidbodyDef def;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody2D() override;
    const ClassInfo& Info() const override;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    /// Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Applied over the next fixed step, added to other pending forces; nothing on a body that
    /// is not dynamic, not simulated or switched off. Holding the body (kinematic, not
    /// simulated, off) drops what is pending.
    void AddForce(Vector2 force);
    void AddTorque(float torque);
    /// Dynamic, simulated and in the world now: what forces and torques act on.
    bool takesForces() const;
    /// Clears linear and angular velocity (pending forces stay).
    void Rest();
    /// Drops forces and torques not yet applied.
    void ClearPendingForces();
    Vector2 pendingForce() const { return m_force; }
    float pendingTorque() const { return m_torque; }

    bool isKinematic() const { return def.type == BodyType::Kinematic; }
    void SetKinematic(bool kinematic);
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool simulated);
    float gravityScale() const { return def.gravityScale; }
    void SetGravityScale(float g);
    float mass() const;
    float inertia() const;

    BodyHandle* handle() const { return m_body; }

private:
    friend class PhysicsWorld;
    friend class Engine;
    BodyHandle* m_body = nullptr;
    bool m_simulated = true;
    Vector2 m_force;
    float m_torque = 0;
};

struct ColliderDef {
    float friction = 0.2f;
    float restitution = 0;
    bool isTrigger = false;
    Vector2 offset;                 ///< centre relative to the object, world units
};

class Collider2D : public Component {
public:
    ColliderDef def;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

    enum class Shape { Circle, Box, Polygon, Edge };
    virtual Shape shape() const = 0;
    BodyHandle* body() const { return m_body; }

private:
    friend class PhysicsWorld;
    BodyHandle* m_body = nullptr;
    void* m_fixture = nullptr;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    Shape shape() const override { return Shape::Circle; }
    const ClassInfo& Info() const override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};             ///< full width and height
    Shape shape() const override { return Shape::Box; }
    const ClassInfo& Info() const override;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;    ///< convex, counter-clockwise, at most 8
    Shape shape() const override { return Shape::Polygon; }
    const ClassInfo& Info() const override;
};

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;    ///< a chain of segments
    Shape shape() const override { return Shape::Edge; }
    const ClassInfo& Info() const override;
};

/// The world: owns the Box2D world; stepped by the engine.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    Vector2 gravity() const;
    void SetGravity(Vector2 g);

    /// One fixed step: transforms in, forces, solve, transforms out, contacts delivered.
    void Step(float dt);
    /// Colliders whose shape contains the world point, topmost object first (latest created).
    std::vector<Collider2D*> OverlapPoint(Vector2 worldPoint);
    int bodyCount() const;
    /// Order-independent hash of every body's position and velocity (determinism checks).
    uint64_t StateHash() const;

    // Used by the components.
    BodyHandle* CreateBody(GameObject& o, Rigidbody2D* rb);
    void DestroyBody(BodyHandle* b);
    void AttachCollider(Collider2D& c);
    void DetachCollider(Collider2D& c);
    void RefreshEnabled(BodyHandle* b);
    void RefreshMass(BodyHandle* b);
    void SetBodyType(BodyHandle* b, BodyType t);
    Vector2 BodyVelocity(BodyHandle* b) const;
    void SetBodyVelocity(BodyHandle* b, Vector2 v);
    float BodyAngularVelocity(BodyHandle* b) const;   // radians/s
    void SetBodyAngularVelocity(BodyHandle* b, float radiansPerSecond);
    float BodyMass(BodyHandle* b) const;
    float BodyInertia(BodyHandle* b) const;
    void SetBodyGravityScale(BodyHandle* b, float g);
    /// In the world (its object active, the body simulated) and dynamic.
    bool BodyTakesForces(const BodyHandle* b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
