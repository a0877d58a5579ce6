// SPDX-License-Identifier: GPL-3.0-or-later
// A puzzle's whole life as a user meets it: drawn in the editor, saved, then played from the
// file until it is solved.
#include "harness.hpp"
#include "model/puzzle.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const Color black{0, 0, 0};

struct Cell2 {
    int column;
    int row;
};

// An L: row 2 from column 2 to 6, then column 6 down to row 6.
const Cell2 stroke[] = {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {6, 6}};

class PuzzleLife : public ::testing::Test {
protected:
    ViewManager& manager() { return harness.game().view_manager(); }

    static Point cell_centre(const PuzzlePanel& panel, int column, int row) {
        return panel.cell_centre(column, row);
    }

    Harness harness;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST_F(PuzzleLife, DrawSaveAndSolve) {
    // "Create" opens the editor on a new puzzle; the side bar slides in.
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->is_editing());
    harness.step(30);
    harness.keep_screenshot("1_editor_new");
    Puzzle& drawn = editor->puzzle();
    const PuzzlePanel& panel = editor->puzzle_panel();

    // One mouse stroke draws the L; the clues follow the drawing.
    const Point start = cell_centre(panel, stroke[0].column, stroke[0].row);
    harness.push_motion(start.x, start.y);
    harness.step();
    harness.push_mouse_button(start.x, start.y, true);
    harness.step();
    for (const Cell2& cell : stroke) {
        const Point at = cell_centre(panel, cell.column, cell.row);
        harness.push_motion(at.x, at.y);
        harness.step();
    }
    const Point end = cell_centre(panel, 6, 6);
    harness.push_mouse_button(end.x, end.y, false);
    harness.step(10);
    harness.keep_screenshot("2_editor_drawn");
    EXPECT_EQ(drawn.row_clues.at(2).size(), 1u);
    EXPECT_EQ(drawn.row_clues.at(2).at(0).length, 5);
    EXPECT_EQ(drawn.column_clues.at(6).at(0).length, 5);
    EXPECT_EQ(drawn.column_clues.at(2).at(0).length, 1);
    const Point corner = cell_centre(panel, 6, 2);
    EXPECT_EQ(harness.pixel(corner.x, corner.y), black);

    // Ctrl+Z takes the whole stroke back; Ctrl+Y brings it again.
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step(10);
    harness.keep_screenshot("3_editor_undone");
    EXPECT_EQ(drawn.row_clues.at(2).at(0).length, 0);
    EXPECT_NE(harness.pixel(corner.x, corner.y), black);
    for (const Cell& cell : drawn.grid.cells()) {
        EXPECT_FALSE(cell.is_filled());
    }
    harness.ctrl_tap(SDL_SCANCODE_Y);
    harness.step(10);
    EXPECT_EQ(drawn.row_clues.at(2).at(0).length, 5);
    EXPECT_EQ(harness.pixel(corner.x, corner.y), black);

    // Saved under a name chosen in the file view, then closed through the editing menu.
    const fs::path folder = Harness::make_temporary_folder("tavlo-e2e-puzzles");
    const std::string file = (folder / "shape.non").string();
    manager().set_action(ViewManager::SAVE_PUZZLE, file);
    harness.step();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(editor->is_modified());
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Quit Puzzle");
    harness.step(2);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    EXPECT_EQ(manager().views().size(), 1u);

    // "Play", and the file view's choice of the file.
    harness.click_menu("Play");
    manager().set_action(ViewManager::OPEN_PUZZLE, file);
    harness.step(30);
    PuzzleView* player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->is_editing());
    EXPECT_EQ(manager().puzzle_mode(), ViewManager::PLAYING);
    harness.keep_screenshot("4_player_new");

    // The first arrow shows the cursor at the top left; Space fills the cell under it.
    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_DOWN);
    harness.tap(SDL_SCANCODE_RIGHT);
    harness.tap(SDL_SCANCODE_RIGHT);
    bool victory_requested = false;
    for (size_t i = 0; i < std::size(stroke); ++i) {
        if (i > 0) {
            harness.tap(stroke[i].row == stroke[i - 1].row ? SDL_SCANCODE_RIGHT
                                                           : SDL_SCANCODE_DOWN);
        }
        harness.push_key(SDL_SCANCODE_SPACE, true);
        harness.step();
        if (i == 5) {
            harness.keep_screenshot("5_player_playing");
        }
        harness.push_key(SDL_SCANCODE_SPACE, false);
        for (int frame = 0; frame < 3 && !victory_requested; ++frame) {
            harness.step();
            victory_requested = manager().pending_action() == ViewManager::SHOW_VICTORY ||
                                manager().puzzle_mode() == ViewManager::NO_PUZZLE;
        }
        EXPECT_EQ(victory_requested, i + 1 == std::size(stroke)) << "after cell " << i;
    }
    harness.keep_screenshot("6_player_solved");
    harness.step(30);
    harness.keep_screenshot("7_victory");

    // The progress under the per-user folder records the solve and the player's time.
    fs::path progress;
    for (const auto& entry : fs::recursive_directory_iterator(harness.user_root())) {
        if (entry.path().filename() == "shape.psv") {
            progress = entry.path();
        }
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.parent_path().filename(), "default");
    EXPECT_EQ(progress.parent_path().parent_path().filename(), "saves");
    const std::string saved = read_text(progress);
    EXPECT_NE(saved.find("completed yes"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("best_time \"00:00.0\""), std::string::npos) << saved;

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
