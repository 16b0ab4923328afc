/*
 * Rebuilds the quad list by walking the tree of each canvas and letting its enabled graphics
 * append their own quads, so list order is drawing order.
 */
#include "engine/ui/ui_draw_list.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine {

void BuildUiDrawList(const Engine& engine, GlyphSource& glyphs, std::vector<UiQuad>& out) {
    // Clearing keeps the vector's capacity for the next build.
    out.clear();
    for (const Canvas* canvas : Canvas::InDrawOrder(engine))
        ui_tree::Walk(canvas->gameObject(), Canvas::RootFrame(),
                      [&](const GameObject& o, const UiFrame& frame) {
                          for (const auto& c : o.components())
                              if (const auto* g = AsGraphic(*c); g && g->enabled() && !g->IsDestroyed())
                                  g->AppendQuads(frame, glyphs, out);
                      });
}

}  // namespace engine
