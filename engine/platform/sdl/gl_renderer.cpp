#include "engine/platform/sdl/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/background_work.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_emitter.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/sdl/shader_sources.h"
#include "engine/ui/image.h"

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

// A masked material counts as a layer even at alpha 1, an unlit one only below it. Transparency in
// the texture itself is not looked at.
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
            // Distance of the texel's centre from the dot's centre, with 1 at the rim. Alpha stays
            // full up to r = 0.65 and falls to 0 at r = 1: r = 0.825 gives a = 0.5, stored as
            // about 128.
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
        // The camera looks down negative z in view space, so a point at z = -5 has depth 5. The
        // object's origin is measured, not the nearest point of its mesh.
        float depth = -view.MultiplyPoint(r.transform().position()).z;
        items.push_back({filter->sharedMesh(), std::move(material), model, depth});
    });
    return items;
}

// Art not painted yet (a new carpet's pattern, dirt and floor) is painted side by side.
void PaintAhead(const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items)
        if (const TexturePtr texture = item.material->mainTexture()) texture->PaintAhead();
}

// The interface's pictures too, for a frame that is not drawn.
void PaintInterfaceAhead(const Engine& engine) {
    engine.ForEachLive<Image>([](Image& image) {
        if (image.sprite && image.sprite->texture) image.sprite->texture->PaintAhead();
    });
}

// The lowest world height the items reach: the bottom of their meshes' boxes, placed.
float Lowest(std::vector<DrawItem>::const_iterator begin, std::vector<DrawItem>::const_iterator end) {
    float lowest = std::numeric_limits<float>::infinity();
    for (auto it = begin; it != end; ++it) {
        if (it->mesh->vertices.empty()) continue;
        const Vec3 lo = it->mesh->BoundsMin(), hi = it->mesh->BoundsMax();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
            lowest = std::min(lowest, it->model.MultiplyPoint(p).y);
        }
    }
    return lowest;
}

// Whether the window's own buffer stores what an RGBA8 target stores, 8 bits a channel and one
// sample a pixel, so drawing the last pass into it shows what copying the target would.
bool IsPlainWindow() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int red = 0, green = 0, blue = 0, samples = 0;
    if (SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red) != 0 ||
        SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green) != 0 ||
        SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue) != 0 ||
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) != 0)
        return false;
    return red == 8 && green == 8 && blue == 8 && samples == 0;
}

std::shared_ptr<Texture> Scratch(int width, int height, FilterMode filter, WrapMode wrap) {
    auto texture = std::make_shared<Texture>(width, height, Color32{255, 255, 255, 255});
    texture->filterMode = filter;
    texture->wrapMode = wrap;
    return texture;
}

// A software rasteriser builds the code of each program for each state it is drawn in (the
// target's, the blending, the depth test, each texture's sampling and size) at its first draw
// in it. Drawn once here, beside the game, in the states a frame of the game draws in, the first
// capture finds them built. The target is cleared at the start of every frame, so nothing of
// this is ever seen.
void DrawOnceInEveryState(GlRendererParts& p, int width, int height) {
    constexpr auto kBilinear = FilterMode::Bilinear;
    const std::vector<TexturePtr> pictures = {
        Scratch(512, 512, kBilinear, WrapMode::Clamp), Scratch(512, 512, kBilinear, WrapMode::Repeat),
        Scratch(500, 500, kBilinear, WrapMode::Clamp), Scratch(500, 500, kBilinear, WrapMode::Repeat)};
    auto triangle = std::make_shared<Mesh>();
    triangle->vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    triangle->uv = {{0, 0}, {1, 0}, {0.5f, 1}};
    triangle->triangles = {0, 1, 2};
    const TexturePtr mask = Scratch(500, 500, FilterMode::Point, WrapMode::Clamp);

    p.ungraded.Bind(width, height);
    p.target.Bind(width, height);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    for (const bool opaque : {true, false}) {
        glDepthMask(opaque ? GL_TRUE : GL_FALSE);
        for (const TexturePtr& picture : pictures)
            for (const GlProgram* program : {&p.unlit, &p.masked}) {
                program->Use();
                program->Set("uMvp", Mat4::Identity());
                program->Set("uColor", Color::White());
                program->Set("uMainTex", kMainUnit);
                p.textures.Bind(picture, kMainUnit);
                if (program == &p.masked) {
                    program->Set("uCoverage", kMaskUnit);
                    p.maskCoverage.Bind(mask, kMaskUnit);
                }
                p.meshes.Draw(triangle);
            }
    }
    p.blobShadows.DrawOnce(p.target, kDepthUnit);
    const TexturePtr dot = Scratch(32, 32, kBilinear, WrapMode::Clamp);
    p.batch.Add({Vec3{-1, -1, 0}, Vec3{1, -1, 0}, Vec3{1, 1, 0}, Vec3{-1, 1, 0}}, {0, 0, 1, 1},
                Color::White());
    p.quads.Use();
    p.quads.Set("uMvp", Mat4::Identity());
    p.quads.Set("uMainTex", kMainUnit);
    p.textures.Bind(dot, kMainUnit);
    p.batch.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    p.colorGrading.Draw(p.ungraded, ColorGrading{}, kMainUnit);

    // The interface: pictures of both kinds of size, and plain colour (the glyph atlas's white).
    std::vector<UiQuad> quads;
    const Rect corner{0, 0, 8, 8};
    for (const auto& [w, h] : {std::pair{128, 128}, std::pair{240, 80}})
        for (const FilterMode filter : {kBilinear, FilterMode::Point})
            for (const WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat})
                quads.push_back({.screen = corner, .texture = Scratch(w, h, filter, wrap)});
    quads.push_back({.screen = corner, .texture = nullptr});
    p.ui.Draw(quads, p.textures, width, height);
    quads.clear();
    p.textures.Collect();
    p.maskCoverage.Collect();
    p.meshes.Collect();
    glFinish();
}

}  // namespace

