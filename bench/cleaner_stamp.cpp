// One 64 x 64 brush stamp into a dirt mask, against a plain copy of the same bytes and against
// the same stamp written with the texture's general pixel accessor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "content/brushes.h"
#include "game/gameplay/cleaner_brush.h"

namespace {

constexpr int kMask = 500;
constexpr int kAt = 200;  // window corner, well inside the mask
constexpr std::int64_t kWindowBytes = 64 * 64 * 4;

struct Stamp {
    engine::TexturePtr brush = content::MakeBrush(64, 0.55f);
    engine::Texture mask{kMask, kMask, {0, 0, 0, 255}};
};

void BM_StampLitRuns(benchmark::State& state) {
    Stamp s;
    const CleanerBrush brush(*s.brush);
    const MaskCanvas canvas{s.mask.Pixels().data(), kMask, kMask};
    for (auto _ : state) {
        benchmark::DoNotOptimize(brush.Stamp(canvas, kAt, kAt, kAt + 64, kAt + 64));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWindowBytes);
}
BENCHMARK(BM_StampLitRuns);

// The reference for speed: copying the window's rows, nothing decided per pixel.
void BM_CopyWindow(benchmark::State& state) {
    Stamp s;
    std::vector<engine::Color32> source(64 * 64, {255, 255, 255, 255});
    for (auto _ : state) {
        for (int j = 0; j < 64; ++j)
            std::memcpy(s.mask.Row(kAt + j) + kAt, source.data() + j * 64, 64 * sizeof(engine::Color32));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWindowBytes);
}
BENCHMARK(BM_CopyWindow);

// The straightforward stamp: brush and mask read and written pixel by pixel through the
// accessor (wrapping, float colours, a dirty mark per write).
void BM_StampPixelAccessor(benchmark::State& state) {
    Stamp s;
    for (auto _ : state) {
        int cleaned = 0;
        for (int j = 0; j < 64; ++j)
            for (int k = 0; k < 64; ++k) {
                const engine::Color b = s.brush->GetPixel(k, j);
                if (b.r == 0) continue;
                const engine::Color m = s.mask.GetPixel(kAt + k, kAt + j);
                if (m.r == 0 && m.b == 1) continue;
                if (m.r == 0) ++cleaned;
                s.mask.SetPixel(kAt + k, kAt + j, {1, 1, 1, b.r});
            }
        benchmark::DoNotOptimize(cleaned);
    }
    state.SetBytesProcessed(state.iterations() * kWindowBytes);
}
BENCHMARK(BM_StampPixelAccessor);

}  // namespace

BENCHMARK_MAIN();
