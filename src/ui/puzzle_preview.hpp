// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/geometry.hpp"
#include "ui/grid_thumbnail.hpp"
#include "ui/ui_panel.hpp"

#include <cstdint>
#include <vector>

struct Puzzle;

// A thumbnail of a puzzle's current cells: every filled cell as a square of its colour on
// white, with square cells scaled to fit the panel and the picture centred. The picture is
// kept in a texture and made again only when the cells change, so a large puzzle being
// played or solved costs one copy per frame.
class PuzzlePreview : public UIPanel {
public:
    using UIPanel::draw;
    using UIPanel::update;

    PuzzlePreview() = default;

    void update(uint32_t elapsed_ms, InputHandler& input, Rect clip) override;
    void draw(Renderer& renderer, Rect clip) override;

    // Not owned; null draws nothing. The owner keeps the puzzle alive.
    Puzzle* puzzle = nullptr;
    // (column, row) of cells framed in the mark colour over the picture.
    std::vector<Point> marked_cells;

private:
    void draw_marks(Renderer& renderer) const;

    GridThumbnail thumbnail;
    const Puzzle* shown_puzzle = nullptr;
    uint64_t shown_revision = 0;
};