GlRendererParts::GlRendererParts(std::string fontPath)
    : unlit(shaders::kMeshVertex, shaders::kUnlitFragment),
      masked(shaders::kMeshVertex, shaders::kMaskedFragment),
      quads(shaders::kQuadVertex, shaders::kQuadFragment),
      ui(std::move(fontPath)) {
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends over what is beneath; alpha accumulates coverage.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
}

GlRenderer::GlRenderer(Engine& engine, const SdlPlatform& platform, std::string fontPath, Drawing drawing)
    : window_(platform.window()), engine_(engine), particleDot_(MakeParticleDot()) {
    drawOnlyCaptured_ = drawing != Drawing::EveryFrame;
    if (drawing == Drawing::OnlyCapturedMadeAside && window_->offscreen()) {
        // Shaders compile while the game plays: nothing is drawn before the first capture.
        window_->ReleaseContext();
        const PixelRect& v = window_->viewport();
        partsMadeAside_ = std::async(kBackgroundLaunch, [window = window_, fontPath = std::move(fontPath),
                                                         width = v.Width(), height = v.Height()] {
            window->TakeContext();
            std::unique_ptr<GlRendererParts> parts;
            try {
                parts = std::make_unique<GlRendererParts>(fontPath);
                DrawOnceInEveryState(*parts, width, height);
                parts->captureRoom.assign(static_cast<std::size_t>(width) * height, Color32{});
            } catch (...) {
                window->ReleaseContext();
                throw;
            }
            window->ReleaseContext();
            return parts;
        });
        return;
    }
    parts_ = std::make_unique<GlRendererParts>(std::move(fontPath));
    plainWindow_ = !window_->offscreen() && IsPlainWindow();
}

GlRenderer::~GlRenderer() {
    if (!partsMadeAside_.valid()) return;
    // Never drawn: the parts still go with the context current here.
    try {
        Parts();
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): reported by the first drawing, or
                                       // never needed
    }
}

GlRendererParts& GlRenderer::Parts() {
    if (partsMadeAside_.valid()) {
        std::future<std::unique_ptr<GlRendererParts>> made = std::move(partsMadeAside_);
        // The thread lets go of the context when it is done, whether or not the parts were made.
        std::unique_ptr<GlRendererParts> parts;
        try {
            parts = made.get();
        } catch (const std::exception& e) {
            setUpFailure_ = e.what();
        }
        try {
            window_->TakeContext();
        } catch (...) {
            // Without the context their GL objects cannot go: the process ends with them.
            static_cast<void>(parts.release());
            throw;
        }
        parts_ = std::move(parts);
    }
    if (!parts_) throw std::runtime_error(setUpFailure_);
    return *parts_;
}

void GlRenderer::EndFrame() {
    if (drawOnlyCaptured_ && window_->offscreen()) {
        stale_ = true;
        // What the scene shows is painted side by side now, not when a capture first needs it.
        if (framesNotDrawn_++ % kPaintAheadEvery == 0) {
            PaintAhead(Gather(engine_, Mat4::Identity()));
            PaintInterfaceAhead(engine_);
        }
        return;
    }
    drewIntoWindow_ = false;
    if (window_->offscreen()) {
        Draw(false);
        return;
    }
    // A graded picture goes straight onto the window: the grading pass is then the copy every
    // window frame makes anyway. The frame is not in the target then, so a screenshot draws it.
    if (GradesIntoWindow()) {
        drewIntoWindow_ = true;
        Draw(true);
        stale_ = true;
        return;
    }
    Draw(false);
    parts_->present.Draw(parts_->target, window_->viewport(), window_->drawableWidth(),
                         window_->drawableHeight());
}

