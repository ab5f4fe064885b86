// Audio sources and the global volume. Sources drive voices of an AudioOutput (the desktop
// mixer); without one (headless) they still keep time, so "is it playing" stays truthful.
#pragma once
#include <string>
#include "platform/Component.h"

struct AudioClip;

/// Where voices go: the software mixer on the desktop.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int Play(const AudioClip* clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    virtual bool IsPlaying(int voice) = 0;
    virtual void SetGlobalVolume(float volume) = 0;
    /// Headless outputs advance time here; a real device advances on its own thread.
    virtual void Advance(double seconds) = 0;
};

class AudioSystem {
public:
    AudioOutput* output = nullptr;
    /// The listener's volume, 0…1; every source is scaled by it.
    float globalVolume() const { return m_globalVolume; }
    void SetGlobalVolume(float v);
    /// Clip plays started since start (tests and the console).
    long playsStarted = 0;
    void Advance(Engine& e, double dt);

private:
    float m_globalVolume = 1;
};

class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;
    const ClassInfo& Info() const override;

    void Play();
    void Stop();
    bool isPlaying() const { return m_playing; }
    float volume() const { return m_volume; }
    /// Clamped to 0…1.
    void SetVolume(float v);
    float pitch() const { return m_pitch; }
    void SetPitch(float p);
    int playCount() const { return m_playCount; }

    /// Used by AudioSystem.
    void Tick(double dt, AudioOutput* out);

private:
    float m_volume = 1;
    float m_pitch = 1;
    bool m_playing = false;
    int m_voice = -1;
    double m_position = 0;   // seconds into the clip (headless bookkeeping)
    int m_playCount = 0;
};
