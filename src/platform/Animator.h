// Animation clips authored in code, and the Animator that plays them on an object.
//
// A clip has tracks (a property of the object itself or of a named descendant, keyed over
// time) and events (a named operation of a component on the animator's object, called when
// the clip's time passes the event's time). The animator advances after the timed sequences,
// scaled by `speed`; disabling the component holds the clip where it is; activating the object
// plays the clip from its start.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/Component.h"

enum class AnimatedProperty {
    PositionX, PositionY, Rotation, ScaleX, ScaleY, Scale,
    ColourR, ColourG, ColourB, ColourA,   // the sprite, image or text colour of the target
    Active,                               // > 0.5 active
    Fill,                                 // an image's fill amount
};

struct Keyframe { float time; float value; };

struct AnimationTrack {
    std::string path;                     ///< descendant name, "" for the animator's own object
    AnimatedProperty property;
    std::vector<Keyframe> keys;           ///< sorted by time
    bool step = false;                    ///< hold each key's value instead of interpolating
    float Sample(float t) const;
};

struct AnimationEvent { float time; std::string method; };

struct AnimationClip {
    std::string name;
    float length = 1;                     ///< seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;

    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;
    const ClassInfo& Info() const override;

    void Play(std::shared_ptr<const AnimationClip> c);
    float clipTime() const { return m_time; }
    bool finished() const { return m_finished; }
    /// Advances the clip by dt × speed, applies the tracks, calls passed events.
    void Step(float dt);

private:
    void Apply();
    void ResolveTargets();
    std::vector<GameObject*> m_targets;          // one per track of the clip, found once
    std::vector<uint32_t> m_keyHints;            // per track: the keys last sampled between
    const AnimationClip* m_resolvedFor = nullptr;
    float m_time = 0;
    bool m_finished = false;
    bool m_restart = true;
    bool m_objectWasActive = false;
};

/// The engine's animator phase.
struct AnimatorSystem {
    static void Advance(Engine& e, float dt);
};

