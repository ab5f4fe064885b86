#include "automation/PlayerModel.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kBallTop = 6.5f;          // the fastest the ball goes: a throw is felt as that
constexpr float kSawMargin = 0.12f;       // how near to a saw a player still calls safe
constexpr float kInward = 0.35f;          // how far inside a top bar's centre a player aims
// Where the thumb rests on the screen (world units: 1 is 192 pixels of the 1080 × 1920 screen);
// how far and how fast a swipe goes is HumanPlayer's kSwipeLength and kSwipeSeconds.
constexpr Vector2 kThumb{0, -2.3f};

Vector2 Rotate(Vector2 v, float degrees) {
    float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 Capped(Vector2 v) {
    float l = v.Length();
    return l > kBallTop ? v * (kBallTop / l) : v;
}
}  // namespace

PlayerProfile PlayerProfile::Novice() {
    PlayerProfile p;
    p.name = "novice";
    p.reactionMin = 0.30f, p.reactionMax = 0.45f;
    p.jitter = 0.05f;
    p.angleNoiseDegrees = 15;
    p.dangerHorizon = 0.35f, p.dangerHeed = 0.1f;
    p.lead = 0;
    p.sawLead = 0;
    p.nervousTaps = 0.15f;
    return p;
}

PlayerProfile PlayerProfile::Casual() {
    PlayerProfile p;
    p.name = "casual";
    p.reactionMin = 0.20f, p.reactionMax = 0.30f;
    p.jitter = 0.03f;
    p.angleNoiseDegrees = 10;
    p.dangerHorizon = 0.5f, p.dangerHeed = 0.3f;
    p.lead = 0.5f;
    p.sawLead = 0.5f;
    p.nervousTaps = 0.05f;
    return p;
}

PlayerProfile PlayerProfile::Skilled() {
    PlayerProfile p;
    p.name = "skilled";
    p.reactionMin = 0.15f, p.reactionMax = 0.20f;
    p.jitter = 0.02f;
    p.angleNoiseDegrees = 6;
    p.dangerHorizon = 0.7f, p.dangerHeed = 1;
    p.lead = 1;
    return p;
}

std::optional<PlayerProfile> PlayerProfile::Named(const std::string& name) {
    if (name == "novice") return Novice();
    if (name == "casual") return Casual();
    if (name == "skilled") return Skilled();
    return std::nullopt;
}

HumanPlayer::HumanPlayer(PlayerProfile profile, uint64_t seed) : m_profile(std::move(profile)), m_random(seed) {
    m_delay = NextDelay();
}

float HumanPlayer::NextDelay() {
    float d = m_random.Range(m_profile.reactionMin, m_profile.reactionMax);
    return std::max(0.f, d + m_random.Range(-m_profile.jitter, m_profile.jitter));
}

Vector2 HumanPlayer::Guess(const FieldObservation& o, Vector2 p, Vector2 v, float t) {
    return p + v * t + o.gravity * (0.5f * t * t);
}

std::optional<PlayerAction> HumanPlayer::See(const FieldObservation& now) {
    m_seen.push_back(now);
    ++m_framesSeen;
    // Nothing older than the longest delay is ever looked at again.
    const double keep = now.time - double(m_profile.reactionMax + m_profile.jitter) - 0.1;
    while (m_seen.size() > 1 && m_seen.front().time < keep) m_seen.pop_front();
    if (now.time < m_busyUntil || now.time - m_lastAction < 1.0 / m_profile.actionsPerSecond) return std::nullopt;
    // The frame the player takes in now is the one shown a reaction delay ago; one from before its
    // own last action shows nothing of what that action did, so the player waits for a newer one.
    const FieldObservation* seen = nullptr;
    const FieldObservation* before = nullptr;
    for (const FieldObservation& o : m_seen)
        if (o.time <= now.time - m_delay) before = seen, seen = &o;
    if (!seen || seen->time <= m_lastAction) return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        m_sawMotion[i] = {0, 0};
        if (before && seen->time > before->time && seen->saws[i].shown && before->saws[i].shown)
            m_sawMotion[i] = (seen->saws[i].at - before->saws[i].at) * float(1 / (seen->time - before->time));
    }
    std::optional<PlayerAction> a = Decide(*seen, now.time);
    if (!a) return std::nullopt;
    m_lastAction = now.time;
    if (a->kind == PlayerAction::Swipe) m_busyUntil = now.time + a->seconds;
    m_delay = NextDelay();
    ++m_actions;
    return a;
}

