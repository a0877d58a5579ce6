// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the window to a display of another scale while the program runs: fonts, controls
// and scroll bars take the new size at once, and nothing the player did is lost.
#include "harness.hpp"
#include "scoped_variable.hpp"
#include "ui/button.hpp"
#include "ui/chevron_button.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/menu.hpp"
#include "ui/option_dialog.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/scrolling_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/analyze_view.hpp"
#include "views/colors_view.hpp"
#include "views/data_edit_view.hpp"
#include "views/file_view.hpp"
#include "views/help_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Each test runs a real program in a Harness, records sizes and state at one scale, moves the
// window to another and compares. A move sets TAVLO_SCALE and then pushes the window event, so the
// running program lays itself out anew while its views stay open. Tests check that the top view is
// still the same object before they read its new sizes. Where a fresh start is the yardstick,
// restart() replaces the whole program, and views fetched before it must not be used again.
class DisplayScaleChange : public ::testing::Test {
protected:
    // The desktop moves the window to a display whose scale TAVLO_SCALE stands for.
    void move_to_display_of_scale(const char* scale) {
        // The variable has to change before the event is handled, since it stands for the scale of
        // the display the window arrives on. The last argument makes setenv replace the value
        // already there.
        setenv("TAVLO_SCALE", scale, 1);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_DISPLAY_CHANGED;
        event.window.windowID = SDL_GetWindowID(harness().window());
        harness().push(event);
        // The event is only queued by push; these frames handle it and lay the views out, so
        // callers can read new sizes as soon as this returns.
        harness().step(2);
    }

    ViewManager& manager() { return harness().game().view_manager(); }

    void open_puzzle(const std::string& name) {
        manager().set_action(ViewManager::OPEN_PUZZLE,
                             std::string(TAVLO_BINARY_DIR) + "/puzzles/" + name);
        harness().step(60);
    }

    // A fresh start of the program, at the scale TAVLO_SCALE names.
    void restart() {
        // The old program is destroyed before the new one is built. Assigning the new Harness
        // straight away would have both alive at once, because the right side is built first.
        // Every view, panel or reference taken from the old program dangles after this line.
        program.reset();
        program = std::make_unique<Harness>();
    }

    Harness& harness() { return *program; }

    // Declared before the program so that it is set up first: the Harness below then starts at
    // scale 1. Members go in reverse order, so this one also outlives the program.
    ScopedVariable scale{"TAVLO_SCALE", "1"};
    std::unique_ptr<Harness> program = std::make_unique<Harness>();
};

// Width of the first child that is a Button, skipping other children such as the logo. A menu
// without buttons gives 0.
int menu_button_width(const MenuView& view) {
    for (const auto& control : view.menu().children()) {
        if (const auto* button = dynamic_cast<const Button*>(control.get())) {
            return button->width;
        }
    }
    return 0;
}

} // namespace

TEST_F(DisplayScaleChange, TheMenuIsLaidOutAsAtAStartOnTheNewDisplay) {
    harness().push_resize(1600, 1200);
    harness().step(60);
    MenuView* menu = harness().top<MenuView>();
    ASSERT_NE(menu, nullptr);
    // Rectangles are copied, not referenced, so they still hold the scale 1 layout after the menu
    // has been laid out again.
    const Rect logo = menu->menu().children()[1]->rect();
    const Rect page = menu->menu().rect();
    EXPECT_EQ(logo.height, 128);
    // At least the usual width; wider where a caption needs it.
    const int button_width = menu_button_width(*menu);
    EXPECT_GE(button_width, MenuView::button_width);
    harness().keep_screenshot("live_scale1_menu");

    move_to_display_of_scale("2");
    // The same pointer means the menu was resized in place and not replaced by a new view.
    ASSERT_EQ(harness().top<MenuView>(), menu);
    EXPECT_DOUBLE_EQ(manager().ui_scale().factor, 2.0);
    const Rect live_logo = menu->menu().children()[1]->rect();
    const Rect live_page = menu->menu().rect();
    const int live_button_width = menu_button_width(*menu);
    EXPECT_EQ(live_logo.height, 2 * logo.height);
    // Two pixels of slack, because a caption measured in a font of twice the size need not be
    // exactly twice as wide.
    EXPECT_NEAR(live_button_width, 2 * button_width, 2) << "the caption's width at twice the size";
    harness().keep_screenshot("live_scale2_menu");

    move_to_display_of_scale("1");
    // The way back has to be exact: a rounding error kept from the doubled layout would show here.
    EXPECT_EQ(menu->menu().children()[1]->rect(), logo);
    EXPECT_EQ(menu->menu().rect(), page);

    // No window event this time: the new program meets scale 2 when it starts. Its menu must match
    // the rectangles of the live change, which are copies and so survive the restart.
    setenv("TAVLO_SCALE", "2", 1);
    restart();
    harness().push_resize(1600, 1200);
    harness().step(60);
    MenuView* started = harness().top<MenuView>();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->menu().children()[1]->rect(), live_logo);
    EXPECT_EQ(started->menu().rect(), live_page);
    EXPECT_EQ(menu_button_width(*started), live_button_width);
}

