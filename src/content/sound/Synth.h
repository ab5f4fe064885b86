// Small synthesis kit for the sound library: oscillators, noise, a one-pole filter and note
// rendering into buffers that may wrap around (for the seamless music loop).
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>
#include "platform/Random.h"

namespace synth {

constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float NoteHz(float midi) { return 440.f * std::exp2((midi - 69.f) / 12.f); }

/// Sine from a table, phase in cycles (any value; only the fraction counts).
float Sine(float phase);

/// Band-limited pulse (duty 0.5 is a square) by the polyBLEP correction, phase in cycles 0…1,
/// `dt` the phase step per sample.
inline float PolyBlep(float t, float dt) {
    if (t < dt) { t /= dt; return t + t - t * t - 1; }
    if (t > 1 - dt) { t = (t - 1) / dt; return t * t + t + t + 1; }
    return 0;
}
inline float Pulse(float phase, float dt, float duty) {
    float v = phase < duty ? 1.f : -1.f;
    v += PolyBlep(phase, dt);
    float t2 = phase - duty;
    if (t2 < 0) t2 += 1;
    v -= PolyBlep(t2, dt);
    return v;
}
inline float Saw(float phase, float dt) { return 2 * phase - 1 - PolyBlep(phase, dt); }

/// White noise −1…1, drawn from the game's generator so a seed always gives the same sound.
struct Noise {
    Random random;
    explicit Noise(uint32_t seed = 1) : random(seed) {}
    float Next() { return random.Range(-1.f, 1.f); }
};

/// One-pole low-pass; `Set` takes the cut-off in hertz.
struct LowPass {
    float a = 1, y = 0;
    void Set(float hz) { a = 1 - std::exp(-kTwoPi * hz / float(kRate)); }
    float Process(float x) { return y += a * (x - y); }
};

/// Per-sample multiplier for an exponential decay that falls to 1/e after `seconds`.
inline float DecayFactor(float seconds) { return std::exp(-1.f / (seconds * float(kRate))); }

/// Adds `count` samples produced by `voice(i)` at `start`, wrapping around the buffer's end
/// when `wrap` is set (the music), dropping what falls past the end otherwise.
template <class Voice>
void Render(std::vector<float>& buffer, long start, long count, bool wrap, Voice&& voice) {
    const long n = long(buffer.size());
    if (n == 0) return;
    for (long i = 0; i < count; ++i) {
        long at = start + i;
        if (at >= n) {
            if (!wrap) return;
            at %= n;
        }
        buffer[size_t(at)] += voice(i);
    }
}

/// Seconds to samples.
inline long Samples(float seconds) { return long(seconds * float(kRate)); }

}  // namespace synth
