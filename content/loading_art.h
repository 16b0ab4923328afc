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

// The same pixels every time. After PaintLoadingArtAhead, the art it started painting.
LoadingArt BuildLoadingArt();

// Starts painting the loading art beside the main thread, so a window about to open shows it
// without waiting for its painting; the next BuildLoadingArt takes it.
void PaintLoadingArtAhead();

}  // namespace content