TEST_F(DisplayScaleChange, TheOpenPuzzleKeepsItsCellsItsZoomAndItsSideBar) {
    harness().push_resize(1600, 1200);
    harness().step(2);
    open_puzzle("classic/rabbit.non");
    PuzzleView* view = harness().top<PuzzleView>();
    ASSERT_NE(view, nullptr);
    PuzzlePanel& panel = view->puzzle_panel();
    harness().move_cursor_to(panel, 3, 4);
    harness().tap(SDL_SCANCODE_SPACE);
    harness().step(2);
    // A copy of the whole puzzle, so the later comparison is with the grid as painted and not with
    // the live grid itself.
    const Puzzle before = view->puzzle();
    harness().tap(SDL_SCANCODE_EQUALS);
    harness().step(60);
    const int cell_size = panel.cell_size();
    const int toggle_width = view->hide_side_bar_button().width;
    // Works out the cell under the middle of the puzzle area anew on each call, so the same lambda
    // serves before and after the move.
    const auto centre_cell = [view, &panel] {
        const Rect area = view->puzzle_area().rect();
        return panel.cell_at({area.x + area.width / 2, area.y + area.height / 2});
    };
    const Point cell_in_middle = centre_cell();
    EXPECT_EQ(view->side_bar().width, 256);
    harness().keep_screenshot("live_scale1_puzzle");

    move_to_display_of_scale("2");
    ASSERT_EQ(harness().top<PuzzleView>(), view);
    EXPECT_EQ(view->puzzle().grid, before.grid);
    EXPECT_EQ(panel.cell_size(), 2 * cell_size);
    // Size and target are both doubled within the two frames of the move, so the new scale is not
    // reached through a gradual zoom.
    EXPECT_EQ(panel.target_cell_size(), 2 * cell_size);
    // The cell in the middle may differ by one each way, as the middle of the area can fall near a
    // cell's edge.
    EXPECT_LE(std::abs(centre_cell().x - cell_in_middle.x), 1);
    EXPECT_LE(std::abs(centre_cell().y - cell_in_middle.y), 1);
    EXPECT_EQ(view->side_bar().width, 512);
    EXPECT_EQ(view->info_panel().button(0)->width, 80);
    EXPECT_EQ(view->puzzle_area().bar_thickness(), 32);
    EXPECT_EQ(view->hide_side_bar_button().width, 2 * toggle_width);
    harness().keep_screenshot("live_scale2_puzzle");
    // Whether the bar is needed depends on how the zoomed grid fits the area, so its width is
    // checked only when it is shown.
    if (view->puzzle_area().vertical_bar_shown()) {
        EXPECT_EQ(view->puzzle_area().vertical_scrollbar().width, 32);
    }

    move_to_display_of_scale("1");
    EXPECT_EQ(panel.cell_size(), cell_size);
    EXPECT_EQ(view->side_bar().width, 256);
    EXPECT_EQ(view->puzzle_area().bar_thickness(), 16);
}

