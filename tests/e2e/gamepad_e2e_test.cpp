// SPDX-License-Identifier: GPL-3.0-or-later
// The game played with a gamepad alone, through SDL's virtual joystick: the pad is found when
// it is plugged in, the D-pad moves the cursor and A fills until the puzzle is solved, Start
// opens the menu and the pad drives it, and the game goes on when the pad goes away.
#include "harness.hpp"
#include "solution_cells.hpp"
#include "ui/button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/option_dialog.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/data_edit_view.hpp"
#include "views/file_view.hpp"
#include "views/help_panel.hpp"
#include "views/help_view.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/victory_view.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The window of a headless run never has the keyboard focus, without which SDL holds back
// the events of the pads; set before the program starts SDL.
struct PadEventsWithoutFocus {
    PadEventsWithoutFocus() { setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1); }
};

class GamepadPlay : public ::testing::Test {
protected:
    GamepadPlay() : folder(Harness::make_temporary_folder("tavlo-e2e-pad")) {
        std::ofstream(folder / "plus.non")
            << "title \"Plus\"\nwidth 3\nheight 3\n\nrows\n1\n3\n1\n\ncolumns\n1\n3\n1\n";
    }
    ~GamepadPlay() override {
        unplug();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A pad of the standard layout, as SDL's virtual joystick driver describes one: its
    // buttons and axes in the game controller API's own order.
    void plug_in() {
        const int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        device_index = index;
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        harness.step(2);
    }

    void unplug() {
        if (joystick) {
            SDL_JoystickClose(joystick);
            joystick = nullptr;
            SDL_JoystickDetachVirtual(device_index);
            harness.step(2);
        }
    }

    void hold(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        harness.step();
    }

    void press(SDL_GameControllerButton button) {
        hold(button, true);
        hold(button, false);
    }

    void move_cursor_to(PuzzlePanel& panel, int column, int row) {
        for (int i = 0; i < 100; ++i) {
            const GridPoint at = panel.controller().cursor();
            if (panel.controller().cursor_shown() && at.x == column && at.y == row) {
                return;
            }
            if (!panel.controller().cursor_shown() || at.y < row) {
                press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
            } else if (at.y > row) {
                press(SDL_CONTROLLER_BUTTON_DPAD_UP);
            } else if (at.x < column) {
                press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
            } else {
                press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            }
        }
        FAIL() << "the cursor did not reach " << column << ", " << row;
    }

    fs::path folder;
    PadEventsWithoutFocus background_events;
    Harness harness;
    SDL_Joystick* joystick = nullptr;
    int device_index = -1;
};

TEST_F(GamepadPlay, APuzzleIsSolvedToVictoryWithThePadAlone) {
    PuzzleView* player = harness.play_puzzle(folder / "plus.non");
    ASSERT_NE(player, nullptr);
    plug_in();
    PuzzlePanel& panel = player->puzzle_panel();
    // B marks a cell empty, which the solution then paints over with A.
    move_cursor_to(panel, 0, 0);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_NE(harness.top<PuzzleView>(), nullptr) << "B is no Escape on the puzzle screen";
    for (const Point& cell : solution_cells(player->puzzle())) {
        move_cursor_to(panel, cell.x, cell.y);
        press(SDL_CONTROLLER_BUTTON_A);
    }
    harness.step(3);
    harness.keep_screenshot("gamepad_victory");
    VictoryView* victory = harness.top<VictoryView>();
    ASSERT_NE(victory, nullptr);
    // The victory screen's buttons follow the D-pad with a visible focus; B leaves it.
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_TRUE(victory->back().has_focus());
    harness.keep_screenshot("gamepad_victory_focus");
    press(SDL_CONTROLLER_BUTTON_B);
    harness.step(30);
    EXPECT_EQ(harness.top<VictoryView>(), nullptr);
}

TEST_F(GamepadPlay, HoldingAWhileMovingPaintsALine) {
    PuzzleView* player = harness.play_puzzle(folder / "plus.non");
    ASSERT_NE(player, nullptr);
    plug_in();
    PuzzlePanel& panel = player->puzzle_panel();
    move_cursor_to(panel, 0, 1);
    hold(SDL_CONTROLLER_BUTTON_A, true);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    hold(SDL_CONTROLLER_BUTTON_A, false);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const PuzzleGrid& grid = player->puzzle().grid;
    for (int column = 0; column < 3; ++column) {
        EXPECT_TRUE(grid.at(column, 1).is_filled()) << column;
    }
    // Held B crosses the same way, and its line stops where B is let go.
    EXPECT_EQ(panel.controller().cursor().y, 2);
    hold(SDL_CONTROLLER_BUTTON_B, true);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    hold(SDL_CONTROLLER_BUTTON_B, false);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(grid.at(2, 2).is_blank());
    EXPECT_TRUE(grid.at(1, 2).is_blank());
    EXPECT_TRUE(grid.at(0, 2).is_unknown());
}

TEST_F(GamepadPlay, StartOpensTheMenuWhichThePadDrives) {
    PuzzleView* player = harness.play_puzzle(folder / "plus.non");
    ASSERT_NE(player, nullptr);
    plug_in();
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    harness.keep_screenshot("gamepad_menu");
    // B goes back to the game, Start opens the menu again.
    press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_EQ(harness.top<PuzzleView>(), player);
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    // The focus starts on "Return": down to "Help", the sixth button, where A chooses it; the
    // help follows the D-pad, shows the pad's buttons, and B closes it again.
    for (int i = 0; i < 5; ++i) {
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    harness.keep_screenshot("gamepad_menu_focus");
    press(SDL_CONTROLLER_BUTTON_A);
    harness.step(5);
    HelpView* help = harness.top<HelpView>();
    ASSERT_NE(help, nullptr);
    const std::vector<std::string> texts = help->page().texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Gamepad"), texts.end());
    const int top = help->page().y;
    for (int i = 0; i < 8; ++i) {
        press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }
    harness.step(20);
    EXPECT_LT(help->page().y, top) << "the D-pad scrolls the page";
    harness.keep_screenshot("gamepad_help");
    press(SDL_CONTROLLER_BUTTON_B);
    harness.step(5);
    EXPECT_EQ(harness.top<HelpView>(), nullptr);
}

TEST_F(GamepadPlay, UnpluggingThePadLetsGoOfItsButtonsAndTheGameGoesOn) {
    PuzzleView* player = harness.play_puzzle(folder / "plus.non");
    ASSERT_NE(player, nullptr);
    plug_in();
    PuzzlePanel& panel = player->puzzle_panel();
    move_cursor_to(panel, 1, 1);
    hold(SDL_CONTROLLER_BUTTON_A, true);
    unplug();
    EXPECT_FALSE(harness.game().input_handler().key_down(KEY_PAD_A));
    // Plugged in again, the pad is found again.
    plug_in();
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(panel.controller().cursor().x, 2);
}

} // namespace

namespace {

// The main menu and the browser are driven with the D-pad and A, up to a puzzle; B on the
// main menu does not quit the game.
TEST_F(GamepadPlay, TheMainMenuAndTheBrowserLeadToAPuzzle) {
    plug_in();
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    EXPECT_TRUE(harness.step());
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(harness.step()) << "B on the main menu quit the game";
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    // The focus starts on "Play": down to "Create" and up again, and A opens the browser.
    harness.step(40);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    press(SDL_CONTROLLER_BUTTON_A);
    harness.step(5);
    FileView* browser = harness.top<FileView>();
    ASSERT_NE(browser, nullptr);
    browser->navigate_to(folder.string());
    harness.step(10);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    harness.keep_screenshot("gamepad_browser");
    EXPECT_EQ(browser->list().selected_name(), "plus.non");
    press(SDL_CONTROLLER_BUTTON_A);
    harness.step_while_loading();
    EXPECT_NE(harness.top<PuzzleView>(), nullptr);
}

} // namespace

namespace {

// A form's fields keep the arrow keys for the caret; the pad's D-pad goes from field to
// field with the focus ringed, and B closes the form.
TEST_F(GamepadPlay, TheDpadStepsThroughTheFieldsOfAForm) {
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    harness.step(60);
    const SideBar& side = editor->info_panel();
    harness.click(side.x + 20, side.preview_panel().y - 20);
    harness.step(2);
    DataEditView* form = harness.top<DataEditView>();
    ASSERT_NE(form, nullptr);
    plug_in();
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const TextBox& author = form->form().field("author");
    EXPECT_TRUE(author.has_focus());
    harness.step(2);
    harness.keep_screenshot("gamepad_form_focus");
    // The ring around the focused field, in the text's colour, stays while the caret blinks.
    EXPECT_GT(harness.pixels_unlike(Color{255, 255, 255},
                                    {author.x + 2, author.y + 2, author.width - 4, 1}),
              author.width / 4);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(harness.top<DataEditView>(), nullptr);
}

} // namespace
