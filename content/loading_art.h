#pragma once
// The loading scene's pictures, drawn procedurally: a dark blue backdrop that lightens where a
// rug lies, and a round rug still grey with dust except for one clean lane swept through it,
// with a glint or two where the lane is cleanest.
#include "engine/graphics/sprite.h"

namespace content {

struct LoadingArt {
    engine::SpritePtr backdrop;  // the whole screen, portrait
    engine::SpritePtr rug;       // square, transparent round the rug
};

// The same pixels every time.
LoadingArt BuildLoadingArt();

}  // namespace content
