// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/shape_raster.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

using Cells = std::vector<GridPoint>;
using CellSet = std::set<std::pair<int, int>>;

// Checks the cells that lines, rectangles and ellipses produce between two corner points, and that
// the tool selects the matching shape. Lines and rectangles are compared as vectors, so order and
// repeats count. Most ellipse checks go through a set, which drops both and leaves just the
// question of which cells are covered.
CellSet as_set(const Cells& cells) {
    CellSet set;
    for (const GridPoint& cell : cells) {
        set.insert({cell.x, cell.y});
    }
    return set;
}

TEST(RasterTest, LinesEmitEveryCellInOrder) {
    struct Case {
        GridPoint start;
        GridPoint end;
        Cells expected;
    };
    // A line has one cell per step of its longer axis plus the start: (0, 0) to (4, 2) gives 5.
    // The shorter axis is rounded, with halves going towards the end point: at x = 1 the exact y
    // is 0.5 and becomes 1, while on the way from (2, 4) to (0, 0) the exact x of 1.5 at y = 3
    // becomes 1.
    const std::vector<Case> cases = {
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {{3, 3}, {3, 3}, {{3, 3}}},
        // Reversed direction and steep slope: steps go towards the end on both axes.
        {{2, 4}, {0, 0}, {{2, 4}, {1, 3}, {1, 2}, {0, 1}, {0, 0}}},
        {{1, -1}, {-2, -1}, {{1, -1}, {0, -1}, {-1, -1}, {-2, -1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rasterize_line(c.start, c.end), c.expected)
            << "from (" << c.start.x << ", " << c.start.y << ") to (" << c.end.x << ", " << c.end.y
            << ")";
    }
}

TEST(RasterTest, RectangleEmitsTopAndBottomThenSides) {
    // A single cell comes out four times: as top, bottom and both sides. Callers have to cope with
    // repeated cells.
    EXPECT_EQ(rasterize_rectangle({1, 1}, {1, 1}), (Cells{{1, 1}, {1, 1}, {1, 1}, {1, 1}}));
    // Walks from the first corner to the second, here with x going down from 2 to 0. Three columns
    // give 6 cells and two rows give 4, so the corners appear twice among the 10.
    EXPECT_EQ(
        rasterize_rectangle({2, 1}, {0, 2}),
        (Cells{{2, 1}, {2, 2}, {1, 1}, {1, 2}, {0, 1}, {0, 2}, {2, 1}, {0, 1}, {2, 2}, {0, 2}}));
}

TEST(RasterTest, EllipsesCoverTheInscribedOutline) {
    EXPECT_EQ(as_set(rasterize_ellipse({0, 0}, {4, 4})), (CellSet{{1, 0},
                                                                  {2, 0},
                                                                  {3, 0},
                                                                  {0, 1},
                                                                  {4, 1},
                                                                  {0, 2},
                                                                  {4, 2},
                                                                  {0, 3},
                                                                  {4, 3},
                                                                  {1, 4},
                                                                  {2, 4},
                                                                  {3, 4}}));
    // In a box 7 wide and 3 high the top and bottom rows run from x = 1 to 5, and the middle row
    // has just its two ends. The box corners stay free.
    EXPECT_EQ(as_set(rasterize_ellipse({0, 0}, {6, 2})), (CellSet{{1, 0},
                                                                  {2, 0},
                                                                  {3, 0},
                                                                  {4, 0},
                                                                  {5, 0},
                                                                  {0, 1},
                                                                  {6, 1},
                                                                  {1, 2},
                                                                  {2, 2},
                                                                  {3, 2},
                                                                  {4, 2},
                                                                  {5, 2}}));
    // The corners may be given in any order.
    EXPECT_EQ(as_set(rasterize_ellipse({6, 2}, {0, 0})), as_set(rasterize_ellipse({0, 0}, {6, 2})));
}

TEST(RasterTest, DegenerateEllipsesStayInTheirBox) {
    // A zero-width box is drawn by the tail runs alone, which stop one cell short of both
    // tips: that is how the published rasteriser behaves, and the editor keeps it.
    const CellSet vertical = as_set(rasterize_ellipse({2, 0}, {2, 5}));
    EXPECT_EQ(vertical, (CellSet{{2, 1}, {2, 2}, {2, 3}, {2, 4}}));
    EXPECT_EQ(as_set(rasterize_ellipse({1, 1}, {1, 1})), (CellSet{{1, 1}}));
    // Unlike the zero-width box, a flat one reaches both of its ends.
    EXPECT_EQ(as_set(rasterize_ellipse({0, 3}, {4, 3})),
              (CellSet{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}));
}

// Squared sides are already 400 million and 900 million here, so a product of the two, 3.6e17, is
// far beyond 32 bits.
TEST(RasterTest, HugeEllipseDoesNotOverflow) {
    // The pointer of a shape stroke is not clamped, so the far corner may be thousands of cells
    // off.
    const Cells cells = rasterize_ellipse({0, 0}, {20000, 30000});
    // Without this an empty result would pass the loop below unnoticed.
    ASSERT_FALSE(cells.empty());
    for (const GridPoint& cell : cells) {
        ASSERT_GE(cell.x, 0);
        ASSERT_LE(cell.x, 20000);
        ASSERT_GE(cell.y, 0);
        ASSERT_LE(cell.y, 30000);
    }
    // Staying inside the box does not prove the shape is right, so the middle of the top edge
    // (20000 / 2) and of the left edge (30000 / 2) must be covered as well.
    EXPECT_TRUE(as_set(cells).count({10000, 0}));
    EXPECT_TRUE(as_set(cells).count({0, 15000}));
}

TEST(RasterTest, ShapeDispatchesOnTool) {
    EXPECT_EQ(rasterize_shape(TOOL_LINE, {0, 0}, {4, 2}), rasterize_line({0, 0}, {4, 2}));
    EXPECT_EQ(rasterize_shape(TOOL_RECTANGLE, {0, 0}, {4, 2}), rasterize_rectangle({0, 0}, {4, 2}));
    EXPECT_EQ(rasterize_shape(TOOL_ELLIPSE, {0, 0}, {4, 2}), rasterize_ellipse({0, 0}, {4, 2}));
    // The same corners give cells for the shape tools above, so an empty result here comes from
    // the tool and not from the box.
    for (DrawingTool tool : {TOOL_PENCIL, TOOL_FLOOD_FILL}) {
        EXPECT_TRUE(rasterize_shape(tool, {0, 0}, {4, 2}).empty()) << tool;
    }
}

} // namespace
