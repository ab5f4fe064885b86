// The base of every behaviour attached to a GameObject.
//
// Lifecycle contract (see Engine for the frame order):
//  - Awake:   once, when the object is created active or first becomes active in hierarchy.
//  - OnEnable/OnDisable: whenever the component becomes / stops being active and enabled.
//  - Start:   once, before the first Update, after every Awake of the same start batch
//             (one scene load, or the objects activated in one frame); inside a batch by
//             ClassInfo::startOrder, then scene order.
//  - Update:  every frame while active and enabled; only classes that override it are called.
//  - OnContactBegin(other): after the physics step in which this object's body began touching
//             another body (triggers too); `other` is that body's object.
//  - OnTap:   a touch began on this object's collider and no UI element covered it.
#pragma once
#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <type_traits>
#include <typeinfo>
#include "platform/ClassInfo.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/TimedSequence.h"

class Log;
class Camera;
class Component;

/// While Engine::Instantiate copies a tree of objects: the copy of each object and component of
/// the original tree. Anything outside the tree maps to itself.
class CopyMap {
public:
    GameObject* operator()(GameObject* original) const;
    template <class C> C* operator()(C* original) const {
        static_assert(std::is_base_of_v<Component, C>, "CopyMap maps objects and components");
        Component* copy = original ? Find(static_cast<Component*>(original)) : nullptr;
        return copy ? static_cast<C*>(copy) : original;
    }
    void Add(const GameObject* original, GameObject* copy);
    void Add(const Component* original, Component* copy);

private:
    Component* Find(const Component* original) const;
    std::vector<std::pair<const void*, void*>> m_pairs;   // small trees: a linear search
};

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnContactBegin(GameObject& /*other*/) {}
    virtual void OnTap() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// The inspector table of the class; built-in engine components have one too.
    virtual const ClassInfo& Info() const;
    /// Called for each active camera, in scene order, after the frame's animators and particles
    /// and before drawing (headless too), on components in Engine::ListKind::CameraFacing.
    virtual void OnWillRender(const Camera& /*camera*/) {}

    // -- Copies (Engine::Instantiate) ------------------------------------------------------
    /// A copy of this component's settings for a copied object, or nullptr when the class cannot
    /// be copied (the copy goes without it). Classes opt in with `return CopyOf(*this);`.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    /// After a whole tree is copied: point references into the original tree at the copies
    /// (inspector object fields are mapped already).
    virtual void AfterCopy(const CopyMap& /*map*/) {}

    GameObject& gameObject() const { return *m_object; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return m_enabled && m_object->activeInHierarchy(); }
    bool started() const { return m_started; }

    /// Runs the sequence's first step now; this component owns it from then on.
    void StartSequence(TimedSequence seq);
    /// Ends every sequence this component runs.
    void StopAllSequences();
    int RunningSequences() const { return m_runningSequences; }

    template <class T> T* GetComponent() const { return m_object->GetComponent<T>(); }

protected:
    /// The engine's own state (object, start and enable steps, sequences) starts fresh in a copy.
    Component(const Component& other) : m_enabled(other.m_enabled) {}
    template <class T> static std::unique_ptr<Component> CopyOf(const T& c) { return std::make_unique<T>(c); }

    Engine& engine() const { return m_object->engine(); }
    KeyValueStore& store() const;
    Log& log() const;
    /// First active object with this name / tag, or nullptr.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;

    // -- Scene references ---------------------------------------------------------------------
    // A reference the scene left empty is reported once, as "<Class>.<field> is not set in the
    // scene", and the step that needed it is skipped: a wiring slip never brings the game down.
    // `field` must be a member listed in Info(); its name is found there by address.

    /// `field` when it is set; otherwise nullptr (reported).
    template <class T> T* Ref(T* const& field) const {
        if (!field) ReportUnset(&field);
        return field;
    }
    /// Entry `i` of an array field, or nullptr (reported) when `i` is outside it or the entry is
    /// empty. Indexes often come from the progress store, so they are never trusted.
    template <class T> T* Ref(const std::vector<T*>& field, int i) const {
        if (i >= 0 && size_t(i) < field.size() && field[size_t(i)]) return field[size_t(i)];
        ReportBadEntry(&field, i, field.size());
        return nullptr;
    }
    /// The component C on the object held by `field`, or nullptr (reported).
    template <class C> C* RefOn(GameObject* const& field) const {
        GameObject* o = Ref(field);
        if (!o) return nullptr;
        C* c = o->GetComponent<C>();
        if (!c) ReportMissingComponent(&field, typeid(C));
        return c;
    }
    /// Switches the object held by `field` on or off; a missing one is reported and skipped.
    void SetActive(GameObject* const& field, bool active) const {
        if (GameObject* o = Ref(field)) o->SetActive(active);
    }
    /// The component C on the first active object named `name`, or nullptr (reported).
    template <class C> C* FindOn(std::string_view name) const {
        GameObject* o = Find(name);
        C* c = o ? o->GetComponent<C>() : nullptr;
        if (!c) ReportNoNamed(name, typeid(C));
        return c;
    }
    /// Writes `problem` to the error log, prefixed with the class name, once per distinct text.
    void ReportOnce(std::string_view problem) const;
    /// For a component built by a scene that loads again and again, of which one copy must live
    /// on: the first becomes `only` and survives scene loads, a later copy destroys its object.
    /// True for the copy kept. Call from Awake().
    template <class C> bool KeepOnlyCopy(C*& only) {
        if (!only) only = static_cast<C*>(this);
        return KeepIf(only == this);
    }

private:
    friend class GameObject;
    friend class Engine;
    std::string FieldName(const void* field) const;
    void ReportUnset(const void* field) const;
    void ReportBadEntry(const void* field, int i, size_t size) const;
    void ReportMissingComponent(const void* field, const std::type_info& kind) const;
    void ReportNoNamed(std::string_view name, const std::type_info& kind) const;
    void WriteOnce(std::string line) const;
    bool KeepIf(bool kept);

    GameObject* m_object = nullptr;
    mutable std::unique_ptr<std::vector<std::string>> m_reported;   // reports already written
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_wasActive = false;    // last OnEnable/OnDisable state delivered
    bool m_wantsUpdate = false;
    int m_runningSequences = 0;
    uint32_t m_index = 0;        // position in its object's component list
};

template <class T>
constexpr bool kOverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c), kOverridesUpdate<T>);
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    // Comparing the exact class first is a pointer compare; a cast through the class hierarchy
    // is only needed for base-class lookups (Collider2D, RewardedVideoOffer).
    for (auto& c : m_components) {
        const Component& held = *c;   // no call inside typeid: its operand is evaluated
        if (typeid(held) == typeid(T)) return static_cast<T*>(c.get());
    }
    for (auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : m_children)
        if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
}
