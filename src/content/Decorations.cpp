/*
 * Builds a star that sits small and dim with its animator off, and the short clip that swells and
 * turns it when the animator runs.
 */
#include "content/Decorations.h"
#include "upgrades/EtoileManager.h"

namespace {
// Shared by the clip's end keys and the star as built, so a twinkle starts and stops without a
// jump.
constexpr float kRestScale = 0.72f, kRestAlpha = 0.55f;
}

std::shared_ptr<const AnimationClip> TwinkleClip(const std::string& name, float seconds) {
    return ClipBuilder(name, seconds, false)
        .Track("", AnimatedProperty::Scale, {{0, kRestScale}, {seconds * 0.4f, 1.15f}, {seconds, kRestScale}})
        .Track("", AnimatedProperty::ColourA, {{0, kRestAlpha}, {seconds * 0.4f, 1}, {seconds, kRestAlpha}})
        .Track("", AnimatedProperty::Rotation, {{0, 0}, {seconds, 72}})   // a fifth of a turn: a five-point star looks the same
        .Event(seconds, "Etoile");
}

GameObject* TwinklingStar(SceneKit& k, const std::string& name, GameObject* parent, UiPlace at, float size) {
    GameObject* s = k.Panel(name, parent, at, {size, size}, "icon/star", Colour{1, 1, 1, kRestAlpha}, false);
    s->SetLocalScale({kRestScale, kRestScale, 1});
    auto* a = s->AddComponent<Animator>();
    // With the default 0.6 seconds the peak comes at 0.24.
    a->clip = TwinkleClip(name + "Twinkle");
    a->SetEnabled(false);
    s->AddComponent<EtoileManager>();
    return s;
}
