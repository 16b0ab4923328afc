#pragma once
// Draws the finished frame at the end of every frame (after deferred destructions): the main
// camera's view of every active MeshRenderer, particle billboards, then the 2D layer.
//
// Shaders by Material::shader():
//   Material::kMaskedShader ("DirtLayer") — "_MainTex" drawn through the coverage mask
//                 Material::kMaskTex ("_DirtTexture", see mask_coverage.h), blended over what
//                 lies beneath; with no mask nothing of it shows;
//   anything else — unlit: "_MainTex" times "_Color".
// Opaque meshes go first in creation order, then layers (masked, or "_Color" alpha below 1)
// far to near, then blob shadows, then particles. With no main camera the screen is cleared
// black.
//
// The render pipeline in use (RenderPipeline::Current) is read every frame: with Blob shadows
// each live BlobShadow darkens what lies under its object (GlBlobShadows); with colour grading
// the scene is drawn into a second target and graded onto the frame (GlColorGrading) before
// the 2D layer, which is never graded. In a window the graded frame and its 2D layer go
// straight into the window's buffer, as the copy of the frame onto it would show them.
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/graphics/render_pipeline.h"
#include "engine/platform/sdl/gl_blob_shadows.h"
#include "engine/platform/sdl/gl_color_grading.h"
#include "engine/platform/sdl/gl_mask_coverage.h"
#include "engine/platform/sdl/gl_meshes.h"
#include "engine/platform/sdl/gl_present.h"
#include "engine/platform/sdl/gl_program.h"
#include "engine/platform/sdl/gl_quad_batch.h"
#include "engine/platform/sdl/gl_render_target.h"
#include "engine/platform/sdl/gl_textures.h"
#include "engine/platform/sdl/screenshot.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/sdl/ui_layer.h"

namespace engine {

class Camera;
class Engine;
class SdlPlatform;
struct DrawItem;

// The renderer's GL objects: made with the context current, on whichever thread has it.
struct GlRendererParts {
    explicit GlRendererParts(std::string fontPath);

    GlProgram unlit;
    GlProgram masked;
    GlProgram quads;
    GlTextures textures;
    GlMaskCoverage maskCoverage;
    GlMeshes meshes;
    GlQuadBatch batch;
    GlRenderTarget target;
    GlRenderTarget ungraded;  // the scene before grading, when grading is on
    GlBlobShadows blobShadows;
    GlColorGrading colorGrading;
    GlPresent present;
    UiLayer ui;
    // Room for the first capture's pixels, touched beside the game when the parts are made
    // aside.
    std::vector<Color32> captureRoom;
};

class GlRenderer : public System {
public:
    // When frames are drawn. With no one looking at them (offscreen), a renderer may draw only
    // those captured: the end of a frame then only marks the picture stale, and Capture draws
    // the frame as it stands first; what textures and masks took in the frames not drawn goes
    // up with the next drawn one. Made aside, its GL objects are then made beside the main
    // thread, which needs no GL until the first capture. In a window every frame is drawn.
    enum class Drawing { EveryFrame, OnlyCaptured, OnlyCapturedMadeAside };

    // Draws into `platform`'s window, its text in the font at `fontPath`; throws
    // std::runtime_error when a shader will not build (with the GL objects made aside, at the
    // first drawing).
    GlRenderer(Engine& engine, const SdlPlatform& platform, std::string fontPath = GlyphAtlas::kDefaultFont,
               Drawing drawing = Drawing::EveryFrame);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void EndFrame() override;

    // The interface toolkit's drawing, over the camera's picture.
    UiLayer& ui() { return Parts().ui; }
    // GL draw calls of the last frame's interface toolkit quads.
    int uiDrawCalls() { return Parts().ui.drawCalls(); }

    // The last frame, bottom row first, alpha 255.
    Screenshot Capture();
    // The same as a PNG file; throws std::runtime_error naming the file on failure.
    void TakeScreenshot(const std::string& path) { WritePng(Capture(), path); }

    const TextureUploadStats& textureStats() { return Parts().textures.stats(); }
    std::uint64_t meshUploads() { return Parts().meshes.uploads(); }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Blob shadows drawn in the last frame.
    int blobShadowsDrawn() const { return blobShadowsDrawn_; }
    // Whether the last frame ended drawn straight into the window rather than copied there.
    bool drewIntoWindow() const { return drewIntoWindow_; }

private:
    // The GL objects, once made; the context is the calling (main) thread's from then on.
    GlRendererParts& Parts();
    // Draws the frame into the parts' target, or with `intoWindow` its graded picture and interface
    // straight into the window's own buffer (see GradesIntoWindow).
    void Draw(bool intoWindow);
    // Leaves the target (or the window) bound, holding the camera's picture (graded when the
    // pipeline says so).
    void DrawCamera(const Camera* camera, int width, int height, bool intoWindow);
    // Whether this frame's grading pass draws into the window rather than into the target.
    bool GradesIntoWindow() const;
    void DrawScene(const Camera& camera, GlRenderTarget& target, const RenderPipelineSettings& pipeline);
    void DrawMesh(const DrawItem& item, const Mat4& viewProjection);
    void DrawParticles(const Camera& camera, const Mat4& viewProjection);

    // First, so the context outlives every GL object below.
    std::shared_ptr<SdlWindow> window_;
    Engine& engine_;
    std::unique_ptr<GlRendererParts> parts_;
    std::future<std::unique_ptr<GlRendererParts>> partsMadeAside_;
    std::string setUpFailure_;  // why the parts made aside could not be made
    TexturePtr particleDot_;
    std::uint64_t framesDrawn_ = 0;
    // Frames ended without drawing; every kPaintAheadEvery-th starts painting what they show.
    static constexpr std::uint64_t kPaintAheadEvery = 16;
    std::uint64_t framesNotDrawn_ = 0;
    int blobShadowsDrawn_ = 0;
    bool drawOnlyCaptured_ = false;
    bool stale_ = false;  // a frame has ended since the target's picture was drawn
    bool drewIntoWindow_ = false;
    bool plainWindow_ = false;  // a window whose buffer holds what the target holds (IsPlainWindow)
};

}  // namespace engine
