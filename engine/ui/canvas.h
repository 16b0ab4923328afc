#pragma once
// The root of an interface tree. Its rect is the whole reference screen, whatever its own
// placement. Canvases draw in sortOrder, then in the order their engine got them (creation
// order, as the engine's components are kept); the pointer tries the topmost first. A Canvas
// inside another canvas's tree starts a tree of its own there.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Engine;

class Canvas final : public Cloneable<Canvas> {
public:
    static constexpr UiKind kUiKind = kCanvas;
    Canvas() { AddUiKind(kCanvas); }
    Canvas(const Canvas&) = default;

    int sortOrder = 0;

    // The live canvases in drawing order.
    static std::vector<const Canvas*> InDrawOrder(const Engine& engine);
    // The frame every canvas lays its children out in: the reference screen.
    static UiFrame RootFrame();

    std::string DumpDetails() const override;
};

}  // namespace engine
