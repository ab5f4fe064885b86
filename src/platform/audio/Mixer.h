// The game's software mixer: plays mono clips on voices (volume, pitch, loop) into a stereo buffer.
//
// Usage
//   Mixer mixer;
//   int id = mixer.Play(&clip, 0.8f, 1.0f, false);   // returns a voice id, 0 when nothing plays
//   mixer.SetPitch(id, 1.2f);
//   mixer.Mix(buffer, frames, 48000);                // from the audio device callback
//   mixer.Advance(1.0 / 60);                         // headless runs: time passes, no output
//
// Pitch is applied by resampling with linear interpolation: pitch 2 plays twice as fast, an
// octave up, and ends in half the time. Clips of any sample rate are converted to the output
// rate in the same step. A looping voice wraps sample-exactly: the sample after the last one is
// the first one, with no gap and no repeated sample.
//
// Threading: every public method locks one mutex. The device's audio thread calls Mix while the
// game changes voices from the main thread; the lock is held for one Mix call (a few hundred
// microseconds at most for a device buffer) or one voice change, never across a clip load.
//
// Limits: at most kMaxVoices voices at once; a new voice then replaces the oldest one-shot voice
// (a looping voice such as the music is never stolen). A clip must outlive every voice playing
// it: the library of sounds lives for the whole process, so this holds for the game's clips.
// Voice ids are never 0 and are not reused until the counter wraps after two billion plays.
#pragma once
#include <mutex>
#include <vector>
#include "platform/AudioClip.h"

class Mixer {
public:
    static constexpr int kMaxVoices = 32;
    static constexpr float kMinPitch = 1.f / 16;
    static constexpr float kMaxPitch = 16.f;

    /// Starts a clip; volume 0…4 (1 = as recorded), pitch 1/16…16 (1 = as recorded).
    /// Returns the voice id, or 0 for a null or empty clip.
    int Play(const AudioClip* clip, float volume, float pitch, bool loop);
    void Stop(int id);
    void StopAll();
    void SetVolume(int id, float volume);
    void SetPitch(int id, float pitch);
    bool IsPlaying(int id) const;
    int ActiveVoices() const;

    /// Multiplies every voice, 0…1.
    void SetGlobalVolume(float volume);
    float GlobalVolume() const;

    /// Writes `frames` stereo frames (left, right, left, …) at `outputRate` samples per second,
    /// replacing the buffer's content, then moves every voice on by that much time. The sum is
    /// scaled by the global volume and soft-clipped, so loud moments bend instead of wrapping.
    void Mix(float* outStereoInterleaved, int frames, int outputRate);

    /// Moves every voice on by `seconds` without producing output; one-shot voices that reach
    /// their end stop, looping ones wrap. For headless runs, where no device pulls samples.
    void Advance(double seconds);

private:
    struct Voice {
        int id = 0;
        const AudioClip* clip = nullptr;
        const std::vector<float>* samples = nullptr;   // the clip's, read before the voice starts
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        double position = 0;   // in clip samples
        unsigned startOrder = 0;
    };

    Voice* Find(int id);
    const Voice* Find(int id) const;
    // Moves a voice on by `samples` clip samples; returns false when a one-shot voice ended.
    static bool Step(Voice& v, double samples);

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    float m_globalVolume = 1;
    int m_nextId = 1;
    unsigned m_startCounter = 0;
};
