// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_grid_overview.hpp"

#include "model/puzzle.hpp"
#include "platform/renderer.hpp"
#include "platform/texture.hpp"
#include "ui/grid_thumbnail.hpp"
#include "ui/puzzle_panel_colors.hpp"
#include "ui/puzzle_renderer.hpp"
#include "ui/visible_lines.hpp"

#include <algorithm>
#include <utility>

PuzzleGridOverview::PuzzleGridOverview(const Puzzle* puzzle, const PuzzleGridLayout* layout,
                                       PuzzleRenderer* painter)
    : puzzle_(puzzle), layout_(layout), painter_(painter) {}

// True means grid_overview_ can be copied from. A limit of zero or less counts as no limit. A
// texture that could not be created stays null, so the next call tries again.
bool PuzzleGridOverview::update_grid_overview(Renderer& renderer) {
    const int columns = puzzle_->width();
    const int rows = puzzle_->height();
    const int limit = renderer.max_texture_size();
    if (columns <= 0 || rows <= 0 || (limit > 0 && std::max(columns, rows) > limit)) {
        return false;
    }
    if (grid_overview_current(renderer)) {
        return true;
    }
    make_overview_picture();
    grid_overview_ = renderer.create_texture(*overview_picture_);
    // The pixels are dropped whether or not the texture was made, so a later attempt has to make
    // the picture anew.
    overview_picture_.reset();
    overview_renderer_ = &renderer;
    overview_revision_ = puzzle_->grid.revision();
    return grid_overview_ != nullptr;
}

// Making the picture and handing it to the renderer take about as long each: a frame apiece.
bool PuzzleGridOverview::prepare(Renderer& renderer) {
    // A grid too large for a texture counts as done, since there is nothing to prepare and
    // draw_stand_in will draw the cells instead.
    const int limit = renderer.max_texture_size();
    if ((limit > 0 && std::max(puzzle_->width(), puzzle_->height()) > limit) ||
        grid_overview_current(renderer)) {
        return true;
    }
    if (!overview_picture_current()) {
        make_overview_picture();
        return false;
    }
    // The result is ignored: a failed texture also ends the preparing, and drawing tries again by
    // itself.
    update_grid_overview(renderer);
    return true;
}

// The revision is stored unchecked. overview_picture_current compares it later, and
// make_overview_picture replaces a picture that is out of date.
void PuzzleGridOverview::take_picture(GridOverviewPicture prepared) {
    overview_picture_ = std::move(prepared.picture);
    overview_picture_revision_ = prepared.revision;
}

// A texture made by another renderer does not count. The size must match as well, because
// draw_stand_in uses cell indices as pixel positions in the texture.
bool PuzzleGridOverview::grid_overview_current(const Renderer& renderer) const {
    return grid_overview_ && overview_renderer_ == &renderer &&
           overview_revision_ == puzzle_->grid.revision() &&
           grid_overview_->width() == puzzle_->width() &&
           grid_overview_->height() == puzzle_->height();
}

bool PuzzleGridOverview::overview_picture_current() const {
    return overview_picture_ && overview_picture_revision_ == puzzle_->grid.revision();
}

void PuzzleGridOverview::make_overview_picture() {
    if (!overview_picture_current()) {
        overview_picture_ = grid_picture(puzzle_->grid, puzzle_->width(), puzzle_->height(),
                                         puzzle_panel_colors::background_mixed);
        overview_picture_revision_ = puzzle_->grid.revision();
    }
}

void PuzzleGridOverview::draw_stand_in(Renderer& renderer, Rect area, bool marking_mistakes) {
    const PuzzleGridLayout& grid = *layout_;
    const IndexRange visible_columns =
        visible_lines(grid.left, pitch(), 1, area.x, area.x + area.width, puzzle_->width() - 1);
    const IndexRange visible_rows =
        visible_lines(grid.top, pitch(), 1, area.y, area.y + area.height, puzzle_->height() - 1);
    // With no cell in view the overview is not even made; the lines below are still drawn.
    if (visible_columns.first <= visible_columns.last && visible_rows.first <= visible_rows.last) {
        if (update_grid_overview(renderer)) {
            const int column_count = visible_columns.last - visible_columns.first + 1;
            const int row_count = visible_rows.last - visible_rows.first + 1;
            // The source counts cells and the target window pixels. At pitch 33, columns 3 to 7
            // are 5 source pixels from x 3, stretched to 165 pixels from left + 99. Each pixel
            // thus covers a cell with its left and top line, which is why the grid lines must be
            // drawn afterwards.
            renderer.copy(*grid_overview_,
                          {visible_columns.first, visible_rows.first, column_count, row_count},
                          {grid.left + visible_columns.first * pitch(),
                           grid.top + visible_rows.first * pitch(), column_count * pitch(),
                           row_count * pitch()});
        } else {
            // Only here do marked mistakes show; the overview's picture is made without them.
            painter_->draw_cells(renderer, grid.origin(), area, marking_mistakes);
        }
    }
    painter_->draw_grid_lines(renderer, grid.origin(), area);
}
