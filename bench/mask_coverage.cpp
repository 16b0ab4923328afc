// What the renderer works out on the CPU for a dirt layer's coverage texture
// (engine/platform/sdl/mask_coverage.h): a whole 500-pixel mask, when a carpet is first drawn,
// and the reach of one frame's changed rectangle: a stamp of either shipped brush, or the
// rectangle of a fast stroke of the pad (128 pixels a frame, as bench_cleaner_step moves it).
#include "engine/platform/sdl/mask_coverage.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kMask = 500;

// Half wiped in stripes, so every kind of texel and both answers of the near test occur.
engine::Texture StripedMask() {
    engine::Texture mask(kMask, kMask, {0, 0, 0, 255});
    for (int y = 0; y < kMask; ++y)
        for (int x = 0; x < kMask; ++x)
            if ((x / 9 + y / 7) % 2) mask.Row(y)[x] = {255, 255, 255, static_cast<std::uint8_t>(x + y)};
    return mask;
}

void BM_CoverageWholeMask(benchmark::State& state) {
    const engine::Texture mask = StripedMask();
    std::vector<engine::Color32> out;
    for (auto _ : state) {
        engine::MaskCoverage(mask, {0, 0, kMask, kMask}, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kMask * kMask);
}
BENCHMARK(BM_CoverageWholeMask)->Unit(benchmark::kMicrosecond);

// arg: side of the changed rectangle in pixels
void BM_CoverageOfAChange(benchmark::State& state) {
    const engine::Texture mask = StripedMask();
    const int side = static_cast<int>(state.range(0));
    const engine::PixelRect reach = engine::CoverageReach(mask, {200, 200, 200 + side, 200 + side});
    std::vector<engine::Color32> out;
    for (auto _ : state) {
        engine::MaskCoverage(mask, reach, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * reach.Width() * reach.Height());
}
BENCHMARK(BM_CoverageOfAChange)
    ->Arg(64)
    ->Arg(96)
    ->Arg(224)
    ->ArgName("changed_px")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
