#include "engine/platform/sdl/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace engine {

PixelRect Letterbox(int drawableWidth, int drawableHeight, int aspectWidth, int aspectHeight) {
    // Integer cross-multiplication, so a window of exactly the reference shape gets no bar.
    std::int64_t wide = std::int64_t{drawableWidth} * aspectHeight;
    std::int64_t tall = std::int64_t{drawableHeight} * aspectWidth;
    int w = drawableWidth, h = drawableHeight;
    if (wide > tall)
        w = static_cast<int>(tall / aspectHeight);
    else
        h = static_cast<int>(wide / aspectWidth);
    w = std::max(w, 1);
    h = std::max(h, 1);
    int x = (drawableWidth - w) / 2, y = (drawableHeight - h) / 2;
    return {x, y, x + w, y + h};
}

}  // namespace engine
