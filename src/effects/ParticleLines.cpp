/*
 * Turns a particle system's live particles into the points of a line. Awake finds the line, the
 * particle system and the mesh; Update then runs ChoosePoints before the other steps, because it
 * fills myParticles, fixes _lineVertex and resizes the line that they read or write. Two lists
 * carry the data: myParticles is refreshed each frame, while myParticlesX, the sampled and sorted
 * copy, keeps its old positions until the next pick or sort. The results go to the
 * SimpleLineRenderer, the mesh's material and the light; the ribbon's geometry is built later by
 * the renderer.
 */
#include "effects/ParticleLines.h"
#include <algorithm>
#include <cmath>
#include "effects/SimpleLineRenderer.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Time.h"

const ClassInfo& ParticleLines::Info() const {
    static const ClassInfo info{"ParticleLines", 0,
        {Field("_sortParticleOnLife", &ParticleLines::_sortParticleOnLife),
         Field("_sortParticleOnDistance", &ParticleLines::_sortParticleOnDistance),
         Field("_freezeZeroParticle", &ParticleLines::_freezeZeroParticle),
         Field("startColor", &ParticleLines::startColor), Field("endColor", &ParticleLines::endColor),
         Field("_gradients", &ParticleLines::_gradients), Field("_gradientSpeed", &ParticleLines::_gradientSpeed),
         Field("_randomGradientStart", &ParticleLines::_randomGradientStart),
         Field("_gradientLight", &ParticleLines::_gradientLight),
         Field("_vertexCountIntensity", &ParticleLines::_vertexCountIntensity),
         Field("_vertexCountIntensityMultiplier", &ParticleLines::_vertexCountIntensityMultiplier),
         Field("_flicker", &ParticleLines::_flicker), Field("_positionLight", &ParticleLines::_positionLight),
         Field("_tileLineMaterial", &ParticleLines::_tileLineMaterial),
         Field("_tileMultiplier", &ParticleLines::_tileMultiplier),
         Field("_fixedTileMaterial", &ParticleLines::_fixedTileMaterial),
         Field("_tileAnimate", &ParticleLines::_tileAnimate), Field("_tileAnimateSpeed", &ParticleLines::_tileAnimateSpeed),
         Field("animateScale", &ParticleLines::animateScale),
         Field("startScaleMultiplier", &ParticleLines::startScaleMultiplier),
         Field("endScaleMultiplier", &ParticleLines::endScaleMultiplier), Field("_scaleSpeed", &ParticleLines::_scaleSpeed),
         Field("_rotationSpeed", &ParticleLines::_rotationSpeed), Field("_sortInterval", &ParticleLines::_sortInterval),
         Field("_lineResolution", &ParticleLines::_lineResolution),
         Field("_cutEndSegments", &ParticleLines::_cutEndSegments), Field("_lineVertex", &ParticleLines::_lineVertex),
         Field("_currentResolution", &ParticleLines::_currentResolution), Field("sorted", &ParticleLines::sorted),
         Field("_gradientCounter", &ParticleLines::_gradientCounter), Field("_randomNumber", &ParticleLines::_randomNumber),
         Field("_randomInt", &ParticleLines::_randomInt)},
        {}};
    return info;
}

std::unique_ptr<Component> ParticleLines::Clone() const { return CopyOf(*this); }
void ParticleLines::AfterCopy(const CopyMap& map) {
    // Passing the pointers through the map lets a copy work with its own counterparts instead of
    // driving the source's line and light.
    _line = map(_line);
    _ps = map(_ps);
    _light = map(_light);
    m_renderer = map(m_renderer);
}

void ParticleLines::Awake() {
    m_renderer = GetComponent<StripMesh>();
    if (!m_renderer) m_renderer = gameObject().AddComponent<StripMesh>();
    // The material is copied because Texture writes its scale and offset; using lineMaterial
    // itself would scroll every line that shares it. A mesh that already has a material keeps it,
    // and Texture writes to that one.
    if (!m_renderer->sharedMaterial && lineMaterial) m_renderer->sharedMaterial = std::make_shared<Material>(*lineMaterial);
    if (!_line) _line = GetComponent<SimpleLineRenderer>();
    if (!_ps) _ps = GetComponent<ParticleSystem>();
    if (!_ps && gameObject().parent()) _ps = gameObject().parent()->GetComponent<ParticleSystem>();
    // Both intensity modes in MoveLight multiply this stored base, so their factors don't compound
    // from frame to frame.
    if (_light) _saveLightIntensity = _light->intensity;
    // One draw serves as the phase for the width and flicker curves, the optional gradient start
    // and, times ten, the frame offset for sorting: 0.37 gives _randomInt 3. Lines that start
    // together therefore don't pulse or re-sort in step.
    _randomNumber = engine().visualRandom.Range(0.f, 1.f);
    _randomInt = int(_randomNumber * 10);
    _lightFlicker.loopAfterLastKey = true;
    startScale.loopAfterLastKey = true;
    endScale.loopAfterLastKey = true;
    if (_randomGradientStart) _gradientCounter = _randomNumber;
}

