// [SECTION] Building blocks
// [SECTION] Effects
// [SECTION] Music
// [SECTION] The library
#include "content/sound/SoundLibrary.h"
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include "content/sound/Synth.h"
#include "platform/Log.h"

namespace synth {

float Sine(float phase) {
    constexpr int kSize = 2048;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[size_t(i)] = std::sin(kTwoPi * float(i) / kSize);
        return t;
    }();
    float p = (phase - std::floor(phase)) * kSize;
    int i = int(p);
    float f = p - float(i);
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * f;
}

}  // namespace synth

namespace {
using namespace synth;

// ---------------------------------------------------------------------------------------------
// [SECTION] Building blocks

// A short linear fade-in, so that no note starts with a click.
inline float Attack(long i, long samples) { return i >= samples ? 1.f : float(i) / float(samples); }

// The matching fade-out over the last `samples` of a note `n` samples long, so that cutting a
// decaying note short does not click either.
inline float Release(long i, long n, long samples) { return i < n - samples ? 1.f : float(n - i) / float(samples); }

// A sine note whose pitch glides exponentially from `hz0` to `hz1` over `glide` seconds and
// whose level decays with time constant `decay`; `length` seconds are rendered.
void Tone(std::vector<float>& out, float at, float hz0, float hz1, float glide, float decay, float length,
          float gain, bool wrap = false, float harmonic = 0) {
    float phase = 0, phase2 = 0, env = gain;
    const float k = DecayFactor(decay);
    const long attack = Samples(0.002f);
    const float glideSamples = std::max(1.f, glide * float(kRate));
    const float ratio = std::pow(hz1 / hz0, 1.f / glideSamples);
    float hz = hz0;
    const long n = Samples(length), release = Samples(0.01f);
    Render(out, Samples(at), n, wrap, [&](long i) {
        float v = Sine(phase);
        if (harmonic != 0) v += harmonic * Sine(phase2);
        phase += hz / float(kRate);
        phase2 += 2 * hz / float(kRate);
        if (float(i) < glideSamples) hz *= ratio;
        v *= env * Attack(i, attack) * Release(i, n, release);
        env *= k;
        return v;
    });
}

// A burst of filtered noise with a decaying level and a cut-off gliding from `hz0` to `hz1`.
void NoiseBurst(std::vector<float>& out, float at, float hz0, float hz1, float decay, float length, float gain,
                uint32_t seed, bool highPass = false, bool wrap = false) {
    Noise noise(seed);
    LowPass lp;
    const long n = Samples(length);
    const long attack = Samples(0.001f), release = Samples(0.01f);
    float env = gain;
    const float k = DecayFactor(decay);
    Render(out, Samples(at), n, wrap, [&](long i) {
        if ((i & 31) == 0) lp.Set(hz0 + (hz1 - hz0) * float(i) / float(n));
        const float x = noise.Next();
        const float low = lp.Process(x);
        float v = (highPass ? x - low : low) * env * Attack(i, attack) * Release(i, n, release);
        env *= k;
        return v;
    });
}

// A bell: frequency modulation with a decaying index, bright at the start, pure as it fades.
void Bell(std::vector<float>& out, float at, float hz, float decay, float length, float gain, float ratio = 3.5f,
          float index = 2.5f) {
    float pc = 0, pm = 0, env = gain, idx = index;
    const float k = DecayFactor(decay), ki = DecayFactor(decay * 0.35f);
    const long attack = Samples(0.002f);
    Render(out, Samples(at), Samples(length), false, [&](long i) {
        const float m = Sine(pm) * idx;
        const float v = Sine(pc + m * 0.16f) * env * Attack(i, attack);
        pc += hz / float(kRate);
        pm += hz * ratio / float(kRate);
        env *= k;
        idx *= ki;
        return v;
    });
}

// A pulse-wave note with a plucked envelope and a gentle low-pass, for jingles and the lead.
void PulseNote(std::vector<float>& out, long start, float hz, float duty, float decay, float length, float gain,
               float cutoff, bool wrap, float vibrato = 0) {
    float phase = 0, env = gain, lfo = 0;
    const float k = DecayFactor(decay);
    const float dt = hz / float(kRate);
    LowPass lp;
    lp.Set(cutoff);
    const long n = Samples(length);
    const long attack = Samples(0.003f), release = Samples(0.01f);
    Render(out, start, n, wrap, [&](long i) {
        float step = dt;
        if (vibrato != 0) {
            step *= 1 + vibrato * Sine(lfo);
            lfo += 5.5f / float(kRate);
        }
        float v = lp.Process(Pulse(phase, step, duty));
        phase += step;
        if (phase >= 1) phase -= 1;
        v *= env * Attack(i, attack) * Release(i, n, release);
        env *= k;
        return v;
    });
}

// Three pulse voices sharing one envelope and one filter: a chord stab for the price of one note.
void PulseChord(std::vector<float>& out, long start, const float (&hz)[3], float decay, float length, float gain,
                float cutoff, bool wrap) {
    float phase[3] = {0, 0, 0}, env = gain;
    const float k = DecayFactor(decay);
    float dt[3];
    for (int v = 0; v < 3; ++v) dt[v] = hz[v] / float(kRate);
    LowPass lp;
    lp.Set(cutoff);
    const long n = Samples(length);
    const long attack = Samples(0.003f), release = Samples(0.01f);
    Render(out, start, n, wrap, [&](long i) {
        float sum = 0;
        for (int v = 0; v < 3; ++v) {
            sum += Pulse(phase[v], dt[v], 0.5f);
            phase[v] += dt[v];
            if (phase[v] >= 1) phase[v] -= 1;
        }
        const float x = lp.Process(sum) * env * Attack(i, attack) * Release(i, n, release);
        env *= k;
        return x;
    });
}

AudioClip Finish(const char* name, std::vector<float> samples, float peak = 0.9f) {
    float m = 0;
    for (float s : samples) m = std::max(m, std::fabs(s));
    const float g = m > 0 ? peak / m : 1.f;
    for (float& s : samples) s *= g;
    // Fade the very end so a clip never stops on a non-zero sample.
    const size_t fade = std::min<size_t>(samples.size(), 64);
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= float(i) / float(fade);
    AudioClip c;
    c.name = name;
    c.sampleRate = kRate;
    c.samples = std::move(samples);
    return c;
}

std::vector<float> Buffer(float seconds) { return std::vector<float>(size_t(Samples(seconds)), 0.f); }

// ---------------------------------------------------------------------------------------------
// [SECTION] Effects

AudioClip Ball() {
    auto b = Buffer(0.2f);
    Tone(b, 0, 210, 120, 0.08f, 0.045f, 0.2f, 0.8f, false, 0.25f);
    NoiseBurst(b, 0, 900, 300, 0.015f, 0.05f, 0.25f, 1);
    return Finish("ball", std::move(b), 0.6f);
}

AudioClip Barre() {
    auto b = Buffer(0.3f);
    Tone(b, 0, 120, 62, 0.09f, 0.08f, 0.3f, 0.9f, false, 0.4f);
    Tone(b, 0, 440, 400, 0.03f, 0.022f, 0.1f, 0.35f);
    NoiseBurst(b, 0, 2200, 500, 0.02f, 0.08f, 0.4f, 2);
    return Finish("barre", std::move(b), 0.75f);
}

AudioClip Perfect() {
    auto b = Buffer(0.8f);
    Bell(b, 0, NoteHz(88), 0.25f, 0.8f, 0.6f);           // E6
    Bell(b, 0.07f, NoteHz(95), 0.22f, 0.72f, 0.5f);       // B6
    Tone(b, 0, NoteHz(100), NoteHz(100), 0, 0.12f, 0.5f, 0.12f);
    return Finish("perfect", std::move(b), 0.7f);
}

AudioClip Explode() {
    auto b = Buffer(0.9f);
    NoiseBurst(b, 0, 5000, 150, 0.22f, 0.9f, 1.0f, 3);
    Tone(b, 0, 110, 32, 0.3f, 0.18f, 0.7f, 0.9f);
    NoiseBurst(b, 0, 9000, 3000, 0.02f, 0.05f, 0.5f, 4, true);
    return Finish("explode", std::move(b), 0.9f);
}

AudioClip BarExplode() {
    auto b = Buffer(0.7f);
    NoiseBurst(b, 0, 3500, 400, 0.09f, 0.35f, 0.9f, 5);
    Tone(b, 0, 160, 50, 0.12f, 0.09f, 0.3f, 0.6f);
    // Glassy debris: short high pings scattered after the burst.
    Random rnd(77);
    for (int i = 0; i < 7; ++i) {
        const float at = 0.04f + float(i) * 0.065f + float(rnd.Range(0, 16)) * 0.004f;
        const float hz = 2400 + float(rnd.Range(0, 2048));
        Bell(b, at, hz, 0.05f, 0.2f, 0.25f, 2.76f, 1.2f);
    }
    return Finish("bar-explode", std::move(b), 0.85f);
}

AudioClip Win() {
    auto b = Buffer(1.4f);
    const int notes[4] = {72, 76, 79, 84};   // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        PulseNote(b, Samples(float(i) * 0.1f), NoteHz(float(notes[i])), 0.25f, 0.25f, 0.22f, 0.5f, 4000, false);
    for (int n : {84, 88, 91})   // the final chord, held with a little vibrato
        PulseNote(b, Samples(0.42f), NoteHz(float(n)), 0.5f, 0.5f, 0.95f, 0.3f, 3000, false, 0.006f);
    Bell(b, 0.42f, NoteHz(96), 0.35f, 0.9f, 0.3f);
    return Finish("win", std::move(b), 0.8f);
}

AudioClip Coins() {
    auto b = Buffer(1.1f);
    Random rnd(9);
    for (int i = 0; i < 12; ++i) {
        const float at = float(i) * 0.07f + float(rnd.Range(0, 8)) * 0.01f;
        const float hz = rnd.Range(0, 2) ? 2637.f : 3136.f;   // E7 or G7
        Bell(b, at, hz, 0.07f, 0.25f, 0.5f - float(i) * 0.02f, 1.5f, 1.5f);
        Bell(b, at + 0.03f, hz * 1.335f, 0.06f, 0.2f, 0.3f, 1.5f, 1.2f);
    }
    return Finish("coins", std::move(b), 0.7f);
}

AudioClip Buy() {
    auto b = Buffer(0.6f);
    NoiseBurst(b, 0, 6000, 2000, 0.012f, 0.04f, 0.5f, 6, true);
    Bell(b, 0.02f, NoteHz(83), 0.12f, 0.3f, 0.6f, 2.0f, 1.5f);   // B5
    Bell(b, 0.11f, NoteHz(88), 0.22f, 0.48f, 0.7f, 2.0f, 1.5f);  // E6
    return Finish("buy", std::move(b), 0.75f);
}

AudioClip Eclair() {
    auto b = Buffer(1.5f);
    NoiseBurst(b, 0, 9000, 4000, 0.035f, 0.12f, 1.0f, 7, true);   // the crack
    NoiseBurst(b, 0.02f, 2500, 900, 0.06f, 0.2f, 0.7f, 8);
    // The rumble, swelling and rolling off.
    Noise noise(9);
    LowPass lp, lp2;
    lp.Set(140);
    lp2.Set(90);
    Render(b, Samples(0.05f), Samples(1.4f), false, [&](long i) {
        const float t = float(i) / float(kRate);
        const float env = std::min(1.f, t * 12) * std::exp(-t * 2.6f) * (0.75f + 0.25f * Sine(t * 7.f));
        return lp2.Process(lp.Process(noise.Next())) * env * 9.f;
    });
    return Finish("eclair", std::move(b), 0.9f);
}

AudioClip Ice() {
    auto b = Buffer(1.0f);
    const float base[5] = {2093, 2637, 3136, 3951, 4186};   // C7 E7 G7 B7 C8
    for (int i = 0; i < 5; ++i) {
        float phase = 0, tp = 0;
        const float hz = base[i];
        const long start = Samples(float(i) * 0.08f), n = Samples(0.8f - float(i) * 0.08f);
        Render(b, start, n, false, [&](long k) {
            const float t = float(k) / float(n);
            const float env = std::min(1.f, t * 20) * (1 - t) * (1 - t);
            const float trem = 0.6f + 0.4f * Sine(tp);
            tp += 11.f / float(kRate);
            phase += hz * (1 + 0.04f * t) / float(kRate);
            return Sine(phase) * env * trem * 0.2f;
        });
    }
    NoiseBurst(b, 0, 10000, 6000, 0.3f, 0.9f, 0.25f, 10, true);
    return Finish("ice", std::move(b), 0.65f);
}

AudioClip Force() {
    auto b = Buffer(0.9f);
    float phase = 0, phase2 = 0;
    LowPass lp;
    const long n = Samples(0.9f);
    Render(b, 0, n, false, [&](long i) {
        const float t = float(i) / float(n);
        const float hz = 110 * std::exp2(t * 2.2f);
        lp.Set(300 + 3500 * t);
        const float dt = hz / float(kRate);
        const float v = Saw(phase, dt) + 0.6f * Saw(phase2, dt * 1.5f);
        phase += dt;
        if (phase >= 1) phase -= 1;
        phase2 += dt * 1.5f;
        if (phase2 >= 1) phase2 -= 1;
        const float env = std::min(1.f, t * 30) * (t < 0.8f ? 1.f : (1 - t) / 0.2f);
        return lp.Process(v) * env * 0.5f;
    });
    Bell(b, 0.55f, NoteHz(91), 0.2f, 0.35f, 0.3f);
    return Finish("force", std::move(b), 0.8f);
}

AudioClip Life() {
    auto b = Buffer(1.0f);
    const int notes[6] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        const float at = float(i) * 0.065f;
        Tone(b, at, NoteHz(float(notes[i])), NoteHz(float(notes[i])), 0, 0.18f, 0.6f, 0.5f, false, 0.3f);
        Tone(b, at + 0.18f, NoteHz(float(notes[i])), NoteHz(float(notes[i])), 0, 0.15f, 0.4f, 0.18f);   // echo
    }
    return Finish("life", std::move(b), 0.75f);
}

