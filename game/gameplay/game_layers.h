#pragma once
// The game's named layers: dirt layers are what the cleaning ray looks for, debris is what the
// vacuum pulls in. Both are filtered by name, so they must be named before the first scene.
#include "engine/core/layers.h"

namespace GameLayers {

inline constexpr int kDirtyObject = 8;
inline constexpr int kDestroyed = 9;

// Names the layers; safe to call again.
inline void Define() {
    engine::Layers::Define(kDirtyObject, "DirtyObject");
    engine::Layers::Define(kDestroyed, "Destroyed");
}

}  // namespace GameLayers
