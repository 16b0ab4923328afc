#pragma once
// The root of an interface tree. Its rect is the whole reference screen, whatever its own
// placement. Canvases draw in sortOrder, then in creation order; the pointer tries the topmost
// first. A Canvas inside another canvas's tree starts a tree of its own there.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Engine;

class Canvas final : public Cloneable<Canvas> {
public:
    Canvas() : created_(++count_) {}
    Canvas(const Canvas& o) : Cloneable(o), sortOrder(o.sortOrder), created_(++count_) {}

    int sortOrder = 0;

    // The live canvases in drawing order.
    static std::vector<const Canvas*> InDrawOrder(const Engine& engine);
    // The frame every canvas lays its children out in: the reference screen.
    static UiFrame RootFrame();

    // Live canvases are listed apart, so finding them costs nothing per other component.
    void OnEnable() override;
    void OnDisable() override;
    std::string DumpDetails() const override;

private:
    static inline std::uint64_t count_ = 0;
    std::uint64_t created_;  // creation order, copies included
};

}  // namespace engine
