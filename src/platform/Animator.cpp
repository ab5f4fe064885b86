#include "platform/Animator.h"
#include <algorithm>
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Ui.h"

namespace {
/// The track's value at `t` from the pair of keys around it: `lo` is the last key at or before
/// `t` (as an upper bound search finds it), `lo + 1` the first after.
inline float Between(const AnimationTrack& tr, size_t lo, float t) {
    const Keyframe& a = tr.keys[lo];
    const Keyframe& b = tr.keys[lo + 1];
    if (tr.step || b.time <= a.time) return a.value;
    return Lerp(a.value, b.value, (t - a.time) / (b.time - a.time));
}

size_t SegmentOf(const AnimationTrack& tr, float t) {
    auto it = std::upper_bound(tr.keys.begin(), tr.keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    return size_t(it - tr.keys.begin()) - 1;
}

/// Sample() with a remembered segment: a clip played forward finds its keys where it left
/// them (or one further) instead of searching, and gets the same value.
inline float SampleNear(const AnimationTrack& tr, float t, uint32_t& hint) {
    const auto& keys = tr.keys;
    const size_t n = keys.size();
    // Strictly inside the track and between the remembered keys: what the search would find.
    size_t lo = hint;
    if (lo + 1 < n && keys[lo].time <= t && t < keys[lo + 1].time && t > keys[0].time) return Between(tr, lo, t);
    if (n == 0) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    lo = lo + 2 < n && keys[lo + 1].time <= t && t < keys[lo + 2].time ? lo + 1 : SegmentOf(tr, t);
    hint = uint32_t(lo);
    return Between(tr, lo, t);
}
}  // namespace

float AnimationTrack::Sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    return Between(*this, SegmentOf(*this, t), t);
}

void Animator::OnEnable() {
    // Switching the object on plays from the start; switching the animator on resumes.
    // A one-shot clip that already finished plays again, so an event can stop the animator and a
    // later enable replays the effect.
    if (!m_objectWasActive || m_finished) { m_time = 0; m_finished = false; m_restart = true; }
    m_objectWasActive = true;
    engine().AddToList(Engine::ListKind::Animators, this);
}

void Animator::OnDisable() {
    // Still true when only the component was switched off; OnEnable reads it to choose between
    // resuming and starting over.
    m_objectWasActive = gameObject().activeInHierarchy();
    engine().RemoveFromList(Engine::ListKind::Animators, this);
}

Animator::~Animator() {
    if (Engine::HasCurrent()) Engine::Current().RemoveFromList(Engine::ListKind::Animators, this);
}

const ClassInfo& Animator::Info() const {
    static const ClassInfo info{"Animator", 0, {Field("speed", &Animator::speed)}, {}};
    return info;
}

void Animator::Play(std::shared_ptr<const AnimationClip> c) {
    clip = std::move(c);
    m_time = 0;
    m_finished = false;
    m_restart = true;
}

namespace {
GameObject* Target(GameObject& self, const std::string& path) {
    return path.empty() ? &self : self.FindChild(path);
}

void SetColourChannel(GameObject& o, int channel, float v) {
    // Indexes from r, so Colour must keep its floats in the order r, g, b, a.
    auto set = [&](Colour& c) { (&c.r)[channel] = v; };
    if (auto* s = o.GetComponent<SpriteRenderer>()) set(s->color);
    if (auto* i = o.GetComponent<UIImage>()) set(i->color);
    if (auto* t = o.GetComponent<TextLabel>()) set(t->color);
}
}  // namespace

void Animator::ResolveTargets() {
    m_targets.clear();
    for (const auto& tr : clip->tracks) m_targets.push_back(Target(gameObject(), tr.path));
    m_keyHints.assign(clip->tracks.size(), 0);
    m_resolvedFor = clip.get();
}

