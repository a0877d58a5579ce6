// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/puzzle_loading_view.hpp"

#include "files/error_messages.hpp"
#include "formats/file_names.hpp"
#include "platform/input_handler.hpp"
#include "platform/renderer.hpp"
#include "save/save_manager.hpp"
#include "text/translate.hpp"
#include "ui/progress_box.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "views/puzzle_view.hpp"
#include "views/theme.hpp"
#include "views/view_fonts.hpp"
#include "views/view_manager.hpp"

#include <chrono>
#include <exception>
#include <filesystem>
#include <utility>

bool PuzzleLoadingView::reads_in_background(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return !error && size > largest_file_read_at_once;
}

PuzzleLoadingView::PuzzleLoadingView(ViewManager* manager, const std::string& path)
    : View(manager), file(path) {
    const Paths& paths = *manager->paths();
    font = load_view_font(*manager, FontFace::regular, theme::small_point_size);
    // The task owns copies of everything it reads with, so it may outlive this view.
    // The grid's likeness and the cells' animations are made here too: on a large puzzle
    // they take a good part of a frame each.
    reading = std::make_unique<ReadingJob>(
        [path, paths_copy = paths](ReadingJob::Control&) {
            OpenedPuzzle opened = open_puzzle_file(path, SaveManager(&paths_copy));
            opened.overview = make_grid_overview_picture(opened.puzzle.grid);
            opened.cell_animations = CellAnimations::starting(opened.puzzle.grid);
            return opened;
        },
        ReadingJob::OnDestroy::LEAVE);
}

bool PuzzleLoadingView::reading_finished() const {
    return reading && reading->done();
}

void PuzzleLoadingView::build_puzzle_view() {
    try {
        puzzle_view = std::make_shared<PuzzleView>(manager, reading->take_result());
    } catch (const std::exception& error) {
        failure = load_error_message(file, error);
    }
}

void PuzzleLoadingView::update(uint32_t elapsed_ms, InputHandler& input) {
    shown_ms += elapsed_ms;
    if (input.key_pressed(KEY_ESCAPE)) {
        manager->set_action(ViewManager::CLOSE_VIEW);
        return;
    }
    switch (stage) {
    case Stage::READING:
        if (reading_finished()) {
            build_puzzle_view();
            stage = Stage::LAYING_OUT;
        }
        break;
    case Stage::LAYING_OUT:
        // The fit to the window measures the clues at every zoom level; the puzzle screen
        // keeps what it measured, so the resize when it is shown costs next to nothing.
        if (puzzle_view) {
            puzzle_view->resize(width, height);
        }
        stage = Stage::RECORDING_FIRST_STEP;
        break;
    case Stage::RECORDING_FIRST_STEP:
        // The first undo step, a copy of every cell, is taken here rather than in the puzzle
        // screen's first frame, which has the most to draw.
        if (puzzle_view) {
            puzzle_view->puzzle_panel().controller().advance(0);
        }
        stage = Stage::PREPARING;
        break;
    case Stage::PREPARING:
        if (!puzzle_view || drawing_prepared || !drawn_since_update) {
            stage = Stage::DONE;
            manager->set_action(ViewManager::SHOW_LOADED_PUZZLE);
        }
        break;
    case Stage::DONE:
        break;
    }
    drawn_since_update = false;
}

void PuzzleLoadingView::rescale(int new_width, int new_height) {
    rescale_view_font(*manager, *font, theme::small_point_size);
    resize(new_width, new_height);
    // A puzzle view built and waiting to take this view's place is not on the stack yet.
    if (puzzle_view) {
        puzzle_view->rescale(new_width, new_height);
    }
}

void PuzzleLoadingView::draw(Renderer& renderer) {
    drawn_since_update = true;
    if (stage == Stage::PREPARING && puzzle_view && !drawing_prepared) {
        drawing_prepared = puzzle_view->puzzle_panel().prepare_drawing(
            renderer, puzzle_view->puzzle_area().rect());
    }
    if (shown_ms < box_delay_ms || !font) {
        return;
    }
    draw_progress_box(renderer, *font, {0, 0, width, height},
                      fill_in(tr("Opening \"{0}\"..."), {file_name_of(file)}), tr("Escape cancels"),
                      std::nullopt, shown_ms);
}
