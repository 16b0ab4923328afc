// The cleaning's per-frame step (ray, stamps with gap filling, counting, upload) on masks of
// 500, 1024 and 2048 pixels square, slow and fast strokes, with both shipped brush sizes, against the same
// step followed by writing and uploading the whole mask, as a naive step would every frame with a hit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/idle_level.h"
#include "content/brushes.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/mesh_collider.h"
#include "game/config/settings.h"
#include "game/gameplay/carpet_management.h"
#include "game/gameplay/cleaner.h"
#include "game/gameplay/game_layers.h"

namespace {

using Tarnwick::Utils::Config::Settings;

constexpr float kSide = 10;  // floor units the dirt layer spans

// A flat dirt layer over [-5, 5] x [-5, 5] with u along x and v along z.
engine::GameObject& DirtLayer(engine::Scene& scene, int maskSize, float y) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->RecalculateNormals();
    auto material = std::make_shared<engine::Material>(engine::Material::kMaskedShader);
    material->SetMainTexture(std::make_shared<engine::Texture>(4, 4));
    material->SetTexture(engine::Material::kMaskTex, std::make_shared<engine::Texture>(
                                                         maskSize, maskSize, engine::Color32{0, 0, 0, 255}));
    auto& o = scene.CreateObject("DirtLayer");
    o.transform().SetPosition({0, y, 0});
    o.SetLayer(GameLayers::kDirtyObject);
    o.AddComponent<engine::MeshFilter>(mesh);
    o.AddComponent<engine::MeshRenderer>(material);
    o.AddComponent<engine::MeshCollider>(mesh);
    return o;
}

// The shipped brush of `pixels` across: the vacuum's nozzle (64) or the washer's pad (96).
engine::TexturePtr ShippedBrush(int pixels) {
    for (const auto& brush : content::MakeBrushes())
        if (brush->width() == pixels) return brush;
    throw std::invalid_argument("no shipped brush is " + std::to_string(pixels) + " pixels across");
}

// One carpet whose first stage is being cleaned with the given brush, its controller never
// started, so only the Cleaner's step runs.
struct Bench {
    Bench(int maskSize, int brushPixels) : size(maskSize) {
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        Settings::Instance().LoadDefaults();
        Settings::Instance().setValue("vibration_enabled", false);
        GameLayers::Define();
        auto& scene = engine.CreateScene("bench");
        CarpetPackage package;
        package.Stage1 = DirtLayer(scene, size, 0.115f).handle();
        package.Stage2 = DirtLayer(scene, size, 0.05f).handle();
        package.Stage3 = DirtLayer(scene, size, 0.05f).handle();
        auto& carrier = scene.CreateObject("CleanMachine");
        carrier.transform().SetPosition({0, 1.31f, 0});
        auto& management = bench::IdleLevel(scene).Controller();
        std::vector<ParticlesStage> tools(4, ParticlesStage{{}, {}, ShippedBrush(brushPixels)});
        cleaner = std::make_unique<Cleaner>(management, package, tools, carrier.handle(), size * size,
                                            size * size, engine::Handle<engine::GameObject>(), 1.f);
        mask = cleaner->CurrentMask();
        this->carrier = &carrier;
    }
    ~Bench() {
        cleaner.reset();
        std::filesystem::remove_all(dir);
    }

    // Zig-zags over the mask at `pixelsPerFrame`, one frame per call.
    void Frame(float pixelsPerFrame) {
        x += direction * pixelsPerFrame;
        if (x < 40 || x > size - 40) {
            direction = -direction;
            x += 2 * direction * pixelsPerFrame;
            y = y + 48 > size - 40 ? 40 : y + 48;
        }
        carrier->transform().SetPosition({x / size * kSide - 5, 1.31f, y / size * kSide - 5});
        cleaner->Update();
    }

    std::filesystem::path dir = std::filesystem::temp_directory_path() / "carpet-bench-step";
    int size;
    engine::Engine engine;
    std::unique_ptr<Cleaner> cleaner;
    engine::TexturePtr mask;
    engine::GameObject* carrier = nullptr;
    float x = 40, y = 40, direction = 1;
};

void Report(benchmark::State& state, const engine::Texture& mask, std::uint64_t bytesBefore) {
    const auto uploaded = static_cast<double>(mask.UploadedBytes() - bytesBefore);
    state.SetBytesProcessed(static_cast<std::int64_t>(uploaded));
    state.counters["uploaded_per_frame"] =
        benchmark::Counter(uploaded / static_cast<double>(state.iterations()));
}

// args: mask size, pixels the stroke moves per frame, brush size
void BM_CleaningStep(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)));
    const auto before = b.mask->UploadedBytes();
    for (auto _ : state) b.Frame(static_cast<float>(state.range(1)));
    Report(state, *b.mask, before);
}

void BM_CleaningStepWholeMask(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(2)));
    const auto before = b.mask->UploadedBytes();
    for (auto _ : state) {
        b.Frame(static_cast<float>(state.range(1)));
        b.mask->SetPixels(b.cleaner->Table());
        b.mask->Apply();
    }
    Report(state, *b.mask, before);
}

// Slow: 4 pixels a frame, no gaps to fill. Fast: 128 pixels a frame, two widths of the nozzle
// (nine stamps) or 1.3 of the pad. Both shipped brush sizes.
#define STROKES(bm) \
    bm->ArgsProduct({{500, 1024, 2048}, {4, 128}, {64, 96}})->ArgNames({"mask", "px_per_frame", "brush"})
STROKES(BENCHMARK(BM_CleaningStep));
STROKES(BENCHMARK(BM_CleaningStepWholeMask));

}  // namespace

BENCHMARK_MAIN();
