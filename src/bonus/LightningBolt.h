// The look of a lightning flash: a jagged bolt from high above the field (behind the HUD, from
// the sky) down to `to`, drawn into the StripMesh on the same object (whose texture should be a
// radial glow: its middle row gives the bolt its soft edges). It strikes downwards in
// its first moments, flickers (a new zigzag every few hundredths of a second, with a fork or
// two) and fades before its object is switched off. Decoration only: the strike's rules are the
// BonusManager's; the object it sits on is the flash it switches on and off.
#pragma once
#include <vector>
#include "platform/Component.h"
#include "platform/Math.h"

class StripMesh;

class LightningBolt : public Component {
public:
    Vector2 from{0, 6.8f};   ///< world units: where the bolt comes from, above the top of any screen
    Vector2 to{0, -3};       ///< where it ends (a bar's top)
    float width = 0.26f;     ///< of the glow around the white core
    Colour glow = Colour::Hex(0x7fd8ff);

    static constexpr float kStrikeSeconds = 0.07f;   ///< from the sky to the bar
    static constexpr float kFlickerSeconds = 0.05f;
    static constexpr float kFadeFrom = 0.55f, kFadeTo = 1.0f;   ///< seconds after it was switched on

    void OnEnable() override;
    void Update() override;
    const ClassInfo& Info() const override;

    /// The points of the main bolt as drawn now (tests).
    const std::vector<Vector2>& path() const { return m_path; }

private:
    void NewZigzag();
    void Build();
    float m_age = 0, m_sinceFlicker = 0;
    std::vector<Vector2> m_path;
    std::vector<std::vector<Vector2>> m_forks;
};
