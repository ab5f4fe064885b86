// Small pieces the game scene's screens share: icons, gauges, cards, pop-up and pulse clips, the
// game's text colours. Positions follow SceneKit (reference pixels; children of an element from
// its centre).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include "content/SceneKit.h"

namespace ui {
const Colour kInk = Colour::Hex(0xffffff);
const Colour kGold = Colour::Hex(0xffd34d);
const Colour kSoft = Colour::Hex(0xbfd8ff);
const Colour kShade{0.04f, 0.03f, 0.10f, 0.72f};

/// A picture that takes no touches.
GameObject* Icon(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, float size, std::string_view sprite);
/// A gauge: its back, named `name`, and the horizontal fill inside it, named `name` + "1".
GameObject* Gauge(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size, Colour fill);
/// A rounded card of the panel picture, nine-sliced, tinted.
GameObject* Card(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, Vector2 size,
                 Colour tint = Colour::White(), bool raycast = true);
/// The panel grows from nothing with a small overshoot.
std::shared_ptr<const AnimationClip> Pop(const char* name, float length = 0.35f);
/// A slow breathing scale, looping.
std::shared_ptr<const AnimationClip> Pulse(const char* name);
/// The button also plays the click sound (after its other listeners so far).
void ClickSound(SceneKit& k, GameObject* button);
/// A pointing hand that bobs over the point it shows (its fingertip is near its top).
GameObject* Hand(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at);
}  // namespace ui
