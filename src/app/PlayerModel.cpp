#include "app/PlayerModel.h"
#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kBallTop = 6.5f;          // the fastest the ball goes: a throw is felt as that
constexpr float kSawMargin = 0.12f;       // how near to a saw a player still calls safe
// Where the thumb rests on the screen and how far a swipe goes (world units: 1 is 192 pixels
// of the 1080 × 1920 screen).
constexpr Vector2 kThumb{0, -2.3f};
constexpr float kSwipeLength = 1.8f;
constexpr float kSwipeSeconds = 0.12f;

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
    p.dangerHorizon = 0.35f, p.dangerHeed = 0.5f;
    p.lead = 0;
    p.nervousTaps = 0.15f;
    return p;
}

PlayerProfile PlayerProfile::Casual() {
    PlayerProfile p;
    p.name = "casual";
    p.reactionMin = 0.20f, p.reactionMax = 0.30f;
    p.jitter = 0.03f;
    p.angleNoiseDegrees = 10;
    p.dangerHorizon = 0.5f, p.dangerHeed = 0.8f;
    p.lead = 0.5f;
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
    // Nothing older than the longest delay is ever looked at again.
    const double keep = now.time - double(m_profile.reactionMax + m_profile.jitter) - 0.1;
    while (m_seen.size() > 1 && m_seen.front().time < keep) m_seen.pop_front();
    if (now.time < m_busyUntil || now.time - m_lastAction < 1.0 / m_profile.actionsPerSecond) return std::nullopt;
    // The frame the player takes in now is the one shown a reaction delay ago; one from before its
    // own last action shows nothing of what that action did, so the player waits for a newer one.
    const FieldObservation* seen = nullptr;
    for (const FieldObservation& o : m_seen)
        if (o.time <= now.time - m_delay) seen = &o;
    if (!seen || seen->time <= m_lastAction) return std::nullopt;
    std::optional<PlayerAction> a = Decide(*seen, now.time);
    if (!a) return std::nullopt;
    m_lastAction = now.time;
    if (a->kind == PlayerAction::Swipe) m_busyUntil = now.time + a->seconds;
    m_delay = NextDelay();
    ++m_actions;
    return a;
}

bool HumanPlayer::Dangerous(const FieldObservation& o, Vector2 p, Vector2 v, float horizon) const {
    const float wall = o.wallX - o.ballRadius;
    for (float t = 0.05f; t <= horizon; t += 0.05f) {
        Vector2 q = Guess(o, p, v, t);
        for (const FieldObservation::Saw& s : o.saws)
            if (s.shown && (q - s.at).Length() < s.radius + o.ballRadius + kSawMargin) return true;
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
    const float lead = float(now - seen.time) * m_profile.lead;
    Vector2 p = Guess(seen, seen.ball, seen.velocity, lead);
    Vector2 v = seen.velocity + seen.gravity * lead;
    p.x = std::clamp(p.x, -seen.wallX + seen.ballRadius, seen.wallX - seen.ballRadius);
    // The moment the finger's push lands: after the swipe, for a throw.
    const bool canThrow = seen.swipes;
    const bool canTap = seen.taps || seen.jumpButton;
    auto tap = [&]() -> PlayerAction {
        PlayerAction a;
        a.kind = seen.taps ? PlayerAction::Tap : PlayerAction::Jump;
        a.from = a.to = kThumb;
        return a;
    };
    auto tapped = [&] { return Capped(v + seen.tapPush); };

    // 1. A saw ahead: out of its way.
    if (Dangerous(seen, p, v, m_profile.dangerHorizon) && m_random.Value() < m_profile.dangerHeed) {
        if (canThrow) {
            // The way out that stays clear longest, upwards when it can.
            Vector2 best{0, 1};
            float bestScore = -1;
            for (int k = 0; k < 12; ++k) {
                Vector2 d = Rotate({1, 0}, 30.f * float(k));
                Vector2 w = Capped(tapped() * 0.25f + d * kBallTop);
                float clear = 0;
                for (float t = 0.05f; t <= 0.8f && !Dangerous(seen, Guess(seen, p, w, t), w + seen.gravity * t, 0.05f); t += 0.05f)
                    clear = t;
                float score = clear + 0.1f * d.y;
                if (score > bestScore) bestScore = score, best = d;
            }
            return Throw(best);
        }
        if (canTap && !Dangerous(seen, p, tapped(), m_profile.dangerHorizon)) return tap();
    }

    const FieldObservation::Bar* bars[] = {&seen.topLeft, &seen.topRight};
    const FieldObservation::Bar* target = nullptr;
    for (const FieldObservation::Bar* b : bars)
        if (b->standing && (!target || b->gauge > target->gauge + 0.05f ||
                            (std::fabs(b->gauge - target->gauge) <= 0.05f &&
                             std::fabs((b->left + b->right) / 2 - p.x) < std::fabs((target->left + target->right) / 2 - p.x))))
            target = b;

    if (target) {
        // 2. Up into a top bar, from the middle of the field on the way down or near the top of a
        // bounce.
        if (canThrow && p.y > -1.2f && p.y < target->y - 0.8f && v.y < 1.5f) {
            Vector2 aim{std::clamp(p.x, target->left + 0.3f, target->right - 0.3f), target->y};
            Vector2 d = aim - p;
            Vector2 w = d * (kBallTop / std::max(d.Length(), 1e-3f));
            if (!Dangerous(seen, p, w, m_profile.dangerHorizon)) return Throw(d);
        }
        if (!canThrow && canTap && v.y < 0.5f && p.y > -1.5f) {
            // Does a tap now carry the ball into the bar? The guessed flight at the bar's height.
            Vector2 w = tapped();
            float rise = target->y - seen.ballRadius - p.y;
            float g = -seen.gravity.y;
            float disc = w.y * w.y - 2 * g * rise;
            if (disc >= 0 && g > 0) {
                float t = (w.y - std::sqrt(disc)) / g;
                float x = p.x + w.x * t;
                bool onBar = false;
                for (const FieldObservation::Bar* b : bars)
                    if (b->standing && x > b->left && x < b->right) onBar = true;
                if (onBar && !Dangerous(seen, p, w, m_profile.dangerHorizon)) return tap();
            }
        }
    } else if (seen.bottom.standing && canThrow && v.y > -2 && p.y > seen.bottom.y + 1.5f) {
        // 3. Only the bottom bar left: thrown down at the perfect pad, the ball hits it sooner.
        Vector2 aim{seen.perfectShown ? seen.perfectX : 0, seen.bottom.y};
        Vector2 d = aim - p;
        Vector2 w = d * (kBallTop / std::max(d.Length(), 1e-3f));
        if (!Dangerous(seen, p, w, m_profile.dangerHorizon)) return Throw(d);
    }

    // 4. A nervous tap now and then (per second of play, spread over the frames seen).
    if (canTap && m_profile.nervousTaps > 0 && m_random.Value() < m_profile.nervousTaps / 60.f) return tap();
    return std::nullopt;
}
