/*
 * Builds the quality presets as plain values and keeps the one settings object the process draws
 * with. Use replaces that object and Current hands out a reference to it, both through InUse, so a
 * reference taken earlier shows the new values after the next Use; copy the settings to keep the
 * old ones.
 */
#include "engine/graphics/render_pipeline.h"

namespace engine {

namespace {

// Built on the first call, so code that runs before main can already ask for the settings and gets
// Low.
RenderPipelineSettings& InUse() {
    static RenderPipelineSettings settings = RenderPipelineSettings::Low();
    return settings;
}

}  // namespace

RenderPipelineSettings RenderPipelineSettings::Low() {
    return {.name = "Low", .shadows = ShadowMode::None, .colorGrading = false, .grading = {}};
}

RenderPipelineSettings RenderPipelineSettings::Medium() {
    return {.name = "Medium", .shadows = ShadowMode::Blob, .colorGrading = false, .grading = {}};
}

RenderPipelineSettings RenderPipelineSettings::High() {
    // A little livelier and warmer than life, the edges drawn in towards the carpet.
    return {.name = "High",
            .shadows = ShadowMode::Blob,
            .colorGrading = true,
            .grading = {.contrast = 1.12f, .saturation = 1.25f, .warmth = 0.05f, .vignette = 0.35f}};
}

RenderPipelineSettings RenderPipelineSettings::HighNoGrading() {
    return {.name = "High (no grading)", .shadows = ShadowMode::Blob, .colorGrading = false, .grading = {}};
}

void RenderPipeline::Use(RenderPipelineSettings settings) {
    InUse() = std::move(settings);
}

const RenderPipelineSettings& RenderPipeline::Current() {
    return InUse();
}

}  // namespace engine
