#pragma once
// Stand-in for the engine's render-pipeline settings and the device's shader level, which the
// engine is getting (engine/graphics/render_pipeline.h, Application::GraphicsShaderLevel).
// Same shape, so ShadowChangeQuality swaps over by its two aliases alone.
#include <string>

namespace render_stand_in {

struct RenderPipelineSettings {
    std::string name;
};

class RenderPipeline {
public:
    // Draws with `settings` from the next frame on.
    static void Use(RenderPipelineSettings settings) { current_ = std::move(settings); }
    static const RenderPipelineSettings& Current() { return current_; }

private:
    static inline RenderPipelineSettings current_{"Low"};
};

// 10 x major + minor of the device's shader model; 0 where nothing draws.
class Application {
public:
    static int GraphicsShaderLevel() { return level_; }
    static void SetGraphicsShaderLevel(int level) { level_ = level; }

private:
    static inline int level_ = 0;
};

}  // namespace render_stand_in
