// The game's synthesised sounds, made as every start makes them (the three stage tunes on a
// thread each, the one-shots beside them).
#include "content/sounds.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildContentSounds(benchmark::State& state) {
    for (auto _ : state) {
        content::ContentSounds sounds = content::BuildContentSounds();
        benchmark::DoNotOptimize(sounds);
    }
}
BENCHMARK(BM_BuildContentSounds)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
