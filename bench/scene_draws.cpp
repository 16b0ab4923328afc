// The renderer's frame of the game scene (bench/game_frame.h) at Low quality, the plain pipeline
// without shadows or grading, against a minimal GL
// program drawing the same fragments and draws: every mesh of the frame, in the renderer's
// order and depth and blend state, with a one-fetch shader (texture times colour); then the
// same particle quads and the same interface. What the renderer costs above the reference is
// its shading: the unlit shader's discard and the dirt layers' mask. The "cleaning" variant
// also wipes a pad-sized patch of the stage's mask before every frame, which both send to the
// GPU.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/game_frame.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/graphics/render_pipeline.h"
#include "engine/platform/sdl/gl_meshes.h"
#include "engine/platform/sdl/gl_program.h"
#include "engine/platform/sdl/gl_quad_batch.h"
#include "engine/platform/sdl/gl_render_target.h"
#include "engine/platform/sdl/gl_textures.h"
#include "engine/platform/sdl/shader_sources.h"
#include "engine/platform/sdl/ui_layer.h"

namespace {

using namespace engine;

constexpr std::string_view kOneFetchFragment = R"(
in vec2 vUv;
uniform sampler2D uMainTex;
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uMainTex, vUv) * uColor;
}
)";

// The reference: what any renderer of this scene has to do, and no more.
class MinimalDraws {
public:
    void Frame(const Engine& engine, int width, int height) {
        const Camera* camera = Camera::Main(engine);
        target_.Bind(width, height);
        const Color bg = camera->backgroundColor;
        glDepthMask(GL_TRUE);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Mat4 view = camera->ViewMatrix(), viewProjection = camera->ProjectionMatrix() * view;
        std::vector<Draw> solid, layers;
        engine.ForEachLive<MeshRenderer>([&](MeshRenderer& r) {
            const MeshFilter* filter = r.GetComponent<MeshFilter>();
            const MaterialPtr& material = r.sharedMaterial();
            if (!filter || !filter->sharedMesh() || !material) return;
            const bool layer = material->shader() == Material::kMaskedShader || material->color().a < 1.f;
            (layer ? layers : solid)
                .push_back({filter->sharedMesh(), material.get(), r.transform().LocalToWorld(),
                            -view.MultiplyPoint(r.transform().position()).z});
        });
        std::stable_sort(layers.begin(), layers.end(),
                         [](const Draw& a, const Draw& b) { return a.depth > b.depth; });
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        meshProgram_.Use();
        meshProgram_.Set("uMainTex", 0);
        for (const Draw& d : solid) DrawMesh(d, viewProjection);
        glDepthMask(GL_FALSE);
        // A layer's mask is sent as the renderer sends it, though the shader never reads it.
        for (const Draw& d : layers) {
            textures_.Bind(d.material->GetTexture(Material::kMaskTex), 1);
            DrawMesh(d, viewProjection);
        }
        Particles(engine, *camera, viewProjection);
        glDepthMask(GL_TRUE);
        glDisable(GL_DEPTH_TEST);
        ui_.Draw(engine, textures_, width, height);
    }

private:
    struct Draw {
        MeshPtr mesh;
        const Material* material;
        Mat4 model;
        float depth;
    };

    void DrawMesh(const Draw& d, const Mat4& viewProjection) {
        meshProgram_.Use();
        meshProgram_.Set("uMvp", viewProjection * d.model);
        meshProgram_.Set("uColor", d.material->color());
        textures_.Bind(d.material->mainTexture(), 0);
        meshes_.Draw(d.mesh);
    }

    void Particles(const Engine& engine, const Camera& camera, const Mat4& viewProjection) {
        const Vec3 right = camera.transform().right(), up = camera.transform().up();
        engine.ForEachLive<ParticleEmitter>([&](ParticleEmitter& emitter) {
            for (const Particle& p : emitter.particles()) {
                const Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
                batch_.Add({p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                           {0, 0, 1, 1}, p.color);
            }
        });
        if (batch_.empty()) return;
        quadProgram_.Use();
        quadProgram_.Set("uMvp", viewProjection);
        quadProgram_.Set("uMainTex", 0);
        textures_.Bind(dot_, 0);
        batch_.Flush();
    }

    GlProgram meshProgram_{shaders::kMeshVertex, kOneFetchFragment};
    GlProgram quadProgram_{shaders::kQuadVertex, shaders::kQuadFragment};
    GlTextures textures_;
    GlMeshes meshes_;
    GlQuadBatch batch_;
    GlRenderTarget target_;
    UiLayer ui_;
    TexturePtr dot_ = std::make_shared<Texture>(32, 32, Color32{255, 255, 255, 255});  // the particles' size
};

// Wipes a 96-pixel patch of the first stage's mask, somewhere else every frame, as a pad does.
class Wiper {
public:
    explicit Wiper(const Engine& engine) {
        engine.ForEachLive<MeshRenderer>([&](MeshRenderer& r) {
            if (mask_ || !r.sharedMaterial() || r.sharedMaterial()->shader() != Material::kMaskedShader)
                return;
            mask_ = r.sharedMaterial()->GetTexture(Material::kMaskTex);
        });
    }
    void Wipe() {
        constexpr int kPad = 96;
        step_ = (step_ + 1) % 64;
        const int x0 = (step_ % 8) * (mask_->width() - kPad) / 7,
                  y0 = (step_ / 8) * (mask_->height() - kPad) / 7;
        for (int y = y0; y < y0 + kPad; ++y)
            for (int x = x0; x < x0 + kPad; ++x)
                mask_->Row(y)[x] = {255, 255, 255, static_cast<std::uint8_t>(x * 7 + y * 3)};
        mask_->MarkDirty({x0, y0, x0 + kPad, y0 + kPad});
        mask_->Apply();
    }

private:
    TexturePtr mask_;
    int step_ = 0;
};

// Seconds from the start of `draw` until the GL has finished it.
template <class F>
double Timed(F&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    glFinish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The renderer's frames alternate with the reference's, so both see the same load on the
// machine's cores (llvmpipe shares them with whatever else runs); the iteration time is the
// renderer's. Each frame sends the patch wiped before it, whichever of the two draws it.
void BM_SceneDraws(benchmark::State& state, bool cleaning) {
    bench::GameFrame frame;
    RenderPipeline::Use(RenderPipelineSettings::Low());
    Wiper wiper(frame.engine);
    MinimalDraws reference;
    const PixelRect& viewport = frame.platform.window()->viewport();
    double renderer = 0, minimal = 0;
    for (auto _ : state) {
        if (cleaning) wiper.Wipe();
        const double seconds = Timed([&] { frame.renderer->EndFrame(); });
        state.SetIterationTime(seconds);
        renderer += seconds;
        if (cleaning) wiper.Wipe();
        minimal += Timed([&] { reference.Frame(frame.engine, viewport.Width(), viewport.Height()); });
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["renderer_ms"] = renderer * 1e3 / frames;
    state.counters["reference_ms"] = minimal * 1e3 / frames;
    state.counters["over_reference"] = renderer / minimal;
    RenderPipeline::Use(RenderPipelineSettings::Low());
}

BENCHMARK_CAPTURE(BM_SceneDraws, still, false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_SceneDraws, cleaning, true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
