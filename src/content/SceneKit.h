// The scene builders' toolkit: objects with their look in one call, references by name that
// fail loudly, and clips written as data. World positions are world units; UI positions on a
// canvas are reference pixels from the top-left corner of the 1080 × 1920 screen (y down), like a
// mock-up, and inside an element pixels from that element's centre (y down).
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include "content/ContentLibrary.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"

/// A clip under construction: ClipBuilder("spin", 1, true).Track("", AnimatedProperty::Rotation, {{0, 0}, {1, -360}}).
class ClipBuilder {
public:
    ClipBuilder(std::string name, float length, bool loop);
    ClipBuilder& Track(std::string path, AnimatedProperty p, std::initializer_list<Keyframe> keys, bool step = false);
    ClipBuilder& Event(float time, std::string method);
    std::shared_ptr<const AnimationClip> Done() { return m_clip; }
    operator std::shared_ptr<const AnimationClip>() { return m_clip; }

private:
    std::shared_ptr<AnimationClip> m_clip;
};

/// Where a UI builder puts an element's centre: a ReferencePoint (or bare `{x, y}`) for a child
/// of a canvas or of plain grouping objects on it, an ElementPoint for a child of an element or
/// of groups inside one. The parent decides which is right; the other aborts the build, naming
/// the object.
class UiPlace {
public:
    constexpr UiPlace(float x, float y) : m_point(x, y), m_inElement(false) {}
    constexpr UiPlace(ReferencePoint r) : m_point(r.x, r.y), m_inElement(false) {}
    constexpr UiPlace(ElementPoint e) : m_point(e.x, e.y), m_inElement(true) {}
    /// The same kind of place, moved by `d` (y down).
    constexpr UiPlace operator+(Vector2 d) const {
        UiPlace moved = *this;
        moved.m_point = {m_point.x + d.x, m_point.y + d.y};
        return moved;
    }
    constexpr bool InElement() const { return m_inElement; }
    constexpr ReferencePoint Reference() const { return {m_point.x, m_point.y}; }
    constexpr ElementPoint Element() const { return {m_point.x, m_point.y}; }

private:
    Vector2 m_point;
    bool m_inElement;
};

/// Whether a button's click plays the click sound as well: always said where a button is wired.
enum class Click { Sound, Silent };

class SceneKit {
public:
    explicit SceneKit(Engine& e);
    Engine& engine;
    const ContentLibrary& lib;

    // -- World ---------------------------------------------------------------------------
    GameObject* Object(std::string name, GameObject* parent = nullptr, Vector3 local = {});
    /// An object showing a sprite `size` world units across.
    GameObject* SpriteObject(std::string name, GameObject* parent, Vector3 local, Vector2 size,
                             std::string_view sprite, Colour colour = Colour::White(), int order = 0);
    /// A background picture whose 9:16 part is `height` world units tall and centred on the
    /// object; its ground runs on below, drawn behind everything (order -10).
    GameObject* BackgroundObject(std::string name, GameObject* parent, Vector3 local, float height, std::string_view sprite);

    // -- UI --------------------------------------------------------------------------------
    GameObject* Canvas(std::string name, int sortingOrder);
    /// `centre` is the element's centre (y down): on a canvas, a ReferencePoint from the screen's
    /// top-left corner; inside another element, an ElementPoint from that element's centre. A
    /// panel on a canvas that is the whole reference screen fills the screen's margins too (a shade).
    GameObject* Panel(std::string name, GameObject* parent, UiPlace centre, Vector2 size,
                      std::string_view sprite = "white", Colour colour = Colour::White(), bool raycast = true);
    GameObject* Label(std::string name, GameObject* parent, UiPlace centre, Vector2 size, std::string_view text,
                      float fontSize, Colour colour = Colour::White(), TextAlign align = TextAlign::Center);
    /// A button with an optional caption; its Button has no listeners yet.
    GameObject* ButtonObject(std::string name, GameObject* parent, UiPlace centre, Vector2 size,
                             std::string_view sprite, std::string_view caption = "", float fontSize = 56);
    /// An invisible element that swallows touches (blocks what is below it).
    GameObject* Cover(std::string name, GameObject* parent, UiPlace centre, Vector2 size, float alpha = 0);

    // -- Buttons ---------------------------------------------------------------------------
    /// `button`'s click calls `handler`, a named operation of `target`'s class (its ClassInfo);
    /// the listener is named "<Class>.<handler>", the name `press` finds it by. A handler the
    /// class does not list aborts the build, naming the class and the handler.
    void OnClick(std::string_view button, Component& target, std::string_view handler, Click click);
    /// `button`'s click runs `action`, which is no component's handler (a panel shown or
    /// hidden), under the listener name `name` ("WinMenu.Close").
    void OnClick(std::string_view button, std::string name, std::function<void()> action, Click click);
    /// The click sound on `button`'s click, for a button whose handler is wired elsewhere.
    void ClickSound(std::string_view button);
    void ClickSound(GameObject& button);

    // -- References ------------------------------------------------------------------------
    /// The first object of this scene with that name, active or not; aborts when missing.
    GameObject* Req(std::string_view name) const;
    template <class T> T* Req(std::string_view name) const {
        T* c = Req(name)->GetComponent<T>();
        if (!c) Fail(name, "has no component of the wanted kind");
        return c;
    }
    [[noreturn]] static void Fail(std::string_view name, std::string_view why);

private:
    Vector3 UiLocal(std::string_view name, GameObject* parent, UiPlace centre) const;
};
