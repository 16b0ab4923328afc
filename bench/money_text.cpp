// Money text: one FormatText call in each form, the work the cash label does every frame while
// it counts.
#include <benchmark/benchmark.h>

#include "game/economy/text_mechanic.h"

namespace {

void FormatPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TextMechanic::FormatText(1234.56f, true, 0));
}
BENCHMARK(FormatPlain);

void FormatCompact(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TextMechanic::FormatText(1234567.f, true, 2));
}
BENCHMARK(FormatCompact);

// The largest float: the longest exact expansion (39 digits) the compact form meets.
void FormatCompactLargest(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TextMechanic::FormatText(3.4028235e38f, true, 2));
}
BENCHMARK(FormatCompactLargest);

// A fraction with a long exact expansion (0.1f has 27 digits after the point).
void FormatPlainFraction(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TextMechanic::FormatText(0.1f, true, 0));
}
BENCHMARK(FormatPlainFraction);

}  // namespace

BENCHMARK_MAIN();
