// SPDX-License-Identifier: GPL-3.0-or-later
// The player's place in a puzzle, through the real program: the zoom, the scroll and the
// cursor stay through the menu, help, the assists and dialogs, come back when the puzzle is
// opened again, and a completed puzzle always reaches its victory screen.
#include "harness.hpp"
#include "play/grid_point.hpp"
#include "solution_cells.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path puzzles = fs::path(TAVLO_SOURCE_DIR) / "data" / "puzzles";

// What the player sees of the grid: its zoom, where it lies and the cursor.
struct Place {
    int cell_size = 0;
    int grid_left = 0;
    int grid_top = 0;
    bool cursor_shown = false;
    GridPoint cursor;

    bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& place) {
    return out << "cell " << place.cell_size << " grid at " << place.grid_left << ", "
               << place.grid_top << " cursor " << place.cursor.x << ", " << place.cursor.y
               << (place.cursor_shown ? "" : " (hidden)");
}

Place place_of(const PuzzleView& view) {
    const PuzzlePanel& panel = const_cast<PuzzleView&>(view).puzzle_panel();
    return {panel.cell_size(), panel.grid_left(), panel.grid_top(),
            panel.controller().cursor_shown(), panel.controller().cursor()};
}

// Zooms in twice with the keyboard, drags the grid with the middle button and puts the
// cursor on a cell: a place far from the fitted one.
void move_away_from_the_fit(Harness& harness, PuzzleView& view) {
    harness.tap(SDL_SCANCODE_EQUALS);
    harness.tap(SDL_SCANCODE_EQUALS);
    harness.step(40);
    const Rect area = view.puzzle_area().rect();
    const Point from{area.x + area.width / 2, area.y + area.height / 2};
    harness.push_motion(from.x, from.y);
    harness.step();
    harness.push_mouse_button(from.x, from.y, true, SDL_BUTTON_MIDDLE);
    harness.step();
    harness.push_motion(from.x - 150, from.y - 120);
    harness.step();
    harness.push_mouse_button(from.x - 150, from.y - 120, false, SDL_BUTTON_MIDDLE);
    harness.step(2);
    harness.move_cursor_to(view.puzzle_panel(), 7, 9);
    harness.step(2);
}

void open_the_menu(Harness& harness) {
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(20);
}

TEST(PlayerView, ZoomScrollAndCursorSurviveTheMenuHelpAssistsAndDialogs) {
    Harness harness;
    PuzzleView* view = harness.play_puzzle(puzzles / "classic" / "rabbit.non");
    ASSERT_NE(view, nullptr);
    const Place fitted = place_of(*view);
    move_away_from_the_fit(harness, *view);
    const Place chosen = place_of(*view);
    ASSERT_GT(chosen.cell_size, fitted.cell_size);
    ASSERT_NE(chosen.grid_left, fitted.grid_left);
    ASSERT_NE(chosen.grid_top, fitted.grid_top);
    harness.keep_screenshot("player_view_chosen");
    const Rect area = view->puzzle_area().rect();
    const int unlike_white = harness.pixels_unlike(Color{255, 255, 255}, area);

    const struct {
        const char* pause;
        std::function<void()> take;
    } pauses[] = {
        {"menu",
         [&] {
             open_the_menu(harness);
             harness.tap(SDL_SCANCODE_ESCAPE);
         }},
        {"help",
         [&] {
             harness.tap(SDL_SCANCODE_F1);
             harness.step(5);
             harness.tap(SDL_SCANCODE_ESCAPE);
         }},
        {"assists",
         [&] {
             open_the_menu(harness);
             harness.click_menu("Assists...");
             harness.step(2);
             harness.click_menu("Auto-cross: Off");
             harness.step(2);
             harness.click_menu("Auto-cross: On");
             harness.step(2);
             harness.click_menu("Back");
             harness.step(2);
             harness.click_menu("Return");
         }},
        {"side bar hidden and shown again",
         [&] {
             harness.tap(SDL_SCANCODE_TAB);
             harness.step(30);
             harness.tap(SDL_SCANCODE_TAB);
             harness.step(30);
         }},
        {"dialog",
         [&] {
             // Editing an unsolved puzzle asks first; "No" goes back to the puzzle.
             open_the_menu(harness);
             harness.click_menu("Edit Puzzle");
             harness.step(3);
             harness.click_box_button("No");
         }},
    };
    for (const auto& pause : pauses) {
        pause.take();
        harness.step(5);
        ASSERT_EQ(harness.top<PuzzleView>(), view) << pause.pause;
        EXPECT_EQ(place_of(*view), chosen) << "after the " << pause.pause;
        EXPECT_EQ(harness.pixels_unlike(Color{255, 255, 255}, area), unlike_white)
            << "after the " << pause.pause;
    }
    harness.keep_screenshot("player_view_after_pauses");

    // F fits the puzzle again, as when it opened.
    harness.tap(SDL_SCANCODE_F);
    harness.step(2);
    EXPECT_EQ(place_of(*view).cell_size, fitted.cell_size);
    EXPECT_EQ(place_of(*view).grid_left, fitted.grid_left);
}

