/*
 * Builds the small panels and the scale or height clips that screens are put together from. Icon,
 * Gauge, Card and Hand go through SceneKit::Panel, adjust the image or animator of the new object
 * where needed, and return it for the caller to place things under.
 */
#include "content/game/UiPieces.h"

namespace ui {
GameObject* Icon(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, float size, std::string_view sprite) {
    return k.Panel(name, parent, at, {size, size}, sprite, Colour::White(), false);
}

GameObject* Gauge(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size, Colour fill) {
    GameObject* back = k.Panel(name, parent, at, size, "gauge/back", Colour::White(), false);
    back->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("gauge/back", 14);
    // A 200 by 40 gauge gets a centred fill of 192 by 32, which leaves a rim of 4 on each side.
    GameObject* f = k.Panel(name + "1", back, ElementPoint{0, 0}, {size.x - 8, size.y - 8}, "gauge/fill", fill, false);
    auto* img = f->GetComponent<UIImage>();
    img->fillMethod = FillMethod::Horizontal;
    img->SetFillAmount(1);
    return back;
}

GameObject* Card(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size, Colour tint, bool raycast) {
    GameObject* c = k.Panel(name, parent, at, size, "panel", tint, raycast);
    c->GetComponent<UIImage>()->sprite = k.lib.SlicedSprite("panel", 60);
    return c;
}

std::shared_ptr<const AnimationClip> Pop(const char* name, float length) {
    // At the default 0.35 s the scale goes from 0.2 to 1.08 at 0.245 s, then settles at 1.
    return ClipBuilder(name, length, false).Track("", AnimatedProperty::Scale, {{0, 0.2f}, {length * 0.7f, 1.08f}, {length, 1}});
}

std::shared_ptr<const AnimationClip> Pulse(const char* name) {
    return ClipBuilder(name, 1.2f, true).Track("", AnimatedProperty::Scale, {{0, 1}, {0.6f, 1.08f}, {1.2f, 1}});
}

void ClickSound(SceneKit& k, GameObject* button) { k.ClickSound(*button); }

GameObject* Hand(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at) {
    GameObject* h = k.Panel(name, parent, at, {150, 150}, "icon/hand", Colour::White(), false);
    // The bob works on the local height, whatever the parent.
    float y = h->localPosition().y;
    // The keys hold absolute heights, so each hand needs its own clip: from -200 it bobs up to
    // -170.
    h->AddComponent<Animator>()->clip =
        ClipBuilder(name + "Bob", 0.9f, true).Track("", AnimatedProperty::PositionY, {{0, y}, {0.45f, y + 30}, {0.9f, y}});
    return h;
}
}  // namespace ui