void Animator::Apply() {
    GameObject& self = gameObject();
    if (m_resolvedFor != clip.get()) ResolveTargets();
    const AnimationClip* playing = clip.get();
    const AnimationTrack* tracks = playing->tracks.data();
    const size_t count = playing->tracks.size();
    GameObject* const* targets = m_targets.data();
    uint32_t* hints = m_keyHints.data();
    for (size_t i = 0; i < count; ++i) {
        const AnimationTrack& tr = tracks[i];
        GameObject* o = targets[i];
        if (!o || o->destroyed()) continue;
        float v = SampleNear(tr, m_time, hints[i]);
        switch (tr.property) {
        case AnimatedProperty::PositionX: {
            Vector3 p = o->localPosition();
            if (p.x != v) { p.x = v; o->SetLocalPosition(p); }
            break;
        }
        case AnimatedProperty::PositionY: {
            Vector3 p = o->localPosition();
            if (p.y != v) { p.y = v; o->SetLocalPosition(p); }
            break;
        }
        case AnimatedProperty::Rotation: if (o->localRotation() != v) o->SetLocalRotation(v); break;
        case AnimatedProperty::ScaleX: { Vector3 s = o->localScale(); s.x = v; o->SetLocalScale(s); break; }
        case AnimatedProperty::ScaleY: { Vector3 s = o->localScale(); s.y = v; o->SetLocalScale(s); break; }
        case AnimatedProperty::Scale: o->SetLocalScale({v, v, o->localScale().z}); break;
        case AnimatedProperty::ColourR: SetColourChannel(*o, 0, v); break;
        case AnimatedProperty::ColourG: SetColourChannel(*o, 1, v); break;
        case AnimatedProperty::ColourB: SetColourChannel(*o, 2, v); break;
        case AnimatedProperty::ColourA: SetColourChannel(*o, 3, v); break;
        case AnimatedProperty::Active:
            if (o == &self) break;
            o->SetActive(v > 0.5f);
            // Switching an object runs its components' code, which may have played another clip
            // here: the rest of this one no longer applies (its tracks and targets are gone).
            if (clip.get() != playing) return;
            break;
        case AnimatedProperty::Fill: if (auto* image = o->GetComponent<UIImage>()) image->SetFillAmount(v); break;
        }
    }
}

void Animator::Step(float dt) {
    if (!clip || m_finished) return;
    float before = m_time;
    float adv = dt * speed;
    if (m_restart) { adv = 0; m_restart = false; }
    float after = before + adv;
    bool wrapped = false;
    if (after >= clip->length) {
        if (clip->loop && clip->length > 0) { after = std::fmod(after, clip->length); wrapped = true; }
        else { after = clip->length; m_finished = true; }
    }
    m_time = after;
    Apply();
    if (clip->events.empty()) return;
    // Events between the old and new time (both ends of a wrap); each may change the world.
    auto fire = [&](float from, float to, bool includeFrom) {
        for (const auto& ev : clip->events) {
            bool in = (includeFrom ? ev.time >= from : ev.time > from) && ev.time <= to;
            if (!in) continue;
            if (!gameObject().activeInHierarchy()) return;
            for (auto& c : gameObject().components()) {
                if (const MethodInfo* m = c->Info().FindMethod(ev.method)) { m->call(*c); break; }
            }
        }
    };
    bool fromStart = before == 0 && adv >= 0;
    if (wrapped) { fire(before, clip->length, false); fire(0, after, true); }
    else fire(before, after, fromStart && before == 0 && after > 0 ? true : false);
}

void AnimatorSystem::Advance(Engine& e, float dt) {
    // A copy: an event may switch animators on or off while we walk. Kept between frames so
    // the walk allocates nothing.
    static thread_local std::vector<Component*> list;
    list = e.List(Engine::ListKind::Animators);
    for (Component* c : list) {
        auto* a = static_cast<Animator*>(c);
        // Checked again because an earlier animator's event may have switched this one off since
        // the copy was made.
        if (a->isActiveAndEnabled()) a->Step(dt);
    }
}
