#pragma once
// The interface's drawing, platform-free: every live canvas in drawing order, every active
// object in hierarchy order (parent before children, siblings in order), every live Graphic
// of an object in component order, as screen quads. Fully transparent quads are left out.
#include <vector>

#include "engine/ui/glyph_source.h"
#include "engine/ui/ui_quad.h"

namespace engine {

class Engine;

// Replaces `out` with this frame's quads.
void BuildUiDrawList(const Engine& engine, GlyphSource& glyphs, std::vector<UiQuad>& out);

}  // namespace engine
