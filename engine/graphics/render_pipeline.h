#pragma once
// How the renderer draws the scene: shadows and the camera's colour grading. One set of
// settings is in use for the whole process, as a phone has one screen; a renderer reads it
// at every frame, so a change shows from the next frame on. Until something is used, Low is.
//
// The presets are the qualities a player chooses between:
//   Low    — no shadows, no grading: the plain picture;
//   Medium — soft blob shadows under every object with a BlobShadow;
//   High   — the same, and the finished scene colour-graded (contrast, saturation, a warm tint
//            and a vignette) before the interface is drawn over it;
//   HighNoGrading — High for devices whose shaders are not up to the grading (see
//            Application::GraphicsShaderLevel): the shadows of High, the picture of Medium.
#include <string>

namespace engine {

enum class ShadowMode {
    None,  // nothing darkens the ground
    Blob,  // a soft dark ellipse on whatever lies under each BlobShadow's object
};

// A full-screen pass over the finished scene. The neutral values leave the picture as it is.
struct ColorGrading {
    float contrast = 1;    // spread round mid grey: > 1 darker darks and lighter lights
    float saturation = 1;  // 0 grey, 1 unchanged, > 1 more vivid
    float warmth = 0;      // share by which red rises and blue falls (negative: cooler)
    float vignette = 0;    // how much the corners darken, 0 to 1
};

struct RenderPipelineSettings {
    std::string name;
    ShadowMode shadows = ShadowMode::None;
    bool colorGrading = false;  // whether the grading pass runs at all
    ColorGrading grading;       // its parameters, used only when colorGrading is on

    static RenderPipelineSettings Low();
    static RenderPipelineSettings Medium();
    static RenderPipelineSettings High();
    static RenderPipelineSettings HighNoGrading();
};

class RenderPipeline {
public:
    // Draws with `settings` from the next frame on.
    static void Use(RenderPipelineSettings settings);
    static const RenderPipelineSettings& Current();
};

}  // namespace engine
