// Whole runs of the reference workload, as `zorblet --headless --bench reference` makes them.
//
// BM_ReferenceRun/hud:N builds the scene and runs ZORBLET_REFERENCE_FRAMES frames (default
// 100,000) per iteration; BM_ReferenceSummary prints the run's summary once per HUD mode.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include "automation/ReferenceBench.h"

namespace {
long RunFrames() {
    const char* env = std::getenv("ZORBLET_REFERENCE_FRAMES");
    long n = env ? std::atol(env) : 0;
    return n > 0 ? n : 100000;
}

void BM_ReferenceRun(benchmark::State& st) {
    auto mode = ReferenceBench::HudMode(st.range(0));
    const long frames = RunFrames();
    for (auto _ : st) {
        ReferenceBench bench(mode);
        bench.Frames(frames);
        benchmark::DoNotOptimize(bench.ballPosition());
    }
    st.SetLabel(std::string("hud ") + ReferenceBench::HudName(mode));
    st.counters["fps"] = benchmark::Counter(double(frames) * double(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReferenceRun)
    ->ArgName("hud")
    ->Arg(int(ReferenceBench::HudMode::Normal))
    ->Arg(int(ReferenceBench::HudMode::All))
    ->Arg(int(ReferenceBench::HudMode::Off))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReferenceSummary(benchmark::State& st) {
    auto mode = ReferenceBench::HudMode(st.range(0));
    for (auto _ : st)
        if (RunReferenceBench(RunFrames(), ReferenceBench::HudName(mode)) != 0) st.SkipWithError("the run failed");
}
BENCHMARK(BM_ReferenceSummary)
    ->ArgName("hud")
    ->Arg(int(ReferenceBench::HudMode::Normal))
    ->Arg(int(ReferenceBench::HudMode::All))
    ->Arg(int(ReferenceBench::HudMode::Off))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
}  // namespace
