/*
 * Plays clips through voices of the AudioOutput, or by counting time when there is none. Play
 * claims a voice and keeps its number in m_voice, where -1 means none; volume and pitch changes
 * are passed on while a voice is held. AudioSystem::Advance moves the output first and then ticks
 * the listed sources, so they see voices that have just ended.
 */
#include "platform/Audio.h"
#include <algorithm>
#include <cmath>
#include "platform/AudioClip.h"
#include "platform/Engine.h"

void AudioSystem::SetGlobalVolume(float v) {
    m_globalVolume = std::clamp(v, 0.f, 1.f);
    if (output) output->SetGlobalVolume(m_globalVolume);
}

void AudioSystem::Advance(Engine& e, double dt) {
    if (output) output->Advance(dt);
    auto& list = e.List(Engine::ListKind::AudioSources);
    for (size_t i = 0; i < list.size(); ++i) static_cast<AudioSource*>(list[i])->Tick(dt, output);
}

void AudioSource::OnEnable() {
    engine().AddToList(Engine::ListKind::AudioSources, this);
    // Applies on every enable, not just the first.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    engine().RemoveFromList(Engine::ListKind::AudioSources, this);
}

AudioSource::~AudioSource() {
    if (!Engine::HasCurrent()) return;
    Engine& e = Engine::Current();
    if (m_voice >= 0 && e.audio().output) e.audio().output->Stop(m_voice);
    e.RemoveFromList(Engine::ListKind::AudioSources, this);
}

const ClassInfo& AudioSource::Info() const {
    static const ClassInfo info{"AudioSource", 0, {Field("loop", &AudioSource::loop)}, {}};
    return info;
}

void AudioSource::Play() {
    // A disabled source stays silent, as on the device.
    if (!isActiveAndEnabled()) return;
    AudioOutput* out = engine().audio().output;
    // A source holds one voice at a time, so replaying cuts off the previous sound.
    if (m_voice >= 0 && out) out->Stop(m_voice);
    m_voice = -1;
    m_playing = clip != nullptr;
    m_position = 0;
    ++m_playCount;
    ++engine().audio().playsStarted;
    if (m_playing && out) m_voice = out->Play(clip, m_volume, m_pitch, loop);
}

void AudioSource::Stop() {
    AudioOutput* out = Engine::HasCurrent() ? engine().audio().output : nullptr;
    if (m_voice >= 0 && out) out->Stop(m_voice);
    m_voice = -1;
    m_playing = false;
}

void AudioSource::SetVolume(float v) {
    m_volume = std::clamp(v, 0.f, 1.f);
    if (m_voice >= 0 && engine().audio().output) engine().audio().output->SetVolume(m_voice, m_volume);
}

void AudioSource::SetPitch(float p) {
    m_pitch = p;
    if (m_voice >= 0 && engine().audio().output) engine().audio().output->SetPitch(m_voice, m_pitch);
}

void AudioSource::Tick(double dt, AudioOutput* out) {
    if (!m_playing) return;
    if (out && m_voice >= 0) {
        // The voice ended by itself; dropping its number keeps later calls from reaching a voice
        // this source no longer owns.
        if (!out->IsPlaying(m_voice)) { m_playing = false; m_voice = -1; }
        return;
    }
    double len = clip ? clip->LengthSeconds() : 0;
    // Without a voice, time runs at the pitch, and a negative pitch holds it still. In a looping 2
    // second clip, 1.9 plus 0.2 wraps to 0.1.
    m_position += dt * std::max(0.f, m_pitch);
    if (m_position >= len) {
        if (loop && len > 0) m_position = std::fmod(m_position, len);
        else m_playing = false;
    }
}