TEST(PlayerView, ABigPuzzleOpensAgainWhereThePlayerLeftItAndANewWindowSizeFitsIt) {
    const fs::path user = Harness::make_temporary_folder("tavlo-e2e-player-view");
    const fs::path file = puzzles / "large" / "locomotive.non";
    SavedView left;
    Place fitted;
    {
        Harness harness(user);
        PuzzleView* view = harness.play_puzzle(file);
        ASSERT_NE(view, nullptr);
        fitted = place_of(*view);
        move_away_from_the_fit(harness, *view);
        harness.tap(SDL_SCANCODE_SPACE);
        harness.step(2);
        left = view->current_view();
        open_the_menu(harness);
        harness.click_menu("Save Game");
        harness.step(2);
        open_the_menu(harness);
        harness.click_menu("Quit Puzzle");
        harness.step(3);
    }
    ASSERT_GT(left.cell_size, fitted.cell_size);
    ASSERT_TRUE(left.cursor_shown);

    Harness harness(user);
    PuzzleView* view = harness.play_puzzle(file);
    ASSERT_NE(view, nullptr);
    harness.keep_screenshot("player_view_reopened");
    const SavedView back = view->current_view();
    EXPECT_EQ(back.cell_size, left.cell_size);
    EXPECT_NEAR(back.centre_column, left.centre_column, 0.05);
    EXPECT_NEAR(back.centre_row, left.centre_row, 0.05);
    EXPECT_TRUE(back.cursor_shown);
    EXPECT_EQ(back.cursor_column, 7);
    EXPECT_EQ(back.cursor_row, 9);
    EXPECT_TRUE(view->puzzle().grid.at(7, 9).is_filled());

    // A new window size is a new start: the puzzle is fitted to it.
    harness.push_resize(1000, 700);
    harness.step(3);
    harness.keep_screenshot("player_view_resized");
    EXPECT_LT(view->current_view().cell_size, left.cell_size);
    std::error_code ignored;
    fs::remove_all(user, ignored);
}

TEST(PlayerView, VictoryShowsWhenEscapeOrF1LandsInTheCompletingFrame) {
    for (const SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_F1}) {
        Harness harness;
        PuzzleView* view = harness.play_puzzle(puzzles / "starter" / "heart.non");
        ASSERT_NE(view, nullptr);
        std::vector<Point> cells = solution_cells(view->puzzle());
        ASSERT_GT(cells.size(), 1u);
        const Point last = cells.back();
        cells.pop_back();
        harness.fill_with_keyboard(view->puzzle_panel(), cells);
        harness.move_cursor_to(view->puzzle_panel(), last.x, last.y);
        // The stroke on the last cell ends in the frame of the key.
        harness.push_key(SDL_SCANCODE_SPACE, true);
        harness.step();
        harness.push_key(SDL_SCANCODE_SPACE, false);
        harness.push_key(key, true);
        harness.push_key(key, false);
        harness.step_through_releases();
        harness.step(5);
        EXPECT_NE(harness.top<VictoryView>(), nullptr) << SDL_GetScancodeName(key);
        // Nothing of the key is left above or below it.
        EXPECT_EQ(harness.game().view_manager().views().size(), 3u) << SDL_GetScancodeName(key);
    }
}

} // namespace
