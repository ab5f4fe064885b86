// The UI canvas: elements laid out on the 1080 × 1920 reference screen and scaled to the
// window. Positions of objects on a canvas are canvas-local (CanvasPoint: reference pixels from
// the canvas centre, y up); the UI system is asked in reference points (platform/Coordinates.h).
//
// Input (UiSystem, in the engine's input phase): a touch that begins on a raycast target
// presses the nearest button, toggle or scroll panel at or above it; lifting it over the same
// button clicks it (if interactable). A target with no handler (a cover) swallows the touch,
// so nothing below it is pressed and no collider below it is tapped. The content of a scroll
// panel can be touched only inside the panel, where it is drawn.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/Component.h"
#include "platform/Coordinates.h"
#include "platform/Math.h"

class Sprite;

class Canvas : public Component {
public:
    int sortingOrder = 0;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;
    const ClassInfo& Info() const override;
};

/// The size of a UI element, reference pixels (its position is the object's local position).
class RectTransform : public Component {
public:
    Vector2 size{100, 100};
    /// The element spans the whole screen, the margins beyond the 9:16 reference screen
    /// included (full-screen shades, backdrops and fades); its size and place are ignored.
    bool fillsScreen = false;
    const ClassInfo& Info() const override;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class UIImage : public Component {
public:
    const Sprite* sprite = nullptr;
    Colour color = Colour::White();
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;
    bool preserveAspect = false;
    bool additive = false;
    const ClassInfo& Info() const override;

    float fillAmount() const { return m_fill; }
    /// Clamped to 0…1: a health below zero shows an empty gauge.
    void SetFillAmount(float f) { m_fill = Clamp01(f); }

private:
    float m_fill = 1;
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
public:
    float fontSize = 48;            ///< reference pixels
    Colour color = Colour::White();
    TextAlign align = TextAlign::Center;
    bool bold = true;
    bool shadow = true;
    bool raycastTarget = false;
    const ClassInfo& Info() const override;

    const std::string& text() const { return m_text; }
    /// Assigning the same text again costs a comparison; layout is redone only on change.
    void SetText(std::string_view t) {
        if (t == m_text) return;
        m_text.assign(t);
        ++m_version;
    }
    uint64_t version() const { return m_version; }

private:
    std::string m_text;
    uint64_t m_version = 0;
};

class Button : public Component {
public:
    struct Listener {
        std::string name;           ///< the handler it calls, e.g. "BallUpgrade.Buy"
        std::function<void()> call;
    };
    bool interactable = true;
    std::vector<Listener> onClick;
    const ClassInfo& Info() const override;

    void AddListener(std::string name, std::function<void()> call) { onClick.push_back({std::move(name), std::move(call)}); }
    bool HasListener(std::string_view name) const;
    /// Calls every listener, in the order they were added.
    void Click();
    bool pressed() const { return m_pressed; }

private:
    friend class UiSystem;
    bool m_pressed = false;
};

class Toggle : public Component {
public:
    struct Listener { std::string name; std::function<void(bool)> call; };
    std::vector<Listener> onValueChanged;
    GameObject* checkmark = nullptr;  ///< shown while on
    bool interactable = true;
    const ClassInfo& Info() const override;
    void Start() override;

    bool isOn() const { return m_on; }
    /// Changes the value and, when it changed, tells the listeners.
    void SetIsOn(bool on);
    /// Changes the value without telling anyone (scene set-up).
    void SetIsOnWithoutNotify(bool on);

private:
    bool m_on = true;
};

class ScrollPanel : public Component {
public:
    GameObject* content = nullptr;
    bool vertical = true;
    bool horizontal = false;
    float contentHeight = 0;        ///< reference pixels; scrolling stops at the ends
    const ClassInfo& Info() const override;
    /// Moves the content by `delta` (canvas axes, reference pixels), stopping at the ends.
    void ScrollBy(Vector2 delta);
};

class UiSystem {
public:
    void ProcessInput(Engine& e);
    /// The topmost raycast target under a reference point, or nullptr.
    GameObject* Raycast(Engine& e, ReferencePoint p);
    /// Where an element's centre is on the reference screen.
    static ReferencePoint ReferenceCentre(const GameObject& element);
    /// Canvases in drawing order (lowest sorting order first, then scene order).
    std::vector<Canvas*> CanvasesInOrder(Engine& e);
    /// The button, toggle or scroll panel a touch at this reference point would press;
    /// nullptr when nothing of the UI is there or a cover swallows it.
    GameObject* HandlerAt(Engine& e, ReferencePoint p);

    /// How the last lifted finger that had pressed a button or toggle ended. A press counts as a
    /// click when the release is on the element as it is drawn now, or as it was drawn at the
    /// press (a button that pops up or slides keeps the press) with nothing but its own panels
    /// above that point.
    struct Release {
        enum class Outcome { Clicked, Moved, Covered, Dragged, Unusable };
        const GameObject* handler = nullptr;
        Outcome outcome = Outcome::Clicked;
        std::string coveredBy;   ///< what took the release, when Covered
        int64_t frame = -1;
    };
    const Release& lastRelease() const { return m_lastRelease; }

private:
    struct Press {
        int finger;
        GameObject* handler;        // button, toggle or scroll panel object; null for a cover
        ReferencePoint start, last;
        bool dragged = false;
        CanvasPoint centre{};       // the handler as drawn at the press
        Vector2 half{};
    };
    Release m_lastRelease;
    std::vector<Press> m_presses;
};
