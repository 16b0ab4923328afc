/*
 * Collects the active children that have a RectTransform, then works out each one's row, column
 * and position from its index in that list, measuring x from the centre and y from the top edge.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayout::Arrange() {
    std::vector<RectTransform*> cells;
    for (const auto& child : gameObject().children())
        if (!child->IsDestroyed() && child->activeSelf())
            if (auto* rect = child->GetComponent<RectTransform>()) cells.push_back(rect);
    const std::size_t perRow = static_cast<std::size_t>(std::max(columns, 1));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t row = i / perRow, column = i % perRow;
        // With 7 cells in rows of 3, row 2 holds min(3, 7 - 6) = 1.
        const std::size_t inRow = std::min(perRow, cells.size() - row * perRow);
        const float rowWidth =
            static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing.x;
        // Three 100-wide cells 10 apart make a row of 320, with left edges at -160, -50 and 60.
        const float left = -rowWidth / 2 + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = static_cast<float>(row) * (cellSize.y + spacing.y);
        // The child keeps its pivot, so it still scales about the point it chose.
        RectTransform& rect = *cells[i];
        const Vec2 pivot = rect.pivot;
        rect.Place({0.5f, 0}, pivot, {left + pivot.x * cellSize.x, top + pivot.y * cellSize.y}, cellSize);
    }
}

}  // namespace engine