TEST_F(DisplayScaleChange, TheBrowserKeepsItsFolderAndTheTypedName) {
    harness().push_resize(800, 600);
    harness().step(2);
    manager().set_action(ViewManager::PLAY);
    harness().step(30);
    FileView* browser = harness().top<FileView>();
    ASSERT_NE(browser, nullptr);
    browser->navigate_to(std::string(TAVLO_BINARY_DIR) + "/puzzles/classic");
    harness().step(30);
    // A click just inside the box's corner gives it the focus; the typed text goes there.
    harness().click(browser->file_name_box().x + 4, browser->file_name_box().y + 4);
    harness().type_text("my rabbit");
    harness().step(2);
    const std::string folder = browser->current_directory();
    const int box_height = browser->file_name_box().height;
    ASSERT_TRUE(browser->scrolling_area().vertical_bar_shown());
    EXPECT_EQ(browser->scrolling_area().vertical_scrollbar().width, 16);
    harness().keep_screenshot("live_scale1_browser");

    move_to_display_of_scale("2");
    ASSERT_EQ(harness().top<FileView>(), browser);
    EXPECT_EQ(browser->current_directory(), folder);
    EXPECT_EQ(browser->file_name_box().text(), "my rabbit");
    EXPECT_GT(browser->file_name_box().height, box_height);
    ASSERT_TRUE(browser->scrolling_area().vertical_bar_shown());
    EXPECT_EQ(browser->scrolling_area().vertical_scrollbar().width, 32);
    harness().keep_screenshot("live_scale2_browser");
}

TEST_F(DisplayScaleChange, TheHelpPageKeepsHowFarItWasScrolled) {
    harness().push_resize(640, 480);
    harness().step(2);
    manager().set_action(ViewManager::SHOW_HELP);
    harness().step(30);
    HelpView* help = harness().top<HelpView>();
    ASSERT_NE(help, nullptr);
    const ScrollingPanel& area = help->page_area();
    ASSERT_TRUE(area.vertical_bar_shown());
    EXPECT_EQ(area.vertical_scrollbar().width, 16);
    // Halfway down the page.
    const Rect track = area.vertical_scrollbar().rect();
    harness().click(track.x + track.width / 2, track.y + track.height / 2);
    harness().step(5);
    // The part of the page above the visible area, as a share of the page's height. With the area
    // at y 100 and a page 3000 high starting at y -500, it is 600 / 3000 = 0.2. A share can be
    // compared across scales, where a pixel offset could not.
    const double share = static_cast<double>(area.y - area.child()->y) / area.child()->height;
    // The click must really have scrolled the page: a share of 0 would be kept by a page that
    // simply jumped to its top.
    ASSERT_GT(share, 0.2);

    move_to_display_of_scale("2");
    ASSERT_EQ(harness().top<HelpView>(), help);
    ASSERT_TRUE(area.vertical_bar_shown());
    EXPECT_EQ(area.vertical_scrollbar().width, 32);
    EXPECT_EQ(help->close().width, 300);
    EXPECT_NEAR(static_cast<double>(area.y - area.child()->y) / area.child()->height, share, 0.02);
    harness().keep_screenshot("live_scale2_help");
}

TEST_F(DisplayScaleChange, ThePropertiesFormOverTheEditorKeepsWhatWasTyped) {
    harness().push_resize(1600, 1200);
    harness().step(2);
    harness().click_menu("Create");
    PuzzleView* editor = harness().top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    harness().step(60);
    const SideBar& side = editor->info_panel();
    // The spot is found from the preview panel's top edge; that it opens the properties form is
    // checked just below.
    harness().click(side.x + 20, side.preview_panel().y - 20);
    harness().step(2);
    DataEditView* form = harness().top<DataEditView>();
    ASSERT_NE(form, nullptr);
    const TextBox* title = &form->form().field("title");
    harness().click(title->x + 4, title->y + title->height / 2);
    harness().type_text("Hare");
    harness().step(2);
    const int field_height = title->height;

    move_to_display_of_scale("2");
    ASSERT_EQ(harness().top<DataEditView>(), form);
    // The field is looked up again, so the checks do not depend on the old text box having
    // outlived the change.
    title = &form->form().field("title");
    EXPECT_EQ(title->text(), "Hare");
    EXPECT_TRUE(title->has_focus());
    EXPECT_GT(title->height, field_height);
    EXPECT_EQ(form->form().field("width").text(), "10");
    // The editor lies under the form and must take the new scale too, not just the view on top.
    EXPECT_EQ(editor->side_bar().width, 512);
    harness().keep_screenshot("live_scale2_properties");

    // Typed without another click: the text lands after "Hare" only if the focus and the caret
    // both came through the move.
    harness().type_text(" and hound");
    harness().step(2);
    EXPECT_EQ(form->form().field("title").text(), "Hare and hound");
}