AudioClip Click() {
    auto b = Buffer(0.05f);
    Tone(b, 0, 1500, 900, 0.01f, 0.008f, 0.05f, 0.8f);
    NoiseBurst(b, 0, 8000, 8000, 0.003f, 0.01f, 0.3f, 11, true);
    return Finish("click", std::move(b), 0.5f);
}

AudioClip Chest() {
    auto b = Buffer(1.1f);
    // The creak of the lid: a slow, wobbling, filtered saw.
    float phase = 0;
    LowPass lp;
    lp.Set(900);
    const long n = Samples(0.3f);
    Render(b, 0, n, false, [&](long i) {
        const float t = float(i) / float(n);
        const float hz = 85 + 30 * t + 12 * Sine(t * 9);
        const float dt = hz / float(kRate);
        const float v = lp.Process(Saw(phase, dt));
        phase += dt;
        if (phase >= 1) phase -= 1;
        return v * std::min(1.f, t * 10) * (1 - t) * 0.5f;
    });
    const int sparkle[5] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) Bell(b, 0.28f + float(i) * 0.07f, NoteHz(float(sparkle[i])), 0.15f, 0.5f, 0.35f, 2.0f, 1.4f);
    NoiseBurst(b, 0.28f, 9000, 5000, 0.2f, 0.6f, 0.15f, 12, true);
    return Finish("chest", std::move(b), 0.75f);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Music
