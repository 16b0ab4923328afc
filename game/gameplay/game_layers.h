#pragma once
// The game's layers: dirt layers are what the cleaning ray looks for, debris is what the vacuum
// pulls in. Rays and overlaps filter by these numbers (engine::Layers::Bit); the names, given
// before the first scene, are what scene dumps and lookups by name see.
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
