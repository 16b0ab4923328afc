#include "engine/platform/sdl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/shader_sources.h"

namespace engine {

struct DrawItem {
    MeshPtr mesh;
    MaterialPtr material;
    Mat4 model;
    float viewDepth;  // distance in front of the camera, for sorting layers
};

namespace {

constexpr int kMainUnit = 0;
constexpr int kMaskUnit = 1;
constexpr int kDepthUnit = 2;

bool IsLayer(const Material& m) {
    return m.shader() == Material::kMaskedShader || m.color().a < 1.f;
}

// A round dot, solid in the middle and soft at the rim, for particles.
TexturePtr MakeParticleDot() {
    constexpr int kSize = 32;
    auto dot = std::make_shared<Texture>(kSize, kSize);
    dot->name = "particle dot";
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float r = std::hypot(x + 0.5f - kSize / 2.f, y + 0.5f - kSize / 2.f) / (kSize / 2.f);
            float a = std::clamp((1.f - r) / 0.35f, 0.f, 1.f);
            dot->Row(y)[x] = {255, 255, 255, static_cast<std::uint8_t>(a * 255.f + 0.5f)};
        }
    return dot;
}

std::vector<DrawItem> Gather(const Engine& engine, const Mat4& view) {
    std::vector<DrawItem> items;
    engine.ForEachLive<MeshRenderer>([&](MeshRenderer& r) {
        const MeshFilter* filter = r.GetComponent<MeshFilter>();
        MaterialPtr material = r.sharedMaterial();
        if (!filter || !filter->sharedMesh() || !material) return;
        Mat4 model = r.transform().LocalToWorld();
        float depth = -view.MultiplyPoint(r.transform().position()).z;
        items.push_back({filter->sharedMesh(), std::move(material), model, depth});
    });
    return items;
}

}  // namespace

GlRenderer::GlRenderer(Engine& engine, const SdlPlatform& platform, std::string fontPath)
    : window_(platform.window()),
      engine_(engine),
      unlit_(shaders::kMeshVertex, shaders::kUnlitFragment),
      masked_(shaders::kMeshVertex, shaders::kMaskedFragment),
      quads_(shaders::kQuadVertex, shaders::kQuadFragment),
      particleDot_(MakeParticleDot()),
      ui_(std::move(fontPath)) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over what is beneath; alpha accumulates coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
}

void GlRenderer::EndFrame() {
    if (drawOnlyCaptured_ && window_->offscreen()) {
        stale_ = true;
        return;
    }
    Draw();
    if (!window_->offscreen())
        present_.Draw(target_, window_->viewport(), window_->drawableWidth(), window_->drawableHeight());
}

Screenshot GlRenderer::Capture() {
    if (stale_) Draw();
    return target_.Read();
}

void GlRenderer::Draw() {
    const PixelRect& viewport = window_->viewport();
    DrawCamera(Camera::Main(engine_), viewport.Width(), viewport.Height());
    ui_.Draw(engine_, textures_, target_.width(), target_.height());
    textures_.Collect();
    maskCoverage_.Collect();
    meshes_.Collect();
    ++framesDrawn_;
    stale_ = false;
}

void GlRenderer::DrawCamera(const Camera* camera, int width, int height) {
    const RenderPipelineSettings& pipeline = RenderPipeline::Current();
    const bool graded = camera && pipeline.colorGrading;
    GlRenderTarget& scene = graded ? ungraded_ : target_;
    scene.Bind(width, height);
    Color background = camera ? camera->backgroundColor : Color::Black();
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    blobShadowsDrawn_ = 0;
    if (camera) DrawScene(*camera, scene, pipeline);
    if (!graded) return;
    target_.Bind(width, height);
    colorGrading_.Draw(ungraded_, pipeline.grading, kMainUnit);
}

void GlRenderer::DrawScene(const Camera& camera, GlRenderTarget& target,
                           const RenderPipelineSettings& pipeline) {
    Mat4 view = camera.ViewMatrix();
    Mat4 viewProjection = camera.ProjectionMatrix() * view;
    std::vector<DrawItem> items = Gather(engine_, view);
    // Art not painted yet (a new carpet's pattern, dirt and floor) is painted side by side.
    for (const DrawItem& item : items)
        if (const TexturePtr texture = item.material->mainTexture()) texture->PaintAhead();
    auto layers = std::stable_partition(items.begin(), items.end(),
                                        [](const DrawItem& i) { return !IsLayer(*i.material); });
    std::stable_sort(layers, items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    for (auto it = items.begin(); it != layers; ++it) DrawMesh(*it, viewProjection);
    // Layers test against depth but do not hide one another.
    glDepthMask(GL_FALSE);
    for (auto it = layers; it != items.end(); ++it) DrawMesh(*it, viewProjection);
    if (pipeline.shadows == ShadowMode::Blob)
        blobShadowsDrawn_ = blobShadows_.Draw(engine_, viewProjection, target, kDepthUnit);
    DrawParticles(camera, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::DrawMesh(const DrawItem& item, const Mat4& viewProjection) {
    const Material& m = *item.material;
    bool masked = m.shader() == Material::kMaskedShader;
    const GlProgram& program = masked ? masked_ : unlit_;
    program.Use();
    program.Set("uMvp", viewProjection * item.model);
    program.Set("uColor", m.color());
    program.Set("uMainTex", kMainUnit);
    textures_.Bind(m.mainTexture(), kMainUnit);
    if (masked) {
        program.Set("uCoverage", kMaskUnit);
        maskCoverage_.Bind(m.GetTexture(Material::kMaskTex), kMaskUnit);
    }
    meshes_.Draw(item.mesh);
}

void GlRenderer::DrawParticles(const Camera& camera, const Mat4& viewProjection) {
    Vec3 right = camera.transform().right(), up = camera.transform().up();
    engine_.ForEachLive<ParticleEmitter>([&](ParticleEmitter& emitter) {
        for (const Particle& p : emitter.particles()) {
            Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            batch_.Add({p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                       {0, 0, 1, 1}, p.color);
        }
    });
    if (batch_.empty()) return;
    quads_.Use();
    quads_.Set("uMvp", viewProjection);
    quads_.Set("uMainTex", kMainUnit);
    textures_.Bind(particleDot_, kMainUnit);
    batch_.Flush();
}

}  // namespace engine