//
// 125 beats per minute, 32 bars of 4/4 in four sections of eight, a minute in all:
//   A  the groove: octave-bouncing bass, off-beat chord stabs, an arpeggio, four-on-the-floor
//      (the first two bars only a kick on the one, easing in as the loop comes round);
//   B  the tune over the groove, the hats in sixteenths;
//   C  a breakdown on vi–IV–I–V: long bass notes and held chords, half-time drums, a slower,
//      softer tune, and a snare roll in its last bar that leads back in;
//   D  a second tune, high, over the groove turned round (a syncopated bass, the arpeggio
//      falling, open hats on the off-beats), ending on the turnaround I–V–IV–V into A.
// At 22050 Hz a sixteenth note is exactly 2646 samples, so the loop is 512 × 2646 = 1354752
// samples (61.44 s) and every note starts on a whole sample. Notes are rendered into the buffer
// with wrap-around, so the tails of the last bar continue into the first: the loop has no seam.

constexpr long kSixteenth = 2646;
constexpr int kBars = 32;
constexpr long kLoop = kSixteenth * 16 * kBars;

struct Chord { int root; bool minor; };   // root as a MIDI note in octave 2

// Eight eighth notes per bar: a MIDI note, or 0 to hold the one before.
using Line = int[8];
constexpr Line kTuneB[8] = {{76, 0, 79, 0, 84, 0, 83, 81}, {79, 0, 0, 0, 74, 0, 79, 0}, {76, 0, 72, 0, 69, 0, 72, 76},
                            {77, 0, 0, 0, 81, 0, 77, 0},  {76, 0, 79, 0, 84, 0, 83, 81}, {79, 0, 0, 0, 74, 0, 79, 0},
                            {77, 0, 81, 0, 84, 0, 81, 77}, {79, 0, 74, 0, 71, 0, 74, 0}};
