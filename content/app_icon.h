#pragma once
// The game's icon, drawn procedurally from its own art: the loading picture's rug on its dark
// blue backdrop, half cleaned, with the red vacuum at the edge of the dust, pushed by its handle
// from the clean side. One painter draws every size and shape the desktop and phones ask for.
#include <memory>

#include "engine/graphics/texture.h"

namespace content {

enum class IconShape {
    // A rounded square with transparent corners: desktop icon themes, the browser's own icon.
    Rounded,
    // The backdrop to the edges and everything that matters inside the middle circle of 80 %
    // of the width, which phone launchers crop to their own outline (the maskable safe zone).
    Maskable,
    // Opaque to the edges and square: a phone that rounds the corners itself (apple-touch).
    Square,
};

// The share of the width inside which a maskable icon keeps its picture (a circle's diameter).
inline constexpr float kMaskableSafeZone = 0.8f;

class AppIconPainter {
public:
    // Weaves the rug once; every Draw samples it.
    AppIconPainter();

    // A size x size icon, row 0 at the bottom like every texture; the same pixels every time.
    // Throws std::invalid_argument when size is not from 1 to 4096.
    engine::TexturePtr Draw(int size, IconShape shape) const;

private:
    engine::TexturePtr rug_;
};

}  // namespace content
