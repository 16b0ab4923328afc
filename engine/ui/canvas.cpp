/*
 * Lists the live canvases in drawing order and gives the root frame that layout starts from.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/reference_space.h"

namespace engine {

std::vector<const Canvas*> Canvas::InDrawOrder(const Engine& engine) {
    std::vector<const Canvas*> out;
    engine.ForEachLive<Canvas>([&](const Canvas& c) { out.push_back(&c); });
    // Stable, so canvases with equal sortOrder keep the order they were visited in.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

UiFrame Canvas::RootFrame() {
    return {{0, 0, kReferenceWidth, kReferenceHeight}, {}};
}

}  // namespace engine
