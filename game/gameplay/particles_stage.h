#pragma once
// One cleaning tool as the scene configures it: its effects, its machine model and its brush.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/graphics/texture.h"

struct ParticlesStage {
    std::vector<engine::Handle<engine::GameObject>>
        particles;                               // effect objects switched on while the stage runs
    engine::Handle<engine::GameObject> Machine;  // the machine model of the stage
    engine::TexturePtr Brush;                    // the brush stamped into the mask (readable RGBA8)
};