constexpr Line kTuneD[8] = {{84, 0, 83, 84, 88, 0, 86, 84}, {83, 0, 79, 0, 74, 0, 0, 0}, {81, 0, 84, 0, 88, 0, 84, 81},
                            {77, 0, 81, 0, 84, 0, 0, 0}, {84, 0, 88, 0, 91, 0, 88, 84}, {86, 0, 83, 0, 79, 0, 0, 0},
                            {81, 0, 77, 0, 84, 0, 81, 77}, {79, 0, 83, 0, 86, 0, 0, 0}};
constexpr Line kTuneC[8] = {{72, 0, 0, 0, 76, 0, 0, 0}, {77, 0, 0, 0, 72, 0, 0, 0}, {76, 0, 0, 0, 79, 0, 0, 0},
                            {74, 0, 0, 0, 71, 0, 74, 0}, {69, 0, 72, 0, 76, 0, 0, 0}, {77, 0, 0, 0, 81, 0, 0, 0},
                            {79, 0, 0, 0, 76, 0, 72, 0}, {74, 0, 0, 0, 0, 0, 0, 0}};

void Tune(std::vector<float>& m, int firstBar, const Line (&tune)[8], int transpose, float gain, float duty, float cutoff) {
    for (int bar = 0; bar < 8; ++bar)
        for (int e = 0; e < 8; ++e) {
            if (tune[bar][e] == 0) continue;
            int len = 1;
            while (e + len < 8 && tune[bar][e + len] == 0) ++len;
            const long start = long(firstBar + bar) * 16 * kSixteenth + long(e) * 2 * kSixteenth;
            const float seconds = float(len * 2 * kSixteenth) / float(kRate);
            PulseNote(m, start, NoteHz(float(tune[bar][e] + transpose)), duty, 0.6f, seconds, gain, cutoff, true, 0.004f);
        }
}

