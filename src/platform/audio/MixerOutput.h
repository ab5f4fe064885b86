// The engine's audio sources played through our software mixer. A real device pulls the
// samples on its own thread, so Advance does nothing here.
#pragma once
#include "platform/Audio.h"
#include "platform/audio/Mixer.h"

class MixerOutput final : public AudioOutput {
public:
    explicit MixerOutput(Mixer& mixer) : m_mixer(mixer) {}
    int Play(const AudioClip* clip, float volume, float pitch, bool loop) override {
        int id = m_mixer.Play(clip, volume, pitch, loop);
        return id > 0 ? id : -1;
    }
    void Stop(int voice) override { m_mixer.Stop(voice); }
    void SetVolume(int voice, float volume) override { m_mixer.SetVolume(voice, volume); }
    void SetPitch(int voice, float pitch) override { m_mixer.SetPitch(voice, pitch); }
    bool IsPlaying(int voice) override { return m_mixer.IsPlaying(voice); }
    void SetGlobalVolume(float volume) override { m_mixer.SetGlobalVolume(volume); }
    void Advance(double) override {}

private:
    Mixer& m_mixer;
};
