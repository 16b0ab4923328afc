// The dirt spot finder during a fast stroke: a frame's stamps (the shipped 64-pixel vacuum
// brush, 48 mask pixels a frame, with the gaps filled as the cleaning fills them) sweep lanes
// over a dirty mask, and after each frame the spots are asked for. Timed is the finder's work
// alone (stamps excluded): counting the tiles under the frame's stamps and finding the spots,
// against finding them from a scan of the whole mask. The mask sizes are 512, 1024 and 2048.
// Goal: at most 0.1 ms a frame at 1024 and at least 20 times less than the full scan.
#include "game/gameplay/dirt_spots.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "content/brushes.h"
#include "game/gameplay/cleaner_brush.h"

namespace {

constexpr int kBrushPixels = 64;
constexpr float kStrokePerFrame = 48;

// Back-and-forth lanes a brush's half apart over a mask that starts dirty, one frame at a time.
class Stroke {
public:
    explicit Stroke(int size)
        : size_(size), pixels_(static_cast<std::size_t>(size) * size, {0, 0, 0, 255}), brush_([] {
              for (const auto& b : content::MakeBrushes())
                  if (b->width() == kBrushPixels) return CleanerBrush(*b);
              return CleanerBrush();
          }()) {}

    MaskView View() const { return {pixels_.data(), size_, size_}; }

    // Stamps one frame's worth of the stroke; returns the rectangles it changed.
    const std::vector<engine::PixelRect>& Frame() {
        changed_.clear();
        const float lane = kBrushPixels / 2.f;
        const float next = x_ + (forward_ ? kStrokePerFrame : -kStrokePerFrame);
        const bool turn = next < 0 || next > static_cast<float>(size_);
        const float toX = std::clamp(next, 0.f, static_cast<float>(size_));
        const float toY = turn ? y_ + lane : y_;
        StampAt(toX, toY);
        // The gap filling of the cleaning: four stamps per brush width travelled.
        const float d = std::hypot(toX - x_, toY - y_), s = kBrushPixels * 0.5f;
        if (d > s) {
            const int count = static_cast<int>(std::floor(d / s * 2));
            for (int i = 1; i <= count + 1; ++i) {
                const float t = std::min(1.f, static_cast<float>(i) / static_cast<float>(count));
                StampAt(toX + (x_ - toX) * t, toY + (y_ - toY) * t);
            }
        }
        x_ = toX, y_ = toY;
        if (turn) forward_ = !forward_;
        if (y_ > static_cast<float>(size_)) Restart();
        return changed_;
    }

private:
    void StampAt(float x, float y) {
        const int c0 = static_cast<int>(x) - kBrushPixels / 2, r0 = static_cast<int>(y) - kBrushPixels / 2;
        const engine::PixelRect r{std::max(0, c0), std::max(0, r0), std::min(size_, c0 + kBrushPixels),
                                  std::min(size_, r0 + kBrushPixels)};
        brush_.Stamp({pixels_.data(), size_, size_}, r.x0, r.y0, r.x1, r.y1);
        changed_.push_back(r);
    }
    void Restart() {
        std::fill(pixels_.begin(), pixels_.end(), engine::Color32{0, 0, 0, 255});
        x_ = 0, y_ = 0, forward_ = true;
    }

    int size_;
    std::vector<engine::Color32> pixels_;
    CleanerBrush brush_;
    std::vector<engine::PixelRect> changed_;
    float x_ = 0, y_ = 0;
    bool forward_ = true;
};

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Frames of the stroke, each timed from its stamps' rectangles to its spots, or only through
// the counting when `askForSpots` is false.
void FollowTheStamps(benchmark::State& state, bool askForSpots) {
    Stroke stroke(static_cast<int>(state.range(0)));
    DirtSpots spots;
    spots.Reset(stroke.View());
    for (auto _ : state) {
        const auto& changed = stroke.Frame();
        const auto started = std::chrono::steady_clock::now();
        for (const auto& r : changed) spots.MarkChanged(r);
        spots.Refresh(stroke.View());
        if (askForSpots) benchmark::DoNotOptimize(spots.Spots().data());
        state.SetIterationTime(Seconds(started));
    }
}

void BM_SpotsFollowingTheStamps(benchmark::State& state) {
    FollowTheStamps(state, true);
}
BENCHMARK(BM_SpotsFollowingTheStamps)->Arg(512)->Arg(1024)->Arg(2048)->ArgName("mask")->UseManualTime();

void BM_SpotsFromAFullScan(benchmark::State& state) {
    Stroke stroke(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        stroke.Frame();
        const auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DirtSpots::FullScan(stroke.View()).data());
        state.SetIterationTime(Seconds(started));
    }
}
BENCHMARK(BM_SpotsFromAFullScan)->Arg(512)->Arg(1024)->Arg(2048)->ArgName("mask")->UseManualTime();

// The counting alone: what a frame costs while nobody asks for the spots (the hints are asked
// for only once the finger rests).
void BM_CountingTheStampedTiles(benchmark::State& state) {
    FollowTheStamps(state, false);
}
BENCHMARK(BM_CountingTheStampedTiles)->Arg(512)->Arg(1024)->Arg(2048)->ArgName("mask")->UseManualTime();

// The game counts only when the spots are asked for (the built-in player asks when its route
// runs out, about once in 200 frames): frames of marks, then one refresh, timed together per
// frame. Arg 2 is how many frames go by between two refreshes.
void BM_CountingWhenAskedEveryFewFrames(benchmark::State& state) {
    Stroke stroke(static_cast<int>(state.range(0)));
    const auto every = state.range(1);
    DirtSpots spots;
    spots.Reset(stroke.View());
    std::int64_t frame = 0;
    for (auto _ : state) {
        const auto& changed = stroke.Frame();
        const auto started = std::chrono::steady_clock::now();
        for (const auto& r : changed) spots.MarkChanged(r);
        if (++frame % every == 0) spots.Refresh(stroke.View());
        state.SetIterationTime(Seconds(started));
    }
}
BENCHMARK(BM_CountingWhenAskedEveryFewFrames)
    ->ArgsProduct({{512, 1024}, {1, 10, 200}})
    ->ArgNames({"mask", "every"})
    ->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
