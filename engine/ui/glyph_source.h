#pragma once
// Where interface text gets its glyphs: metrics for laying a line out and the place of each
// glyph in an atlas texture. The window platform rasterises each (codepoint, size) once into
// its atlas; headless runs have no glyph source and draw no text.
#include <cstdint>

#include "engine/graphics/texture.h"
#include "engine/math/rect.h"
#include "engine/math/vector.h"

namespace engine {

struct Glyph {
    Rect uv{};          // the glyph's pixels in the atlas, in texture coordinates (v up)
    Vec2 size{};        // bitmap size in screen pixels
    Vec2 bearing{};     // from the pen on the baseline to the bitmap's top-left corner (y up)
    float advance = 0;  // pen movement to the next glyph, in screen pixels
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    // The glyph of `codepoint` at `pixelSize`, rasterised into the atlas on first use; a
    // codepoint the font lacks gives its replacement glyph.
    virtual const Glyph& Find(char32_t codepoint, int pixelSize) = 0;
    // Distance between baselines and from the top of a line to its baseline, in screen pixels.
    virtual float LineHeight(int pixelSize) = 0;
    virtual float Ascent(int pixelSize) = 0;
    // The texture every glyph lives in; it grows or is rebuilt as glyphs are added.
    virtual const TexturePtr& Atlas() = 0;
};

}  // namespace engine
