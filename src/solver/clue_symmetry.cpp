// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/clue_symmetry.hpp"

#include <algorithm>
#include <functional>

namespace {

// Finds the flips and turns under which a puzzle's clues repeat themselves. The grid is first cut
// to its clued area, then each candidate transform is tested on the clues of the area's rows and
// columns, and those that pass are written out as a table from cell to cell. Transforms work on
// spots counted from the area's corner, while lines and cells are numbered over the whole grid, so
// top and left are added back at each crossing.
struct Area {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The grid without the rows and columns at its edges that have no clues.
Area clued_area(const SolverProblem& problem) {
    auto empty = [&problem](int line) { return problem.clues(line).empty(); };
    Area area;
    int bottom = problem.height();
    int right = problem.width();
    while (area.top < bottom && empty(area.top)) {
        ++area.top;
    }
    // Without any row clues top has already reached the bottom, and this bound keeps the height at
    // 0 rather than negative.
    while (bottom > area.top && empty(bottom - 1)) {
        --bottom;
    }
    // Columns are numbered after the rows, so column x is line height + x.
    const int columns = problem.height();
    while (area.left < right && empty(columns + area.left)) {
        ++area.left;
    }
    while (right > area.left && empty(columns + right - 1)) {
        --right;
    }
    area.width = right - area.left;
    area.height = bottom - area.top;
    return area;
}

struct Spot {
    int x = 0;
    int y = 0;
};

using Transform = std::function<Spot(Spot)>;

std::vector<Transform> transforms(const Area& area) {
    const int w = area.width;
    const int h = area.height;
    std::vector<Transform> all = {
        [w](Spot s) {
            return Spot{w - 1 - s.x, s.y};
        },
        [h](Spot s) {
            return Spot{s.x, h - 1 - s.y};
        },
        [w, h](Spot s) {
            return Spot{w - 1 - s.x, h - 1 - s.y};
        },
    };
    // These four swap x and y, which only fits a square area: in one 3 wide and 2 high, (2, 0)
    // would land on (0, 2), below the last row.
    if (w == h) {
        all.push_back([](Spot s) { return Spot{s.y, s.x}; });
        all.push_back([w](Spot s) { return Spot{w - 1 - s.y, w - 1 - s.x}; });
        all.push_back([w](Spot s) { return Spot{w - 1 - s.y, s.x}; });
        all.push_back([w](Spot s) { return Spot{s.y, w - 1 - s.x}; });
    }
    return all;
}

bool same_clues(std::span<const LineClue> a, std::span<const LineClue> b, bool reversed) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const LineClue& other = reversed ? b[b.size() - 1 - i] : b[i];
        if (a[i].length != other.length || a[i].color != other.color) {
            return false;
        }
    }
    return true;
}

// Whether every line of the area, read along the images of its first two cells, has the
// clues of the line those images lie on.
bool maps_clues(const SolverProblem& problem, const Area& area, const Transform& transform) {
    // Neighbouring cells stay neighbours, so the two images share a row or a column, and their
    // order gives the reading direction. In a left-right flip of width 5, (0, y) and (1, y) land
    // at x = 4 and 3, so the clues are compared back to front.
    auto line_through = [&](Spot a, Spot b, bool& reversed) {
        if (a.y == b.y) {
            reversed = b.x < a.x;
            return area.top + a.y;
        }
        reversed = b.y < a.y;
        return problem.height() + area.left + a.x;
    };
    auto check = [&](int line, Spot first, Spot second) {
        bool reversed = false;
        const int image = line_through(transform(first), transform(second), reversed);
        return same_clues(problem.clues(line), problem.clues(image), reversed);
    };
    for (int y = 0; y < area.height; ++y) {
        if (!check(area.top + y, {0, y}, {1, y})) {
            return false;
        }
    }
    for (int x = 0; x < area.width; ++x) {
        if (!check(problem.height() + area.left + x, {x, 0}, {x, 1})) {
            return false;
        }
    }
    return true;
}

} // namespace

std::vector<std::vector<int>> clue_symmetries(const SolverProblem& problem) {
    const Area area = clued_area(problem);
    std::vector<std::vector<int>> found;
    // A line of one cell has no direction to read it in.
    if (area.width < 2 || area.height < 2) {
        return found;
    }
    for (const Transform& transform : transforms(area)) {
        if (!maps_clues(problem, area, transform)) {
            continue;
        }
        std::vector<int> image(static_cast<std::size_t>(problem.cell_count()));
        for (int cell = 0; cell < problem.cell_count(); ++cell) {
            // Cells outside the area keep this identity entry, since the loop below only
            // overwrites those inside.
            image[cell] = cell;
        }
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                const Spot to = transform({x, y});
                image[(area.top + y) * problem.width() + area.left + x] =
                    (area.top + to.y) * problem.width() + area.left + to.x;
            }
        }
        found.push_back(std::move(image));
    }
    return found;
}