void ParticleLines::Update() {
    if (!_ps || !_line) {
        ReportOnce(!_ps ? "no particle system on this object or its parent" : "no SimpleLineRenderer on this object");
        return;
    }
    // A finished system leaves the line, texture and light as they were last set; nothing is
    // cleared here.
    if (!_ps->IsAlive()) return;
    const float dt = Time::deltaTime();
    ChoosePoints();
    Colours(dt);
    Texture(dt);
    Widths();
    MoveLight(dt);
    if (_rotationSpeed.Length() > 0) {
        GameObject& o = _ps->gameObject();
        // Multiplying on the right turns the object about its own axes. It comes last, so this
        // frame's points were taken before the turn.
        o.SetLocalOrientation(o.localOrientation() * Quaternion::Euler(_rotationSpeed * dt));
    }
}

// [SECTION] points ------------------------------------------------------------------------------

void ParticleLines::ChoosePoints() {
    myParticles.assign(_ps->particles().begin(), _ps->particles().end());
    for (Particle& p : myParticles) p.position = _ps->WorldPosition(p).xy();
    const int live = int(myParticles.size());

    // Below the resolution there is one point per particle: 40 live particles with a resolution of
    // 150 give 40 points.
    if (live < _lineResolution) _lineVertex = live;
    if (_lineResolution < _lineVertex) _lineVertex = _lineResolution;
    // At least 1, because PickPoints divides by _lineVertex.
    if (_lineVertex <= 0) _lineVertex = 1;
    if (_lineVertex != _currentResolution) {
        // The line is resized before any position is set, since SetPosition ignores indexes past
        // its end. The cut can exceed the point count, hence the floor of 0.
        _line->SetVertexCount(std::max(_lineVertex - _cutEndSegments, 0));
        // The first eleven changes of count sort by lifetime whatever the settings say; after them
        // sorted stays at 11, which opens the lifetime branch below.
        if (sorted <= 10) {
            SortByLifetime();
            ++sorted;
        }
    }
    _currentResolution = _lineVertex;

    if (_sortInterval < 2) {
        SortAsConfigured();
    } else {
        // The interval is at least 2 here, so the remainder is defined; a negative frame sum
        // cannot happen (frames count up from 1, _randomInt is 0…10).
        const int64_t k = (Time::frameCount() + _randomInt) % _sortInterval;
        // With an interval of 2 and _randomInt 3, k is 0 on odd frames; on the others the earlier
        // points stay, positions included. Lines of one or two points skip both interval branches
        // and are refreshed every frame.
        if (sorted > 10 && _sortParticleOnLife && _lineVertex > 2) {
            if (k == 0) SortByLifetime();
        } else if (_sortParticleOnDistance && _lineVertex > 2) {
            if (k == 0) SortByDistance();
        } else {
            SortAsConfigured();
        }
    }

    // Done after sorting, so the pinned point stays at the head of the line; it replaces the
    // particle that was sorted there.
    if (_freezeZeroParticle && _lineVertex > 0 && !myParticlesX.empty())
        myParticlesX[0].position = _ps->gameObject().position().xy();

    const Vector3 own = gameObject().position();
    for (int i = 0; i < _lineVertex - _cutEndSegments; ++i) {
        // The count can grow between two sorts, leaving myParticlesX shorter than the line; the
        // extra points wait at this object's position until the next pick.
        Vector3 at = size_t(i) < myParticlesX.size() ? Vector3{myParticlesX[size_t(i)].position.x, myParticlesX[size_t(i)].position.y, 0}
                                                     : own;
        _line->SetPosition(i, at);
    }
}

void ParticleLines::SortAsConfigured() {
    if (_sortParticleOnLife) SortByLifetime();
    else if (_sortParticleOnDistance) SortByDistance();
    else PickPoints();
}