bool GlRenderer::GradesIntoWindow() const {
    // Only with the picture at the window's corner: elsewhere the same passes would place their
    // pixels through other rounding than the target's.
    const PixelRect& v = window_->viewport();
    return plainWindow_ && v.x0 == 0 && v.y0 == 0 && RenderPipeline::Current().colorGrading &&
           Camera::Main(engine_);
}

Screenshot GlRenderer::Capture() {
    Parts();
    if (stale_) Draw(false);
    return parts_->target.Read(std::move(parts_->captureRoom));
}

void GlRenderer::Draw(bool intoWindow) {
    Parts();
    const PixelRect& viewport = window_->viewport();
    DrawCamera(Camera::Main(engine_), viewport.Width(), viewport.Height(), intoWindow);
    parts_->ui.Draw(engine_, parts_->textures, viewport.Width(), viewport.Height());
    parts_->textures.Collect();
    parts_->maskCoverage.Collect();
    parts_->meshes.Collect();
    ++framesDrawn_;
    stale_ = false;
}

void GlRenderer::DrawCamera(const Camera* camera, int width, int height, bool intoWindow) {
    const RenderPipelineSettings& pipeline = RenderPipeline::Current();
    const bool graded = camera && pipeline.colorGrading;
    GlRenderTarget& scene = graded ? parts_->ungraded : parts_->target;
    scene.Bind(width, height);
    Color background = camera ? camera->backgroundColor : Color::Black();
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    blobShadowsDrawn_ = 0;
    if (camera) DrawScene(*camera, scene, pipeline);
    if (!graded) return;
    if (intoWindow) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        // The letterbox bars, as the copy onto the window leaves them.
        if (width != window_->drawableWidth() || height != window_->drawableHeight()) {
            glViewport(0, 0, window_->drawableWidth(), window_->drawableHeight());
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glViewport(0, 0, width, height);
        }
    } else {
        parts_->target.Bind(width, height);
    }
    parts_->colorGrading.Draw(parts_->ungraded, pipeline.grading, kMainUnit);
}

void GlRenderer::DrawScene(const Camera& camera, GlRenderTarget& target,
                           const RenderPipelineSettings& pipeline) {
    Mat4 view = camera.ViewMatrix();
    Mat4 viewProjection = camera.ProjectionMatrix() * view;
    std::vector<DrawItem> items = Gather(engine_, view);
    PaintAhead(items);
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
        blobShadowsDrawn_ = parts_->blobShadows.Draw(engine_, viewProjection, Lowest(items.begin(), layers),
                                                     target, kDepthUnit);
    DrawParticles(camera, viewProjection);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderer::DrawMesh(const DrawItem& item, const Mat4& viewProjection) {
    const Material& m = *item.material;
    bool masked = m.shader() == Material::kMaskedShader;
    const GlProgram& program = masked ? parts_->masked : parts_->unlit;
    program.Use();
    program.Set("uMvp", viewProjection * item.model);
    program.Set("uColor", m.color());
    program.Set("uMainTex", kMainUnit);
    parts_->textures.Bind(m.mainTexture(), kMainUnit);
    if (masked) {
        program.Set("uCoverage", kMaskUnit);
        parts_->maskCoverage.Bind(m.GetTexture(Material::kMaskTex), kMaskUnit);
    }
    parts_->meshes.Draw(item.mesh);
}

void GlRenderer::DrawParticles(const Camera& camera, const Mat4& viewProjection) {
    Vec3 right = camera.transform().right(), up = camera.transform().up();
    engine_.ForEachLive<ParticleEmitter>([&](ParticleEmitter& emitter) {
        for (const Particle& p : emitter.particles()) {
            Vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            parts_->batch.Add(
                {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u},
                {0, 0, 1, 1}, p.color);
        }
    });
    if (parts_->batch.empty()) return;
    parts_->quads.Use();
    parts_->quads.Set("uMvp", viewProjection);
    parts_->quads.Set("uMainTex", kMainUnit);
    parts_->textures.Bind(particleDot_, kMainUnit);
    parts_->batch.Flush();
}

}  // namespace engine
