/*
 * Mixes the playing voices into interleaved stereo floats. Play adds a voice and returns its id,
 * which the other calls use to change or stop it; Mix moves the voices forward while producing
 * sound, and Advance moves them without any. Both drop one-shot voices that reach their end. The
 * voice list and global volume are shared between callers, so they are touched only under m_mutex.
 */
#include "platform/audio/Mixer.h"
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A NaN or infinite volume becomes silence, as clamp would let NaN through and one such voice
// would spoil the whole sum.
float SafeVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.f, 4.f) : 0.f; }
float SafePitch(float p) { return std::isfinite(p) ? std::clamp(p, Mixer::kMinPitch, Mixer::kMaxPitch) : 1.f; }

// Linear below the knee (so quiet mixes are untouched and volumes scale exactly), then bends
// smoothly towards ±1 with a matching slope at the knee.
float SoftClip(float x) {
    constexpr float kKnee = 0.75f;
    constexpr float kRoom = 1.f - kKnee;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    // An input of 1 gives 0.75 + 0.25 * tanh(1), about 0.94; larger inputs approach 1 without
    // passing it.
    float y = kKnee + kRoom * std::tanh((a - kKnee) / kRoom);
    return x < 0 ? -y : y;
}

}  // namespace

int Mixer::Play(const AudioClip* clip, float volume, float pitch, bool loop) {
    if (!clip || clip->sampleRate <= 0) return 0;
    // Outside the lock: a clip still on disk is read here, never while the device waits.
    const std::vector<float>& samples = clip->Samples();
    if (samples.empty()) return 0;
    std::lock_guard lock(m_mutex);
    if (int(m_voices.size()) >= kMaxVoices) {
        // Steal the oldest one-shot voice; if every voice loops, refuse rather than cut music.
        auto oldest = m_voices.end();
        for (auto it = m_voices.begin(); it != m_voices.end(); ++it)
            if (!it->loop && (oldest == m_voices.end() || it->startOrder < oldest->startOrder)) oldest = it;
        if (oldest == m_voices.end()) return 0;
        m_voices.erase(oldest);
    }
    Voice v;
    v.id = m_nextId;
    // Wraps to 1 instead of overflowing, which also keeps 0 free as the result for a sound that
    // did not start.
    m_nextId = m_nextId == INT_MAX ? 1 : m_nextId + 1;
    v.clip = clip;
    // The voice only points to the clip and its samples, so both must outlive it.
    v.samples = &samples;
    v.volume = SafeVolume(volume);
    v.pitch = SafePitch(pitch);
    v.loop = loop;
    v.startOrder = m_startCounter++;
    m_voices.push_back(v);
    return v.id;
}

void Mixer::Stop(int id) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [id](const Voice& v) { return v.id == id; });
}

void Mixer::StopAll() {
    std::lock_guard lock(m_mutex);
    m_voices.clear();
}

// An id whose voice has ended or been stolen finds nothing and is ignored.
void Mixer::SetVolume(int id, float volume) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id)) v->volume = SafeVolume(volume);
}

void Mixer::SetPitch(int id, float pitch) {
    std::lock_guard lock(m_mutex);
    if (Voice* v = Find(id)) v->pitch = SafePitch(pitch);
}

bool Mixer::IsPlaying(int id) const {
    std::lock_guard lock(m_mutex);
    return Find(id) != nullptr;
}

int Mixer::ActiveVoices() const {
    std::lock_guard lock(m_mutex);
    return int(m_voices.size());
}

void Mixer::SetGlobalVolume(float volume) {
    std::lock_guard lock(m_mutex);
    m_globalVolume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

float Mixer::GlobalVolume() const {
    std::lock_guard lock(m_mutex);
    return m_globalVolume;
}

void Mixer::Mix(float* out, int frames, int outputRate) {
    if (!out || frames <= 0) return;
    // Cleared before the rate is checked, so an unusable rate yields silence and not old buffer
    // contents.
    std::fill(out, out + size_t(frames) * 2, 0.f);
    if (outputRate <= 0) return;
    std::lock_guard lock(m_mutex);

    for (auto it = m_voices.begin(); it != m_voices.end();) {
        Voice& v = *it;
        const std::vector<float>& s = *v.samples;
        const size_t n = s.size();
        const double length = double(n);
        // Clip samples per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output moves by
        // 0.5.
        const double step = double(v.pitch) * double(v.clip->sampleRate) / double(outputRate);
        const float gain = v.volume;
        double pos = v.position;
        bool ended = false;
        for (int f = 0; f < frames; ++f) {
            size_t i = size_t(pos);
            if (i >= n) i = n - 1;   // pos < length always holds; this guards rounding only
            float t = float(pos - double(i));
            float a = s[i];
            // Blends towards the next sample; after the last one that is the first sample for a
            // loop, which avoids a click at the seam, or silence for a one-shot.
            float b = i + 1 < n ? s[i + 1] : (v.loop ? s[0] : 0.f);
            // Voices are summed in the left slot only; the last loop copies the result to both
            // channels.
            out[2 * f] += (a + (b - a) * t) * gain;
            pos += step;
            if (pos >= length) {
                if (!v.loop) { ended = true; break; }
                // Keeps the overshoot, so a loop of 100 samples at position 100.5 continues at
                // 0.5; a step longer than the clip wraps as well.
                pos = std::fmod(pos, length);
            }
        }
        v.position = pos;
        if (ended) it = m_voices.erase(it);
        else ++it;
    }

    // Limiting comes after the sum and the global volume, since several voices together can exceed
    // 1 where each alone does not.
    const float g = m_globalVolume;
    for (int f = 0; f < frames; ++f) {
        float x = SoftClip(out[2 * f] * g);
        out[2 * f] = x;
        out[2 * f + 1] = x;
    }
}

void Mixer::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [seconds](Voice& v) {
        return !Step(v, seconds * double(v.clip->sampleRate) * double(v.pitch));
    });
}

// Returns false once a one-shot has run out, which makes Advance remove it.
bool Mixer::Step(Voice& v, double samples) {
    const double length = double(v.samples->size());
    v.position += samples;
    if (v.position < length) return true;
    if (!v.loop) return false;
    v.position = std::fmod(v.position, length);
    return true;
}

// Takes no lock itself: callers hold m_mutex and use the pointer before releasing it, as changes
// to m_voices can move the voices.
Mixer::Voice* Mixer::Find(int id) {
    for (Voice& v : m_voices)
        if (v.id == id) return &v;
    return nullptr;
}

const Mixer::Voice* Mixer::Find(int id) const {
    for (const Voice& v : m_voices)
        if (v.id == id) return &v;
    return nullptr;
}
