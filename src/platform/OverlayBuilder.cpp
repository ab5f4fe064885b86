/*
 * Assembles small trees of UI objects inside the engine and computes the white shapes that skin
 * them. Canvas comes first, and its result is the parent handed to the later calls. Element
 * creates and places each rectangle, and the other methods add their component to the object it
 * returns; AddButton is itself a Panel with a Label inside. Each shape is drawn once, on first
 * use, and then shared, which works because the pixels are plain white and the colour is set on
 * the image component.
 */
#include "platform/OverlayBuilder.h"
#include <algorithm>
#include <cmath>
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Image.h"
#include "platform/Ui.h"

const Sprite* OverlayBuilder::RoundedSprite() {
    static const Image image = [] {
        constexpr int kSide = 64;
        constexpr float kRadius = 24;
        Image img(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Distance is measured from a central 16 × 16 core, which rounds the corners and
                // keeps the sides straight. Pixel (0, 0) is 23.5 past the core on both axes, about
                // 33.2 away, so edge is about -9.2 and alpha 0; pixel (0, 32) has dx 23.5 and dy
                // 0, so edge is 0.5 and alpha 1.
                float dx = std::max(0.f, std::abs(float(x) + 0.5f - kSide / 2.f) - (kSide / 2.f - kRadius));
                float dy = std::max(0.f, std::abs(float(y) + 0.5f - kSide / 2.f) - (kSide / 2.f - kRadius));
                float edge = kRadius - std::sqrt(dx * dx + dy * dy);   // > 0 inside
                float a = std::clamp(edge + 0.5f, 0.f, 1.f);
                // The colour bits stay white even at alpha 0, so blending neighbouring pixels
                // cannot darken the rim.
                img.At(x, y) = (uint32_t(a * 255.f + 0.5f) << 24) | 0xFFFFFFu;
            }
        return img;
    }();
    // The sprite keeps the address of the image, so both are static and the image is declared
    // first.
    static const Sprite sprite = [] {
        Sprite s;
        s.name = "overlay rounded";
        s.image = &image;
        s.pixelsPerUnit = 100;
        // Wider than the corner radius of 24, so the curves lie wholly in the corner slices and
        // only the middle 8 pixels stretch.
        for (float& b : s.border) b = 28;
        return s;
    }();
    return &sprite;
}

const Sprite* OverlayBuilder::DiscSprite() {
    static const Image image = [] {
        constexpr int kSide = 64;
        Image img(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float dx = float(x) + 0.5f - kSide / 2.f, dy = float(y) + 0.5f - kSide / 2.f;
                float a = std::clamp(kSide / 2.f - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f);
                img.At(x, y) = (uint32_t(a * 255.f + 0.5f) << 24) | 0xFFFFFFu;
            }
        return img;
    }();
    static const Sprite sprite = [] {
        Sprite s;
        s.name = "overlay disc";
        s.image = &image;
        s.pixelsPerUnit = 100;
        // No border is set here, as a circle has no straight part that could be stretched.
        return s;
    }();
    return &sprite;
}

GameObject* OverlayBuilder::Element(GameObject* parent, const std::string& name, CanvasPoint at, Vector2 size) {
    GameObject* o = m_engine.CreateObject(name, parent);
    o->SetLocalPosition({at.x, at.y});
    o->AddComponent<RectTransform>()->size = size;
    return o;
}

GameObject* OverlayBuilder::Canvas(const std::string& name, int sortingOrder, Colour cover) {
    GameObject* root = m_engine.CreateObject(name);
    root->surviveSceneLoads = true;
    // The leading :: is needed: inside this class, plain Canvas names the method.
    root->AddComponent<::Canvas>()->sortingOrder = sortingOrder;
    // Larger than any screen, bars included: nothing under the overlay can be touched.
    GameObject* c = Element(root, name + " Cover", {0, 0}, {8000, 8000});
    auto* img = c->AddComponent<UIImage>();
    img->color = cover;
    img->raycastTarget = true;
    // The root is returned, not the cover, so whatever the caller adds becomes a sibling of the
    // cover.
    return root;
}

UIImage* OverlayBuilder::Panel(GameObject* parent, const std::string& name, CanvasPoint at, Vector2 size, Colour colour) {
    auto* img = Element(parent, name, at, size)->AddComponent<UIImage>();
    img->sprite = RoundedSprite();
    img->color = colour;
    return img;
}

TextLabel* OverlayBuilder::Label(GameObject* parent, const std::string& name, const std::string& text, CanvasPoint at,
                                 Vector2 size, float fontSize, Colour colour, bool bold) {
    auto* label = Element(parent, name, at, size)->AddComponent<TextLabel>();
    label->fontSize = fontSize;
    label->color = colour;
    label->bold = bold;
    label->SetText(text);
    return label;
}

Button* OverlayBuilder::AddButton(GameObject* parent, const std::string& name, const std::string& title, CanvasPoint at,
                                  Vector2 size, Colour colour, std::string handler, std::function<void()> onClick,
                                  float fontSize) {
    UIImage* back = Panel(parent, name, at, size, colour);
    GameObject& o = back->gameObject();
    auto* b = o.AddComponent<Button>();
    b->AddListener(std::move(handler), std::move(onClick));
    // The label is a child centred on the button and has its full size. Without a given font size,
    // a height of 100 yields 42, and from about 134 upwards the limit of 56 applies.
    Label(&o, name + " Text", title, {0, 0}, size, fontSize > 0 ? fontSize : std::min(56.f, size.y * 0.42f), Colour::White());
    return b;
}
