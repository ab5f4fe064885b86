// Draws one flowing ribbon through the live particles of a particle system: each frame it picks
// up to `_lineResolution` of them, orders them (by remaining lifetime or by distance, every
// `_sortInterval` frames once the line has settled), and feeds their positions, two colours and
// two widths to a SimpleLineRenderer; optionally a light follows the line and flickers, the
// texture tiles and scrolls, and the particle system's object spins.
//
// Place it with the SimpleLineRenderer on an object of their own, a child of the particle
// system's object: the renderer keeps its object at the world's origin. Particles live in the
// screen plane (z 0). Decoration only: its random draws come from Engine::visualRandom.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Particles.h"

class Light2D;
class Material;
class SimpleLineRenderer;
class StripMesh;

class ParticleLines : public Component {
public:
    SimpleLineRenderer* _line = nullptr;   ///< none: this object's
    ParticleSystem* _ps = nullptr;         ///< none: this object's, else the parent's
    bool _sortParticleOnLife = false;
    bool _sortParticleOnDistance = true;
    /// Pins the first point to the particle system's position.
    bool _freezeZeroParticle = true;
    Colour startColor{1, 0.92156863f, 0.015686275f, 1};
    Colour endColor = Colour::White();
    bool _gradients = false;
    Gradient _gradientStart, _gradientEnd;
    float _gradientSpeed = 1;              ///< gradient positions per second
    bool _randomGradientStart = false;
    bool _gradientLight = false;
    Light2D* _light = nullptr;
    bool _vertexCountIntensity = false;
    float _vertexCountIntensityMultiplier = 0.01f;
    bool _flicker = false;
    Curve _lightFlicker;                   ///< intensity factor over seconds, looping
    /// "end" or "random" moves the light along the line; anything else leaves it.
    std::string _positionLight;
    bool _tileLineMaterial = false;
    float _tileMultiplier = 1;
    bool _fixedTileMaterial = false;
    bool _tileAnimate = false;
    float _tileAnimateSpeed = 0;           ///< texture offsets per second
    bool animateScale = false;
    float startScaleMultiplier = 1, endScaleMultiplier = 1;   ///< world units
    Curve startScale = Curve::Constant(1), endScale = Curve::Constant(1);
    float _scaleSpeed = 1;                 ///< curve seconds per particle-system second
    Vector3 _rotationSpeed;                ///< degrees per second, Euler, in the object's own space
    int _sortInterval = 2;                 ///< frames between re-sorts
    int _lineResolution = 150;             ///< most points
    int _cutEndSegments = 0;               ///< points dropped from the end
    /// Copied onto this object's mesh when it has no material.
    std::shared_ptr<const Material> lineMaterial;

    std::vector<Particle> myParticles;     ///< this frame's live particles, world positions
    std::vector<Particle> myParticlesX;    ///< the chosen points, in line order
    int _lineVertex = 0;
    int _currentResolution = 0;
    int sorted = 0;                        ///< resolution changes followed by a lifetime sort
    float _gradientCounter = 0;
    float _randomNumber = 0;
    int _randomInt = 0;
    float _saveLightIntensity = 0;

    void Awake() override;
    void Update() override;
    const ClassInfo& Info() const override;
    std::unique_ptr<Component> Clone() const override;
    void AfterCopy(const CopyMap& map) override;

private:
    void ChoosePoints();
    void PickPoints();
    void SortByLifetime();
    void SortByDistance();
    /// Every frame when `_sortInterval` < 2: the configured order, or only the picking.
    void SortAsConfigured();
    void Colours(float dt);
    void Texture(float dt);
    void Widths();
    void MoveLight(float dt);

    StripMesh* m_renderer = nullptr;
};