AudioClip Music() {
    std::vector<float> m(size_t(kLoop), 0.f);
    const Chord plan[kBars] = {
        {48, false}, {43, false}, {45, true}, {41, false}, {48, false}, {43, false}, {45, true}, {41, false},   // A
        {48, false}, {43, false}, {45, true}, {41, false}, {48, false}, {43, false}, {41, false}, {43, false},  // B
        {45, true}, {41, false}, {48, false}, {43, false}, {45, true}, {41, false}, {48, false}, {43, false},   // C
        {48, false}, {43, false}, {45, true}, {41, false}, {48, false}, {43, false}, {41, false}, {43, false},  // D
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const int section = bar / 8;   // 0 A, 1 B, 2 C, 3 D
        const bool breakdown = section == 2;
        const long barStart = long(bar) * 16 * kSixteenth;
        const int root = plan[bar].root;
        const int third = root + (plan[bar].minor ? 3 : 4), fifth = root + 7;
        auto at = [&](int sixteenth) { return float(barStart + long(sixteenth) * kSixteenth) / float(kRate); };

        // Bass: octave-bouncing eighths; two long notes a bar in the breakdown.
        if (!breakdown) {
            const int bounce[8] = {0, 12, 0, 12, 0, 12, 7, 12}, syncopated[8] = {0, 0, 12, 0, 7, 12, 0, 12};
            const int* steps = section == 3 ? syncopated : bounce;
            for (int e = 0; e < 8; ++e)
                PulseNote(m, barStart + long(e) * 2 * kSixteenth, NoteHz(float(root - 12 + steps[e])), 0.5f, 0.14f, 0.22f, 0.2f,
                          700, true);
        } else {
            for (int h = 0; h < 2; ++h)
                PulseNote(m, barStart + long(h) * 8 * kSixteenth, NoteHz(float(root - 12 + (h ? 7 : 0))), 0.5f, 0.9f, 0.9f, 0.17f,
                          500, true);
        }

        // Chords: stabs on the off-beats; in the breakdown one held chord a bar, softer.
        const float chord[3] = {NoteHz(float(third + 12)), NoteHz(float(fifth + 12)), NoteHz(float(root + 24))};
        if (!breakdown)
            for (int e = 1; e < 8; e += 2) PulseChord(m, barStart + long(e) * 2 * kSixteenth, chord, 0.06f, 0.11f, 0.05f, 1800, true);
        else
            PulseChord(m, barStart, chord, 1.4f, 1.85f, 0.045f, 1100, true);

        // Arpeggio: sixteenths, quieter under the tune; slow eighths an octave up in the breakdown.
        const int arp[4] = {root + 24, third + 24, fifth + 24, root + 36};
        const int rising[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 2, 1, 3};
        const int falling[16] = {3, 2, 1, 0, 3, 2, 1, 2, 3, 1, 2, 0, 3, 2, 1, 0};
        const int* order = section == 3 ? falling : rising;
        if (!breakdown) {
            const float arpGain = section == 0 ? 0.055f : 0.03f;
            for (int s16 = 0; s16 < 16; ++s16)
                PulseNote(m, barStart + long(s16) * kSixteenth, NoteHz(float(arp[order[s16]])), 0.25f, 0.045f, 0.09f, arpGain, 3500, true);
        } else {
            for (int e = 0; e < 8; ++e)
                PulseNote(m, barStart + long(e) * 2 * kSixteenth, NoteHz(float(arp[order[e * 2]] + 12)), 0.25f, 0.12f, 0.2f, 0.03f, 4000,
                          true);
        }

        // Drums.
        if (!breakdown) {
            for (int beat = 0; beat < 4; ++beat) {
                if (bar < 2 && beat > 0) continue;   // the loop eases in
                Tone(m, at(beat * 4), 150, 45, 0.07f, 0.08f, 0.26f, 0.55f, true);
                if (beat % 2 == 1) {
                    NoiseBurst(m, at(beat * 4), 6000, 3000, 0.05f, 0.2f, 0.3f, uint32_t(100 + bar * 4 + beat), false, true);
                    Tone(m, at(beat * 4), 200, 180, 0.03f, 0.04f, 0.12f, 0.15f, true);
                }
            }
            const bool sixteenths = section == 1;
            for (int s16 = 2; s16 < 16; s16 += sixteenths ? 1 : 4) {
                if (!sixteenths && s16 % 4 != 2) continue;
                // Open hats (longer) on the off-beats in D, closed ones elsewhere.
                const bool open = section == 3 && s16 % 4 == 2;
                NoiseBurst(m, at(s16), 7000, 7000, open ? 0.09f : 0.012f, open ? 0.2f : 0.05f, s16 % 4 == 2 ? 0.12f : 0.06f,
                           uint32_t(300 + bar * 16 + s16), true, true);
            }
        } else {
            Tone(m, at(0), 150, 45, 0.07f, 0.08f, 0.26f, 0.5f, true);
            Tone(m, at(10), 150, 45, 0.07f, 0.08f, 0.26f, 0.35f, true);
            NoiseBurst(m, at(8), 6000, 3000, 0.06f, 0.25f, 0.26f, uint32_t(700 + bar), false, true);
            for (int q = 0; q < 4; ++q) NoiseBurst(m, at(q * 4 + 2), 7000, 7000, 0.015f, 0.05f, 0.07f, uint32_t(800 + bar * 4 + q), true, true);
            if (bar == 23)   // the roll back into the tune
                for (int s16 = 8; s16 < 16; ++s16)
                    NoiseBurst(m, at(s16), 6000, 3500, 0.04f, 0.1f, 0.08f + 0.03f * float(s16 - 8), uint32_t(900 + s16), false, true);
        }
    }
    Tune(m, 8, kTuneB, 0, 0.09f, 0.5f, 2200);
    Tune(m, 16, kTuneC, 0, 0.075f, 0.25f, 1600);
    Tune(m, 24, kTuneD, 0, 0.07f, 0.35f, 3000);

    // Gentle saturation, then a common gain; no fade at the ends, the loop must stay whole.
    float peak = 0;
    for (float& x : m) {
        x = x / (1 + 0.3f * std::fabs(x));
        peak = std::max(peak, std::fabs(x));
    }
    const float g = peak > 0 ? 0.85f / peak : 1.f;
    for (float& x : m) x *= g;
    AudioClip c;
    c.name = "music";
    c.sampleRate = kRate;
    c.samples = std::move(m);
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// [SECTION] The library

SoundLibrary::SoundLibrary(std::vector<AudioClip> clips, Log* log, std::shared_ptr<const ClipSource> source)
    : m_log(log), m_source(std::move(source)) {
    for (AudioClip& c : clips) {
        std::string name = c.name;
        m_clips.emplace(std::move(name), std::move(c));
    }
    m_silence.name = "silence";
    m_silence.sampleRate = kSampleRate;
    m_silence.samples.assign(64, 0.f);
}

SoundLibrary::SoundLibrary(Log* log) : m_log(log) {
    const auto start = std::chrono::steady_clock::now();
    for (AudioClip (*make)() : {Ball, Barre, Perfect, Explode, BarExplode, Win, Coins, Buy, Eclair, Ice, Force, Life,
                                Click, Chest, Music}) {
        AudioClip c = make();
        std::string name = c.name;
        m_clips.emplace(std::move(name), std::move(c));
    }
    m_silence.name = "silence";
    m_silence.sampleRate = kSampleRate;
    m_silence.samples.assign(64, 0.f);
    m_buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const AudioClip& SoundLibrary::Get(std::string_view name) const {
    auto it = m_clips.find(name);
    if (it != m_clips.end()) return it->second;
    if (m_log)
        m_log->Error("SoundLibrary: no sound named \"" + std::string(name) +
                     "\"; playing silence. Check the name against SoundLibrary::Names().");
    return m_silence;
}

bool SoundLibrary::Has(std::string_view name) const { return m_clips.find(name) != m_clips.end(); }

std::vector<std::string> SoundLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : m_clips) names.push_back(name);
    return names;
}
