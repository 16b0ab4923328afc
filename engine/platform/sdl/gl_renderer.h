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
#include <memory>
#include <string>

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

class GlRenderer : public System {
public:
    // Draws into `platform`'s window, its text in the font at `fontPath`; throws
    // std::runtime_error when a shader will not build.
    GlRenderer(Engine& engine, const SdlPlatform& platform, std::string fontPath = GlyphAtlas::kDefaultFont);

    void EndFrame() override;

    // With no one looking at the frames (offscreen), draws only those captured: the end of a
    // frame then only marks the picture stale, and Capture draws the frame as it stands first.
    // What textures and masks took in the frames not drawn goes up with the next drawn one.
    void SetDrawOnlyCaptured(bool only) { drawOnlyCaptured_ = only; }

    // The interface toolkit's drawing, over the camera's picture.
    UiLayer& ui() { return ui_; }
    // GL draw calls of the last frame's interface toolkit quads.
    int uiDrawCalls() const { return ui_.drawCalls(); }

    // The last frame, bottom row first, alpha 255.
    Screenshot Capture();
    // The same as a PNG file; throws std::runtime_error naming the file on failure.
    void TakeScreenshot(const std::string& path) { WritePng(Capture(), path); }

    const TextureUploadStats& textureStats() const { return textures_.stats(); }
    std::uint64_t meshUploads() const { return meshes_.uploads(); }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Blob shadows drawn in the last frame.
    int blobShadowsDrawn() const { return blobShadowsDrawn_; }
    // Whether the last frame ended drawn straight into the window rather than copied there.
    bool drewIntoWindow() const { return drewIntoWindow_; }

private:
    // Draws the frame into target_, or with `intoWindow` its graded picture and interface
    // straight into the window's own buffer (see GradesIntoWindow).
    void Draw(bool intoWindow);
    // Leaves target_ (or the window) bound, holding the camera's picture (graded when the
    // pipeline says so).
    void DrawCamera(const Camera* camera, int width, int height, bool intoWindow);
    // Whether this frame's grading pass draws into the window rather than into target_.
    bool GradesIntoWindow() const;
    void DrawScene(const Camera& camera, GlRenderTarget& target, const RenderPipelineSettings& pipeline);
    void DrawMesh(const DrawItem& item, const Mat4& viewProjection);
    void DrawParticles(const Camera& camera, const Mat4& viewProjection);

    // First, so the context outlives every GL object below.
    std::shared_ptr<SdlWindow> window_;
    Engine& engine_;
    GlProgram unlit_;
    GlProgram masked_;
    GlProgram quads_;
    GlTextures textures_;
    GlMaskCoverage maskCoverage_;
    GlMeshes meshes_;
    GlQuadBatch batch_;
    GlRenderTarget target_;
    GlRenderTarget ungraded_;  // the scene before grading, when grading is on
    GlBlobShadows blobShadows_;
    GlColorGrading colorGrading_;
    GlPresent present_;
    TexturePtr particleDot_;
    UiLayer ui_;
    std::uint64_t framesDrawn_ = 0;
    // Frames ended without drawing; every kPaintAheadEvery-th starts painting what they show.
    static constexpr std::uint64_t kPaintAheadEvery = 16;
    std::uint64_t framesNotDrawn_ = 0;
    int blobShadowsDrawn_ = 0;
    bool drawOnlyCaptured_ = false;
    bool stale_ = false;  // a frame has ended since target_'s picture was drawn
    bool drewIntoWindow_ = false;
    bool plainWindow_ = false;  // a window whose buffer holds what target_ holds (IsPlainWindow)
};

}  // namespace engine
