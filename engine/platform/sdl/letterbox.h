#pragma once
// The largest rectangle of a fixed aspect ratio centred in a drawable area: the game keeps its
// portrait shape in any window, with bars on the sides or top and bottom.
#include "engine/math/rect.h"

namespace engine {

// Pixels of `drawableWidth` x `drawableHeight` (origin bottom left) that show a picture of
// `aspectWidth` : `aspectHeight`.
PixelRect Letterbox(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight);

}  // namespace engine
