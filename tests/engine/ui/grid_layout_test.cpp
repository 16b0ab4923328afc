// The grid layout: rows of cells from the top edge, each row centred, in child order; hidden
// children and children without a rect take no cell; a grid lays out again when shown and at
// the end of a frame.
#include "engine/ui/grid_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Rect;

class GridLayoutTest : public ui_test::UiFixture {
protected:
    // A 600 x 400 grid at (75, 100) with cells of 100 x 80, 20 apart, three to a row.
    GameObject& MakeGrid() {
        auto& grid = Child(canvas, "Grid", {75, 100, 600, 400});
        auto& layout = grid.AddComponent<engine::GridLayout>();
        layout.cellSize = {100, 80};
        layout.spacing = {20, 20};
        layout.columns = 3;
        return grid;
    }
    static GameObject& Cell(GameObject& grid, const std::string& name) {
        return Child(grid, name, {0, 0, 10, 10});
    }
    static Rect RectOf(const GameObject& o) { return o.GetComponent<engine::RectTransform>()->WorldRect(); }

    GameObject& canvas = MakeCanvas("Canvas");
};

TEST_F(GridLayoutTest, FillsRowsLeftToRightAndCentresEachRowTheShortLastOneToo) {
    auto& grid = MakeGrid();
    std::vector<GameObject*> cells;
    for (const char* name : {"c0", "c1", "c2", "c3", "c4"}) cells.push_back(&Cell(grid, name));
    Frames();
    // A full row is 3 x 100 + 2 x 20 = 340 wide, centred in 600: from 75 + 130.
    const Rect expected[] = {{205, 100, 100, 80},
                             {325, 100, 100, 80},
                             {445, 100, 100, 80},
                             {265, 200, 100, 80},
                             {385, 200, 100, 80}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RectOf(*cells[i]), expected[i]);
    }
}

TEST_F(GridLayoutTest, HiddenChildrenAndChildrenWithoutARectTakeNoCell) {
    auto& grid = MakeGrid();
    auto& hidden = Cell(grid, "hidden");
    hidden.SetActive(false);
    grid.CreateChild("plain");
    auto& only = Cell(grid, "only");
    Frames();
    EXPECT_EQ(RectOf(only), (Rect{325, 100, 100, 80})) << "alone in its row, in the middle";
    EXPECT_EQ(RectOf(hidden), (Rect{75, 100, 10, 10})) << "left where it was";
}

TEST_F(GridLayoutTest, LaysOutAgainWhenShownAndWhenChildrenCome) {
    auto& grid = MakeGrid();
    auto& first = Cell(grid, "first");
    grid.SetActive(false);
    first.GetComponent<engine::RectTransform>()->Place({0, 0}, {0, 0}, {0, 0}, {10, 10});
    grid.SetActive(true);
    EXPECT_EQ(RectOf(first), (Rect{325, 100, 100, 80})) << "at once when shown";

    auto& second = Cell(grid, "second");
    Frames();
    EXPECT_EQ(RectOf(first), (Rect{265, 100, 100, 80}));
    EXPECT_EQ(RectOf(second), (Rect{385, 100, 100, 80}));
}

TEST_F(GridLayoutTest, ACellKeepsItsPivotSoItStillScalesAboutIt) {
    auto& grid = MakeGrid();
    auto& cell = Cell(grid, "cell");
    cell.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    cell.transform().SetLocalScale({2, 2, 1});
    Frames();
    EXPECT_EQ(RectOf(cell), (Rect{275, 60, 200, 160}));
}

}  // namespace