bool HumanPlayer::Dangerous(const FieldObservation& o, Vector2 p, Vector2 v, float horizon, float from) const {
    const float wall = o.wallX - o.ballRadius;
    for (float t = 0.05f; t <= horizon; t += 0.05f) {
        Vector2 q = Guess(o, p, v, t);
        for (int i = 0; i < 3; ++i) {
            const FieldObservation::Saw& s = o.saws[i];
            // A saw is guessed on a straight line, and only a little way: it turns back.
            Vector2 at = s.at + m_sawMotion[i] * (std::min(from + t, 0.4f) * m_profile.sawLead);
            if (s.shown && (q - at).Length() < s.radius + o.ballRadius + kSawMargin) return true;
        }
        // The guess ends where the ball will bounce: what comes after is not read.
        if (std::fabs(q.x) > wall + 0.05f) break;
        if (o.bottom.standing && q.y < o.bottom.y + o.ballRadius && v.y < 0) break;
    }
    return false;
}

PlayerAction HumanPlayer::Throw(Vector2 direction) {
    PlayerAction a;
    a.kind = PlayerAction::Swipe;
    float l = direction.Length();
    Vector2 d = l > 1e-4f ? direction * (1 / l) : Vector2{0, 1};
    d = Rotate(d, m_random.Range(-m_profile.angleNoiseDegrees, m_profile.angleNoiseDegrees));
    float length = kSwipeLength * (1 + m_random.Range(-m_profile.lengthNoise, m_profile.lengthNoise));
    // The thumb starts a little against the swipe, so the whole swipe stays on the screen.
    a.from = kThumb - d * (length * 0.5f);
    a.to = a.from + d * length;
    a.seconds = kSwipeSeconds;
    return a;
}

