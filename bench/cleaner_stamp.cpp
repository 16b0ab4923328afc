// One stamp of each shipped brush size (the vacuum's 64-pixel nozzle, the washer's 96-pixel pad)
// into a dirt mask, against a plain copy of the same bytes and against the same stamp written
// with the texture's general pixel accessor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "content/brushes.h"
#include "game/gameplay/cleaner_brush.h"

namespace {

constexpr int kMask = 500;
constexpr int kAt = 200;  // window corner, well inside the mask

// The shipped brush state.range(0) pixels across, and a dirty mask.
struct Stamp {
    explicit Stamp(const benchmark::State& state) {
        for (const auto& b : content::MakeBrushes())
            if (b->width() == state.range(0)) brush = b;
        if (!brush) throw std::invalid_argument("no shipped brush of that size");
        n = brush->width();
    }
    std::int64_t WindowBytes() const { return std::int64_t{n} * n * 4; }

    engine::TexturePtr brush;
    int n = 0;
    engine::Texture mask{kMask, kMask, {0, 0, 0, 255}};
};

void BM_StampLitRuns(benchmark::State& state) {
    Stamp s(state);
    const CleanerBrush brush(*s.brush);
    const MaskCanvas canvas{s.mask.Pixels().data(), kMask, kMask};
    for (auto _ : state) {
        benchmark::DoNotOptimize(brush.Stamp(canvas, kAt, kAt, kAt + s.n, kAt + s.n));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * s.WindowBytes());
}
BENCHMARK(BM_StampLitRuns)->Arg(64)->Arg(96)->ArgName("brush");

// The reference for speed: copying the window's rows, nothing decided per pixel.
void BM_CopyWindow(benchmark::State& state) {
    Stamp s(state);
    std::vector<engine::Color32> source(static_cast<std::size_t>(s.n) * s.n, {255, 255, 255, 255});
    for (auto _ : state) {
        for (int j = 0; j < s.n; ++j)
            std::memcpy(s.mask.Row(kAt + j) + kAt, source.data() + j * s.n, s.n * sizeof(engine::Color32));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * s.WindowBytes());
}
BENCHMARK(BM_CopyWindow)->Arg(64)->Arg(96)->ArgName("brush");

// The straightforward stamp: brush and mask read and written pixel by pixel through the
// accessor (wrapping, float colours, a dirty mark per write).
void BM_StampPixelAccessor(benchmark::State& state) {
    Stamp s(state);
    for (auto _ : state) {
        int cleaned = 0;
        for (int j = 0; j < s.n; ++j)
            for (int k = 0; k < s.n; ++k) {
                const engine::Color b = s.brush->GetPixel(k, j);
                if (b.r == 0) continue;
                const engine::Color m = s.mask.GetPixel(kAt + k, kAt + j);
                if (m.r == 0 && m.b == 1) continue;
                if (m.r == 0) ++cleaned;
                s.mask.SetPixel(kAt + k, kAt + j, {1, 1, 1, b.r});
            }
        benchmark::DoNotOptimize(cleaned);
    }
    state.SetBytesProcessed(state.iterations() * s.WindowBytes());
}
BENCHMARK(BM_StampPixelAccessor)->Arg(64)->Arg(96)->ArgName("brush");

}  // namespace

BENCHMARK_MAIN();