TEST_F(DisplayScaleChange, ASmallPuzzleOpensAsLargeOnTheScreenAtEitherScale) {
    harness().push_resize(1600, 1200);
    harness().step(2);
    open_puzzle("starter/cat.non");
    ASSERT_NE(harness().top<PuzzleView>(), nullptr);
    const int cells_at_scale_1 = harness().top<PuzzleView>()->puzzle_panel().cell_size();
    EXPECT_EQ(cells_at_scale_1, PuzzlePanel::largest_fit_cell_size);

    setenv("TAVLO_SCALE", "2", 1);
    // Opening the puzzle in a fresh program leaves no zoom from the first one to influence the
    // fitted cell size.
    restart();
    harness().push_resize(1600, 1200);
    harness().step(2);
    open_puzzle("starter/cat.non");
    ASSERT_NE(harness().top<PuzzleView>(), nullptr);
    // The side bar takes twice the room: the cells grow as far as the rest of the window
    // lets them, past the largest size at scale 1.
    const int cells_at_scale_2 = harness().top<PuzzleView>()->puzzle_panel().cell_size();
    EXPECT_GT(cells_at_scale_2, cells_at_scale_1);
    EXPECT_LE(cells_at_scale_2, 2 * PuzzlePanel::largest_fit_cell_size);
    harness().keep_screenshot("scale2_small_puzzle");
}

TEST_F(DisplayScaleChange, TheColourWindowAndTheAnalysisTakeTheNewFontSize) {
    harness().push_resize(1600, 1200);
    harness().step(2);
    harness().click_menu("Create");
    ASSERT_NE(harness().top<PuzzleView>(), nullptr);
    harness().step(60);
    manager().set_action(ViewManager::EDIT_COLORS);
    harness().step(2);
    ColorsView* colours = harness().top<ColorsView>();
    ASSERT_NE(colours, nullptr);
    TextBox& name = colours->name_field();
    harness().click(name.x + name.width - 4, name.y + name.height / 2);
    harness().type_text("x");
    harness().step(2);
    // Read back instead of spelled out, because the field already held the colour's name before
    // the "x" was added.
    const std::string typed = name.text();
    const int name_height = name.height;
    const int button_height = colours->buttons().front()->height;

    move_to_display_of_scale("2");
    ASSERT_EQ(harness().top<ColorsView>(), colours);
    EXPECT_EQ(name.text(), typed);
    EXPECT_GT(name.height, name_height);
    EXPECT_GT(colours->buttons().front()->height, button_height);
    harness().keep_screenshot("live_scale2_colours");

    manager().set_action(ViewManager::CLOSE_VIEW);
    harness().step(2);
    // The analysis is opened while the scale is still 2, so this half checks the opposite
    // direction: a view born large has to shrink.
    manager().set_action(ViewManager::ANALYZE);
    harness().step(2);
    AnalyzeView* analysis = harness().top<AnalyzeView>();
    ASSERT_NE(analysis, nullptr);
    const int close_height = analysis->analysis_panel().close().height;
    const int box_height = analysis->analysis_panel().height;

    move_to_display_of_scale("1");
    ASSERT_EQ(harness().top<AnalyzeView>(), analysis);
    EXPECT_LT(analysis->analysis_panel().close().height, close_height);
    EXPECT_LT(analysis->analysis_panel().height, box_height);
}

TEST_F(DisplayScaleChange, AMessageBoxGrowsWithTheScaleAndShrinksBackToItsOwnSize) {
    harness().push_resize(1600, 1200);
    harness().step(2);
    manager().show_dialog("Are you sure you want to overwrite the file \"rabbit.non\"?",
                          DialogKind::YES_NO, {}, {}, {});
    harness().step(2);
    MessageBoxView* question = harness().top<MessageBoxView>();
    ASSERT_NE(question, nullptr);
    const Rect box = question->message_box().rect();
    // A reference to the answer button itself, read again after each move, so the button must be
    // resized in place.
    const UIPanel& yes = *question->message_box().children().front();
    EXPECT_EQ(yes.width, MessageBoxView::button_width);

    move_to_display_of_scale("2");
    ASSERT_EQ(harness().top<MessageBoxView>(), question);
    EXPECT_EQ(yes.width, 2 * MessageBoxView::button_width);
    // Twice as wide, but no wider than two thirds of the window: the text wraps then.
    EXPECT_GE(question->message_box().width, std::min(2 * box.width - 16, 1600 * 2 / 3));
    EXPECT_GT(question->message_box().height, box.height);
    harness().keep_screenshot("live_scale2_message");

    move_to_display_of_scale("1");
    // The whole rectangle is compared, so the box must return to its old position as well as its
    // old size.
    EXPECT_EQ(question->message_box().rect(), box);
}
