// A scene object: name, tag, active flag, parent and children, transform, components.
//
// Lifecycle: created by Engine::CreateObject (during a scene build or at run time), active
// or not; SetActive propagates to the children's active-in-hierarchy state at once, running
// creation steps (first activation) and enable/disable steps immediately; start steps wait for
// the next start batch. Engine::Destroy takes effect at the end of the frame. A destroyed object
// is kept, inactive and detached, until the next scene load, so a stale reference stays safe.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/Math.h"

class Component;
class Engine;

struct Transform2D {
    Vector3 localPosition;         ///< world units (scene) or reference pixels (UI)
    float localRotation = 0;       ///< degrees, counter-clockwise
    Vector3 localScale{1, 1, 1};
    /// A turn out of the screen plane (about an axis in it), applied before localRotation.
    /// The identity for everything of the 2D game; decorations that turn in 3D set it through
    /// SetLocalOrientation, and their children and sprites are drawn as seen from the front.
    Quaternion localTilt;
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name, uint64_t order);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    const std::string& tag() const { return m_tag; }
    void SetName(std::string name);
    void SetTag(std::string tag);

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    void SetParent(GameObject* parent);
    /// First child of that name, searched depth-first, active or not.
    GameObject* FindChild(std::string_view name) const;

    // Transform. Local values are relative to the parent; world values compose the chain.
    const Transform2D& transform() const { return m_transform; }
    Vector3 localPosition() const { return m_transform.localPosition; }
    void SetLocalPosition(Vector3 p) { m_transform.localPosition = p; ++m_transformVersion; }
    float localRotation() const { return m_transform.localRotation; }
    void SetLocalRotation(float degrees) { m_transform.localRotation = degrees; ++m_transformVersion; }
    Vector3 localScale() const { return m_transform.localScale; }
    void SetLocalScale(Vector3 s) { m_transform.localScale = s; ++m_transformVersion; }
    Vector3 position() const { return m_parent ? ChildPosition() : m_transform.localPosition; }
    void SetPosition(Vector3 world);
    float rotation() const { return m_transform.localRotation + (m_parent ? m_parent->rotation() : 0.f); }
    Vector2 lossyScale() const;

    // 3D orientation: localRotation about z after localTilt. Physics bodies and the sprites of an
    // untilted chain use the 2D rotation alone.
    Quaternion localOrientation() const;
    /// Splits `q` into its turn about z (localRotation) and the tilt before it.
    void SetLocalOrientation(Quaternion q);
    Quaternion orientation() const;
    void SetOrientation(Quaternion world);
    /// Whether this object or an ancestor is tilted out of the screen plane.
    bool tilted() const;
    /// A point of this object's space in the world, and back (position, orientation and scale).
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    /// Changes whenever this object's or an ancestor's transform is set.
    uint64_t TransformStamp() const {
        // Versions only grow, so the sum along the chain changes whenever any link is set.
        uint64_t sum = m_transformVersion + (m_order << 40);
        for (const GameObject* o = m_parent; o; o = o->m_parent) sum += o->m_transformVersion + (o->m_order << 40);
        return sum;
    }

    /// Kept across scene loads (the loading scene's time client).
    bool surviveSceneLoads = false;
    bool destroyed() const { return m_destroyed; }
    uint64_t order() const { return m_order; }
    Engine& engine() const { return m_engine; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    /// The first component of exactly class T, else the first of a class derived from it
    /// (defined in Component.h, where Component is complete).
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Engine;
    void AttachComponent(std::unique_ptr<Component> c, bool wantsUpdate);
    void RefreshHierarchy(bool parentActive);
    Vector3 ChildPosition() const;

    Engine& m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    uint64_t m_order;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    bool m_pendingDestroy = false;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    Transform2D m_transform;
    uint64_t m_transformVersion = 0;
    std::vector<std::unique_ptr<Component>> m_components;
};
