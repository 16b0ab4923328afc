#pragma once
// Lays its children out in a grid: rows of `columns` cells of `cellSize`, `spacing` apart, left
// to right and then top to bottom in child order, from its top edge, each row (a short last one
// too) centred across its own rect. Only active children with a RectTransform take a cell, and each is
// placed by its RectTransform, so children may come and go: the grid is laid out again each
// time it is shown and at the end of every frame while shown.
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

class GridLayout final : public Cloneable<GridLayout> {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    int columns = 1;  // below 1 reads as 1

    // Places the children now.
    void Arrange();

    void OnEnable() override { Arrange(); }
    void OnEndOfFrame() override { Arrange(); }
};

}  // namespace engine
