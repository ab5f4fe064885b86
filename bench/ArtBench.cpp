// Start-up cost of the procedural content and the mixer's cost per device buffer.
#include <benchmark/benchmark.h>
#include <vector>
#include "content/art/ArtLibrary.h"
#include "content/sound/SoundLibrary.h"
#include "platform/audio/Mixer.h"

// Argument: threads (1: one core, the budget figure; 0: every core, the start-up as shipped).
static void BM_ArtLibraryBuild(benchmark::State& state) {
    for (auto _ : state) {
        ArtLibrary art(nullptr, int(state.range(0)));
        benchmark::DoNotOptimize(art.Names().size());
    }
}
BENCHMARK(BM_ArtLibraryBuild)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

static void BM_SoundLibraryBuild(benchmark::State& state) {
    for (auto _ : state) {
        SoundLibrary sounds;
        benchmark::DoNotOptimize(sounds.Get("music").samples.data());
    }
}
BENCHMARK(BM_SoundLibraryBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

// Sixteen voices (music and effects at odd pitches) into a 1024-frame buffer at 48 kHz.
static void BM_MixerMix16Voices(benchmark::State& state) {
    static const SoundLibrary sounds;
    Mixer mixer;
    mixer.Play(&sounds.Get("music"), 0.8f, 1, true);
    for (int i = 0; i < 15; ++i) mixer.Play(&sounds.Get("eclair"), 0.5f, 0.8f + 0.03f * float(i), true);
    std::vector<float> out(2048);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixerMix16Voices)->Unit(benchmark::kMicrosecond);