std::optional<PlayerAction> HumanPlayer::Decide(const FieldObservation& seen, double now) {
    if (!seen.ballInPlay) return std::nullopt;
    // Where the ball is by now, as the player reckons it from what it saw.
    // The guess goes no further than the next bounce: past it the ball is anywhere.
    float lead = 0;
    const float leadFor = float(now - seen.time) * m_profile.lead;
    for (float t = 0.02f; t <= leadFor + 1e-4f; t += 0.02f) {
        Vector2 q = Guess(seen, seen.ball, seen.velocity, t);
        bool bounce = std::fabs(q.x) > seen.wallX - seen.ballRadius || q.y < seen.bottom.y + 0.15f + seen.ballRadius;
        for (const FieldObservation::Bar* b : {&seen.topLeft, &seen.topRight})
            if (b->standing && q.x > b->left && q.x < b->right && q.y > b->y - 0.15f - seen.ballRadius) bounce = true;
        if (bounce) break;
        lead = t;
    }
    Vector2 p = Guess(seen, seen.ball, seen.velocity, lead);
    Vector2 v = seen.velocity + seen.gravity * lead;
    p.x = std::clamp(p.x, -seen.wallX + seen.ballRadius, seen.wallX - seen.ballRadius);
    const bool canThrow = seen.swipes && seen.throwSpeed > 0;
    const bool canTap = seen.taps || seen.jumpButton;
    auto tap = [&]() -> PlayerAction {
        PlayerAction a;
        a.kind = seen.taps ? PlayerAction::Tap : PlayerAction::Jump;
        a.from = a.to = kThumb;
        return a;
    };
    auto tapped = [&] { return Capped(v + seen.tapPush); };
    // The motion a swipe along d gives: the tap's push when the finger lands (where touches push),
    // the throw when it lifts.
    auto thrown = [&](Vector2 d) {
        Vector2 w = seen.taps ? tapped() : v;
        return Capped(w + seen.gravity * kSwipeSeconds + d * seen.throwSpeed);
    };
    const float ahead = lead;   // the saws too are reckoned forward to now
    auto dangerous = [&](Vector2 q, Vector2 w, float horizon) { return Dangerous(seen, q, w, horizon, ahead); };
    // The guessed flight meets the bar (from below when `up`, from above otherwise): the seconds it
    // takes and the x where it meets it, or a negative time.
    auto meets = [&](Vector2 from, Vector2 w, const FieldObservation::Bar& b, bool up, float& x) {
        float h = up ? b.y - 0.15f - seen.ballRadius - from.y : b.y + 0.15f + seen.ballRadius - from.y;
        float g = -seen.gravity.y;
        float disc = w.y * w.y - 2 * g * h;
        if (g <= 0 || disc < 0) return -1.f;
        float t = up ? (w.y - std::sqrt(disc)) / g : (w.y + std::sqrt(disc)) / g;
        if (t <= 0 || t > 1.5f) return -1.f;
        x = from.x + w.x * t;
        // Off a wall on the way: too hard to guess.
        if (std::fabs(x) > seen.wallX - seen.ballRadius) return -1.f;
        return t;
    };
    // Where the ball is when the throw lands, the finger's first push carrying it meanwhile; nullopt
    // when that push already takes it into a bar (the throw would come after the bounce).
    auto afterSwipe = [&]() -> std::optional<Vector2> {
        Vector2 w = seen.taps ? tapped() : v;
        for (const FieldObservation::Bar* b : {&seen.topLeft, &seen.topRight, &seen.bottom}) {
            float x = 0;
            if (!b->standing) continue;
            float t = meets(p, w, *b, b != &seen.bottom, x);
            if (t > 0 && t < kSwipeSeconds + 0.05f && x > b->left && x < b->right) return std::nullopt;
        }
        return Guess(seen, p, w, kSwipeSeconds);
    };

    // 1. A saw ahead: out of its way.
    if (dangerous(p, v, m_profile.dangerHorizon) && m_random.Value() < m_profile.dangerHeed) {
        // The saws keep to the walls: a throw towards the middle of the field, and up.
        if (canThrow) return Throw({p.x < 0 ? 1.f : -1.f, 0.6f});
        if (canTap && !dangerous(p, tapped(), m_profile.dangerHorizon)) return tap();
    }

    // 2. Into a bar: a top bar while one stands (the fuller one first), then the bottom bar, at
    // its perfect pad. A throw is aimed by the guessed flight; a tap is given when the flight
    // after it meets a bar.
    const FieldObservation::Bar* bars[] = {&seen.topLeft, &seen.topRight};
    const FieldObservation::Bar* target = nullptr;
    for (const FieldObservation::Bar* b : bars)
        if (b->standing && (!target || b->gauge > target->gauge + 0.05f)) target = b;
    const bool up = target != nullptr;
    if (!target && seen.bottom.standing) target = &seen.bottom;
    if (!target) return std::nullopt;
    // A top bar is aimed at on its inner half: the saws keep to the walls.
    float aimX = (target->left + target->right) / 2;
    float half = (target->right - target->left) / 2 - 0.15f;
    if (up) {
        aimX += aimX < 0 ? kInward : -kInward;
        half -= kInward;
    }
    if (!up && seen.perfectShown) aimX = seen.perfectX, half = 0.2f;
    auto safeFor = [&](float t) { return std::min(t + 0.2f, m_profile.dangerHorizon + 0.3f); };
    if (canTap && up) {
        // A tap will do when the flight after it meets a top bar.
        Vector2 w = tapped();
        float x = 0, t = meets(p, w, *target, true, x);
        bool onBar = false;
        for (const FieldObservation::Bar* b : bars)
            if (b->standing && x > b->left + 0.1f && x < b->right - 0.1f) onBar = true;
        if (t > 0 && onBar && !dangerous(p, w, safeFor(t))) return tap();
    }
    if (canThrow) {
        if (std::optional<Vector2> from = afterSwipe()) {
            // The throw whose flight meets the bar nearest the point aimed at, and safely.
            float bestMiss = 1e9f;
            Vector2 best;
            for (int k = 0; k < 72; ++k) {
                Vector2 d = Rotate({1, 0}, 5.f * float(k));
                Vector2 w = thrown(d);
                float x = 0, t = meets(*from, w, *target, up, x);
                if (t < 0) continue;
                float miss = std::fabs(x - aimX);
                if (miss < bestMiss && !dangerous(*from, w, safeFor(t))) bestMiss = miss, best = d;
            }
            // Down at the bottom bar only when that is quicker than letting the ball fall.
            bool worth = up || v.y > -2;
            if (bestMiss < half && worth) return Throw(best);
        }
    }

    // 3. A nervous tap now and then (per second of play, spread over the frames seen).
    if (canTap && m_profile.nervousTaps > 0 && m_random.Value() < m_profile.nervousTaps / 60.f) return tap();
    return std::nullopt;
}