void ParticleLines::PickPoints() {
    if (myParticles.empty()) return;   // the previous points stay
    const int live = int(myParticles.size());
    // Samples evenly across the whole list: 300 live particles and 150 points give a step of 2, so
    // indexes 0, 2, … 298. The division rounds down, so 200 particles give a step of 1 and the
    // last 50 are passed over.
    const int step = live / _lineVertex;
    myParticlesX.assign(size_t(_lineVertex), Particle{{}, {}, 0, 0});
    for (int i = 0; i < _lineVertex; ++i) {
        int from = step * i;
        if (from < live) myParticlesX[size_t(i)] = myParticles[size_t(from)];
    }
}

void ParticleLines::SortByLifetime() {
    // Sampling comes first, so only the chosen points are ordered, not all live particles. The one
    // with the most life left leads the line.
    PickPoints();
    // Stable, so equal lifetimes keep the system's order and a frame repeats exactly.
    std::stable_sort(myParticlesX.begin(), myParticlesX.end(),
                     [](const Particle& a, const Particle& b) { return a.remainingLifetime() > b.remainingLifetime(); });
}

void ParticleLines::SortByDistance() {
    PickPoints();
    const Vector3 own = gameObject().position();
    // Measured from this object, not from the particle system, with particles taken at z 0 just as
    // they are drawn.
    auto distance = [&](const Particle& p) { return (Vector3{p.position.x, p.position.y, 0} - own).Length(); };
    std::stable_sort(myParticlesX.begin(), myParticlesX.end(),
                     [&](const Particle& a, const Particle& b) { return distance(a) < distance(b); });
}

// [SECTION] looks -------------------------------------------------------------------------------

void ParticleLines::Colours(float dt) {
    if (_gradients) {
        // The counter may pass 1 for a single frame before it restarts: 0.99 plus a step of 0.02
        // gives 1.01, and the next frame uses 0.
        if (_gradientCounter < 1) _gradientCounter += dt * _gradientSpeed;
        else _gradientCounter = 0;
        // Overwrites the configured colours, so startColor and endColor have no lasting effect
        // while _gradients is on.
        startColor = _gradientStart.Evaluate(_gradientCounter);
        endColor = _gradientEnd.Evaluate(_gradientCounter);
        if (_light && _gradientLight) _light->color = _gradientStart.Evaluate(_gradientCounter);
    }
    _line->SetColor(startColor, endColor);
}

void ParticleLines::Texture(float dt) {
    Material* mat = m_renderer ? m_renderer->sharedMaterial.get() : nullptr;
    if (!mat) return;
    // Scaling by the point count makes the repeats grow with the line: 40 points at a multiplier
    // of 0.5 give 20.
    if (_tileLineMaterial)
        mat->textureScale.x = _fixedTileMaterial ? _tileMultiplier : float(_lineVertex) * _tileMultiplier;
    // The remainder keeps the offset between -1 and 1, so it doesn't lose float precision over a
    // long run; a negative speed gives negative offsets.
    if (_tileAnimate) mat->textureOffset.x = std::fmod(mat->textureOffset.x + _tileAnimateSpeed * dt, 1.f);
}

void ParticleLines::Widths() {
    float start = startScaleMultiplier, end = endScaleMultiplier;
    if (animateScale) {
        // Follows the particle system's clock, so the widths stay tied to its playback.
        float t = _ps->time() * _scaleSpeed + _randomNumber;
        start = startScale.Evaluate(t) * startScaleMultiplier;
        end = endScale.Evaluate(t) * endScaleMultiplier;
    }
    _line->SetWidth(start, end);
}

void ParticleLines::MoveLight(float dt) {
    if (!_light) return;
    if (_vertexCountIntensity) _light->intensity = _saveLightIntensity * _vertexCountIntensityMultiplier * float(_lineVertex);
    const int live = int(myParticles.size());
    GameObject& light = _light->gameObject();
    auto towards = [&](const Particle& p, float factor) {
        // Covers a share of the remaining distance each frame: a factor of 10 × 0.02 s moves the
        // light a fifth of the way, so it eases in.
        light.SetPosition(Vector3::Lerp(light.position(), {p.position.x, p.position.y, 0}, factor));
    };
    // Both modes need six live particles; with exactly six, "end" reads index 0. They index
    // myParticles, the system's own order, not the sorted line.
    if (_positionLight == "end" && live > 5) towards(myParticles[size_t(live - 6)], dt * 10);
    else if (_positionLight == "random" && live >= 6) towards(myParticles[size_t(engine().visualRandom.Range(0, live))], dt * 2);
    // Runs last, so flicker replaces the intensity set from the point count when both are on.
    if (_flicker) _light->intensity = _lightFlicker.Evaluate(Time::time() + _randomNumber) * _saveLightIntensity;
}
