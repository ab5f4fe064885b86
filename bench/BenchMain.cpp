// The one entry point of zorblet_bench (the target links Google Benchmark without its main).
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
