// A person at the screen, as a model: it is handed what the screen shows this frame and nothing
// else (no physics body, no animation clip, no later frame), sees it after a reaction delay,
// guesses the ball's flight as a parabola the way a player does, and answers with what a finger
// can do: a tap or a swipe on the screen, or a press of the jump button, at most a few a second,
// with the timing jitter and the aim noise of its skill.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>
#include "platform/Math.h"
#include "platform/Random.h"

/// What the screen shows in one frame, in world units (y up).
struct FieldObservation {
    double time = 0;                 ///< seconds of play so far
    bool ballInPlay = false;         ///< the ball flies (not held, not burst)
    Vector2 ball, velocity;          ///< its place, and its motion as the eye reads it this frame
    float ballRadius = 0.25f;
    /// The pull on the ball (the player has felt it in earlier flights).
    Vector2 gravity{0, -5.4f};
    struct Bar {
        bool standing = false;
        float left = 0, right = 0, y = 0;   ///< its span and its centre line
        float gauge = 0;                     ///< the health gauge, 0…1
    };
    Bar bottom, topLeft, topRight;
    bool perfectShown = false;
    float perfectX = 0;              ///< centre of the perfect pad, on the bottom bar
    struct Saw { Vector2 at; float radius = 0.26f; bool shown = false; };
    Saw saws[3];                     ///< bottom, top-left, top-right
    float wallX = 2.575f;            ///< the walls' inner faces, ±
    // What the scene offers the finger.
    bool taps = true;                ///< a touch pushes the ball (up and to the left)
    bool swipes = false;             ///< a swipe throws it the way the finger moved
    bool jumpButton = false;         ///< the jump button is on screen
    Vector2 tapPush{-2, 7};          ///< the change of velocity a tap gives (learnt by playing)
    float throwSpeed = 0;            ///< the change of speed the player's usual swipe gives
};

struct PlayerProfile {
    std::string name;
    float reactionMin = 0.2f, reactionMax = 0.3f;   ///< seconds, drawn per action
    float jitter = 0.03f;            ///< seconds, added either way to each action's moment
    float angleNoiseDegrees = 10;    ///< a swipe's direction, either way
    float lengthNoise = 0.25f;       ///< a swipe's length, share either way
    float actionsPerSecond = 4;      ///< at most
    /// How far ahead the player reads the flight for a saw, seconds, and the chance in each frame
    /// that a danger in sight is noticed (a novice watches the ball, not the saws).
    float dangerHorizon = 0.6f, dangerHeed = 1;
    /// How well the player allows for the ball's motion when aiming (0: aims from where the ball
    /// is, 1: from where it will be when the throw lands).
    float lead = 1;
    /// How well the player reads where a saw is going from the frames before (0: where it is).
    float sawLead = 1;
    /// Share of moments a player of this skill acts without a reason (a nervous tap).
    float nervousTaps = 0;

    static PlayerProfile Novice();
    static PlayerProfile Casual();
    static PlayerProfile Skilled();
    /// "novice", "casual" or "skilled"; nullopt for any other name.
    static std::optional<PlayerProfile> Named(const std::string& name);
};

/// What the finger does. Points are in world units on the screen (the bench turns them into
/// screen pixels); a swipe moves from `from` to `to` over `seconds`.
struct PlayerAction {
    enum Kind { Tap, Swipe, Jump } kind = Tap;
    Vector2 from, to;
    float seconds = 0;
};

class HumanPlayer {
public:
    HumanPlayer(PlayerProfile profile, uint64_t seed);

    /// The frame on screen now; returns what the finger starts now, if anything. The player only
    /// ever knows the frames it has been shown, and acts on the one it saw a reaction delay ago.
    std::optional<PlayerAction> See(const FieldObservation& now);

    const PlayerProfile& profile() const { return m_profile; }
    long actions() const { return m_actions; }
    /// Frames it has been shown.
    long framesSeen() const { return m_framesSeen; }
    /// The finger is busy with a swipe until this moment.
    void BusyUntil(double t) { m_busyUntil = t; }

    /// The player's usual swipe: its length on the screen (world units; one is 192 pixels of the
    /// 1080 × 1920 screen) and its duration.
    static constexpr float kSwipeLength = 1.8f, kSwipeSeconds = 0.12f;

    /// Where the guessed flight (a parabola from the ball's place and motion, no bounce) is after
    /// `t` seconds.
    static Vector2 Guess(const FieldObservation& o, Vector2 p, Vector2 v, float t);

private:
    std::optional<PlayerAction> Decide(const FieldObservation& seen, double now);
    bool Dangerous(const FieldObservation& o, Vector2 p, Vector2 v, float horizon, float from = 0) const;
    /// A swipe that throws the ball towards `target` (or away along `dir` when no target).
    PlayerAction Throw(Vector2 direction);
    float NextDelay();

    PlayerProfile m_profile;
    Random m_random;
    std::deque<FieldObservation> m_seen;   // the frames shown, oldest first, within the delay
    float m_delay = 0.25f;                 // this action's reaction delay
    Vector2 m_sawMotion[3];                // each saw's motion, read from the last two frames seen
    double m_lastAction = -100, m_busyUntil = -100;
    long m_actions = 0, m_framesSeen = 0;
};
