// The benchmark program's entry: Google Benchmark, or one of the whole-process probes
// (start-up to first frame) when its flag is given.
#include <benchmark/benchmark.h>

bool RunRenderProbe(int argc, char** argv, int& exitCode);

int main(int argc, char** argv) {
    int rc = 0;
    if (RunRenderProbe(argc, argv, rc)) return rc;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
