/*
 * Draws a flickering lightning bolt by refilling a mesh with ribbons of triangles every frame.
 * OnEnable resets two clocks and makes a first zigzag. Update advances both clocks, makes a new
 * zigzag when the flicker clock runs out, and then calls Build. Build turns the stored path and
 * forks into ribbons, taking their length and brightness from the clocks, so the path must exist
 * before it runs.
 */
#include "bonus/LightningBolt.h"
#include <algorithm>
#include <cmath>
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Time.h"

namespace {
constexpr int kSegments = 22;

// A soft ribbon along `pts` (the first `fraction` of it): two vertices across, with the
// texture's middle row across it (the glow's soft cross-section, bright in the middle, clear at
// the edges), so an additive draw glows with two triangles a segment.
void Ribbon(StripMesh& m, const std::vector<Vector2>& pts, float fraction, float halfWidth, Colour colour) {
    if (pts.size() < 2) return;
    // Counted in segments. With 23 points and a fraction of 0.52, total is 11.44 and last is 12,
    // so point 12 is pulled back to 44% of the way from point 11 and the tip moves smoothly.
    const float total = float(pts.size() - 1) * fraction;
    const int last = std::min(int(pts.size()) - 1, int(std::ceil(total)));
    int prev = -1;
    for (int i = 0; i <= last; ++i) {
        Vector2 p = pts[size_t(i)];
        if (i == last && float(i) > total) p = pts[size_t(i - 1)] + (pts[size_t(i)] - pts[size_t(i - 1)]) * (total - float(i - 1));
        // The direction runs between both neighbours, clamped at the ends, so the ribbon's edge at
        // a corner averages the two segments.
        Vector2 along = pts[size_t(std::min(i + 1, int(pts.size()) - 1))] - pts[size_t(std::max(i - 1, 0))];
        float len = along.Length();
        // Coinciding neighbours have no direction, so a fixed normal avoids dividing by zero.
        Vector2 n = len > 0 ? Vector2{-along.y / len, along.x / len} : Vector2{1, 0};
        // Thinner towards the tip, as a discharge narrows.
        float w = halfWidth * (0.55f + 0.45f * (1 - float(i) / float(pts.size())));
        // Several ribbons share one mesh, so indices count from the vertices already in it.
        const int base = int(m.vertices.size());
        m.vertices.push_back({{p.x - n.x * w, p.y - n.y * w, 0}, colour, {0, 0.5f}});
        m.vertices.push_back({{p.x + n.x * w, p.y + n.y * w, 0}, colour, {1, 0.5f}});
        if (prev >= 0) m.indices.insert(m.indices.end(), {prev, prev + 1, base, prev + 1, base + 1, base});
        prev = base;
    }
}
}  // namespace

const ClassInfo& LightningBolt::Info() const {
    static const ClassInfo info{"LightningBolt", 0,
                                {Field("from", &LightningBolt::from), Field("to", &LightningBolt::to),
                                 Field("width", &LightningBolt::width), Field("glow", &LightningBolt::glow)},
                                {}};
    return info;
}

void LightningBolt::OnEnable() {
    m_age = 0;
    m_sinceFlicker = 0;
    NewZigzag();
    Build();
}

void LightningBolt::Update() {
    const float dt = Time::deltaTime();
    m_age += dt;
    m_sinceFlicker += dt;
    if (m_sinceFlicker >= kFlickerSeconds) {
        // Set to zero rather than reduced by the interval, so one long frame gives a single new
        // zigzag.
        m_sinceFlicker = 0;
        NewZigzag();
    }
    Build();
}

void LightningBolt::NewZigzag() {
    Random& rnd = engine().visualRandom;
    const Vector2 d = to - from;
    const float len = d.Length();
    const Vector2 side = len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{1, 0};
    m_path.clear();
    float offset = 0;
    for (int i = 0; i <= kSegments; ++i) {
        float t = float(i) / float(kSegments);
        // Wander side to side, never far, and pinned at both ends.
        if (i > 0 && i < kSegments) offset = std::clamp(offset + rnd.Range(-0.28f, 0.28f), -0.45f, 0.45f);
        else offset = 0;
        m_path.push_back(from + d * t + side * offset);
    }
    // The ends are set again so that rounding in the sum above cannot move them.
    m_path.front() = from;
    m_path.back() = to;
    m_forks.clear();
    const int forks = rnd.Range(1, 3);
    for (int f = 0; f < forks; ++f) {
        // With 22 segments this starts at point 7 and goes no further than 19, well inside the 23
        // points.
        int at = rnd.Range(kSegments / 3, kSegments - 3);
        std::vector<Vector2> fork{m_path[size_t(at)]};
        // Each of the five steps moves 0.14 sideways and 0.28 down, plus a little jitter, so a
        // fork ends 1.4 below its start.
        Vector2 dir = Vector2{rnd.Range(0, 2) ? 0.5f : -0.5f, -1} * 0.28f;
        for (int i = 0; i < 5; ++i) fork.push_back(fork.back() + dir + Vector2{rnd.Range(-0.12f, 0.12f), 0});
        m_forks.push_back(std::move(fork));
    }
}

void LightningBolt::Build() {
    auto* mesh = GetComponent<StripMesh>();
    if (!mesh) {
        ReportOnce("no StripMesh on this object to draw into");
        return;
    }
    // Emptied before the early return below, so a fully faded bolt leaves nothing in the mesh.
    mesh->vertices.clear();
    mesh->indices.clear();
    float reach = std::min(1.f, m_age / kStrikeSeconds);
    // Full until 0.55 s, half at 0.775 s and zero from 1 s on.
    float fade = m_age <= kFadeFrom ? 1.f : std::max(0.f, 1 - (m_age - kFadeFrom) / (kFadeTo - kFadeFrom));
    // Each flicker starts bright and dims a little before the next zigzag.
    float pulse = 1 - 0.35f * (m_sinceFlicker / kFlickerSeconds);
    float a = fade * pulse;
    if (!(a > 0)) return;
    Ribbon(*mesh, m_path, reach, width, {glow.r, glow.g, glow.b, glow.a * a});
    Ribbon(*mesh, m_path, reach, width * 0.35f, {1, 1, 1, a});
    // Forks wait until the main bolt has reached its end.
    if (reach >= 1)
        for (const auto& fork : m_forks) {
            Ribbon(*mesh, fork, 1, width * 0.6f, {glow.r, glow.g, glow.b, glow.a * 0.8f * a});
            Ribbon(*mesh, fork, 1, width * 0.22f, {1, 1, 1, 0.9f * a});
        }
}
