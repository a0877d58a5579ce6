// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/puzzle.hpp"
#include "paths/paths.hpp"
#include "support/click.hpp"
#include "support/fake_video_system.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/button.hpp"
#include "ui/option_dialog.hpp"
#include "ui/text_box.hpp"
#include "views/data_edit_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives the form that edits a puzzle's properties and size, then reads back the puzzle, the
// manager's pending action and the recorded draw calls. The fixture shares one puzzle, manager and
// input, and the views are built on pointers to the first two. Pressing a button leaves only a
// request in the manager and does not change the puzzle. Values reach the puzzle through apply(),
// called directly in some tests and by way of the manager's update in the navigation test. A
// request stays pending in the fixture tests until it is reset, so tests that check several in a
// row clear it in between.
class DataEditViewTest : public ::testing::Test {
protected:
    DataEditViewTest() {
        puzzle.properties["by"] = "Someone";
        puzzle.properties["copyright"] = "(c) 2020";
        // This one filled cell lies inside the 4 x 12 size used later, so it can show that a
        // resize keeps the cells that still fit.
        puzzle.set_filled(2, 3, Color{0, 0, 0});
        puzzle.update_lines(true);
    }

    std::unique_ptr<DataEditView> make_view() {
        auto view = std::make_unique<DataEditView>(&manager, &puzzle);
        // Controls get their places from the window size, and the helpers click at those places,
        // so the view is laid out before it is handed out.
        view->resize(800, 600);
        return view;
    }

    void set_field(DataEditView& view, const std::string& key, const std::string& text) {
        view.form().field(key).set_text(text);
    }

    // The "Save" and "Cancel" buttons are the last two controls of the form.
    Button& form_button(DataEditView& view, int from_end) {
        // Counts from 0 at the end: 0 is "Cancel" and 1 is "Save". The cast to a reference throws
        // std::bad_cast if another kind of control ends up there, so a changed order of controls
        // fails loudly.
        const auto& children = view.form().children();
        return dynamic_cast<Button&>(*children[children.size() - 1 - from_end]);
    }

    // This member hides the free function of the same name, so the call inside needs its leading
    // colons.
    void click(DataEditView& view, const UIPanel& target) {
        ::click(view, input, centre_of(target));
    }

    Paths paths;
    FakeVideoSystem video;
    RecordingRenderer renderer;
    // Declared after the three objects whose addresses it takes: members are built in this order
    // and destroyed in reverse.
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    ScriptedInput input;
    Puzzle puzzle{default_palette()};
};

TEST_F(DataEditViewTest, FieldsStartFromThePuzzle) {
    auto view = make_view();
    OptionDialog& form = view->form();
    // The puzzle has no title property, which shows as an empty field, while "author" is filled
    // from the property "by".
    EXPECT_EQ(form.text("title"), "");
    EXPECT_EQ(form.text("author"), "Someone");
    EXPECT_EQ(form.text("width"), "10");
    EXPECT_EQ(form.text("height"), "10");
    EXPECT_EQ(form.text("copyright"), "(c) 2020");
    EXPECT_EQ(form.text("collection"), "");
    EXPECT_EQ(video.loaded_fonts.back(), (std::pair<std::string, int>{"/fonts/FreeSans.ttf", 24}));

    renderer.reset();
    view->draw(renderer);
    EXPECT_NE(renderer.find_text("Size:"), nullptr);
    // The two bytes are the UTF-8 form of the multiplication sign.
    EXPECT_NE(renderer.find_text("\xC3\x97"), nullptr);
}

TEST_F(DataEditViewTest, ApplyWritesNonEmptyFieldsAndStoresTheAuthorAsBy) {
    auto view = make_view();
    set_field(*view, "author", "Another");
    set_field(*view, "copyright", ""); // cannot remove a property
    set_field(*view, "collection", "Mine");
    // Copies, because apply() works on the puzzle itself and there would be nothing left to
    // compare with.
    const PuzzleGrid before = puzzle.grid;
    const auto clues_before = puzzle.row_clues;
    view->apply();

    // The title field was left blank, and a blank field creates no property.
    EXPECT_EQ(puzzle.properties.count("title"), 0u);
    EXPECT_EQ(puzzle.properties.at("by"), "Another");
    EXPECT_EQ(puzzle.properties.count("author"), 0u);
    EXPECT_EQ(puzzle.properties.at("copyright"), "(c) 2020");
    EXPECT_EQ(puzzle.properties.at("collection"), "Mine");
    // Same size: the grid is left as it was.
    EXPECT_EQ(puzzle.grid, before);
    EXPECT_EQ(puzzle.row_clues, clues_before);

    set_field(*view, "title", "Named");
    set_field(*view, "width", "4");
    // set_text goes round the filter on typed characters. Reading the number skips the leading
    // space and stops at the letter, which gives 12.
    set_field(*view, "height", " 12x");
    view->apply();
    EXPECT_EQ(puzzle.properties.at("title"), "Named");
    EXPECT_EQ(puzzle.width(), 4);
    EXPECT_EQ(puzzle.height(), 12);
    // The width shrank from 10 to 4 and the height grew from 10 to 12; the cell is inside both
    // sizes and survives.
    EXPECT_TRUE(puzzle.grid.at(2, 3).is_filled());
}

// Width and height are judged separately: 1025 x 1024 keeps the old width of 10 but takes the new
// height of 1024.
TEST_F(DataEditViewTest, SizesOutsideOneTo1024KeepThePuzzlesSize) {
    struct Case {
        std::string width;
        std::string height;
        int expected_width;
        int expected_height;
    };
    // Besides values just outside the range, these cover a number too large for a 32-bit int, text
    // without digits and an empty field.
    const Case cases[] = {
        {"0", "5", 10, 5},           {"-3", "-1", 10, 10}, {"1025", "1024", 10, 1024},
        {"99999999999", "7", 10, 7}, {"abc", "", 10, 10},  {"1", "3", 1, 3},
    };
    for (const Case& c : cases) {
        // The case before may have changed the size. It is put back before the view is made, since
        // the fields are filled from the puzzle.
        puzzle.resize(10, 10);
        auto view = make_view();
        set_field(*view, "width", c.width);
        set_field(*view, "height", c.height);
        EXPECT_NO_THROW(view->apply()) << c.width << " x " << c.height;
        EXPECT_EQ(puzzle.width(), c.expected_width) << c.width;
        EXPECT_EQ(puzzle.height(), c.expected_height) << c.height;
    }
}

TEST_F(DataEditViewTest, SizeFieldsTakeDigitsOnly) {
    auto view = make_view();
    TextBox& width = view->form().field("width");
    TextBox& title = view->form().field("title");
    // Typed text goes to the control with the focus, which the click sets.
    click(*view, width);
    width.set_text("");
    input.next_frame();
    // The literal is split because a hex escape takes in every hex digit that follows, so a 3
    // directly after it would become part of the escape. The letters, the minus, the space and the
    // sign are dropped, leaving 123.
    input.add_text("1a-2 b\xC3\x97"
                   "3");
    view->update(16, input);
    EXPECT_EQ(width.text(), "123");

    click(*view, title);
    input.next_frame();
    input.add_text("a1");
    view->update(16, input);
    EXPECT_EQ(title.text(), "a1");
}

TEST_F(DataEditViewTest, SaveWithASizeOutOfRangeKeepsTheFormOpenAndMarksTheField) {
    auto view = make_view();
    set_field(*view, "width", "0");
    set_field(*view, "height", "");
    set_field(*view, "title", "Kept");
    click(*view, form_button(*view, 1));
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    // An empty size counts as wrong here, although apply() by itself would quietly keep the old
    // one.
    EXPECT_EQ(view->marked_fields(), (std::vector<std::string>{"width", "height"}));
    EXPECT_EQ(DataEditView::allowed_range_text(), "Allowed: 1\u20131024");
    renderer.reset();
    view->draw(renderer);
    const DrawCall* range = renderer.find_text(DataEditView::allowed_range_text());
    ASSERT_NE(range, nullptr);
    const TextBox& height = view->form().field("height");
    EXPECT_GT(range->from.x, height.x + height.width);
    // The text has 15 characters of 12 pixels, 180 in all, and has to end inside the form.
    EXPECT_LE(range->from.x + 15 * 12, view->form().x + view->form().width);

    // A mark goes once its field is right again; a valid form saves.
    set_field(*view, "width", "12");
    // Marks are checked again on update, not at the moment the text changes.
    view->update(16, input);
    EXPECT_EQ(view->marked_fields(), (std::vector<std::string>{"height"}));
    set_field(*view, "height", "1025");
    click(*view, form_button(*view, 1));
    EXPECT_EQ(manager.pending_action(), ViewManager::NONE);
    set_field(*view, "height", "1024");
    click(*view, form_button(*view, 1));
    EXPECT_EQ(manager.pending_action(), ViewManager::APPLY_PROPERTIES);
    EXPECT_TRUE(view->marked_fields().empty());
    // Even the accepted Save has only made a request, so the title is not in the puzzle yet.
    EXPECT_EQ(puzzle.properties.count("title"), 0u);
}

TEST_F(DataEditViewTest, SaveCancelAndEscapeRequestTheirActionsWithoutTouchingThePuzzle) {
    auto view = make_view();
    set_field(*view, "title", "Unsaved");

    click(*view, form_button(*view, 1));
    EXPECT_EQ(form_button(*view, 1).caption(), "Save");
    EXPECT_EQ(manager.pending_action(), ViewManager::APPLY_PROPERTIES);

    // Without this reset the check after the next click could pass on the old request.
    manager.set_action(ViewManager::NONE, "");
    click(*view, form_button(*view, 0));
    EXPECT_EQ(form_button(*view, 0).caption(), "Cancel");
    EXPECT_EQ(manager.pending_action(), ViewManager::CLOSE_VIEW);

    manager.set_action(ViewManager::NONE, "");
    input.tap(KEY_ESCAPE);
    view->update(16, input);
    EXPECT_EQ(manager.pending_action(), ViewManager::CLOSE_VIEW);
    EXPECT_EQ(puzzle.properties.count("title"), 0u);
    EXPECT_TRUE(view->is_overlay());
}

TEST_F(DataEditViewTest, StaysCentredAfterAResize) {
    auto view = make_view();
    OptionDialog& form = view->form();
    const int dialog_width = form.width;
    const int dialog_height = form.height;
    EXPECT_EQ(form.x, 400 - dialog_width / 2);
    EXPECT_EQ(form.y, 300 - dialog_height / 2);

    // Kept relative to the form, to show that the fields move along with it.
    const Point field_offset{form.field("title").x - form.x, form.field("title").y - form.y};
    view->resize(1001, 401);
    // Halves are rounded down: 1001 / 2 is 500 and 401 / 2 is 200.
    EXPECT_EQ(form.x, 500 - dialog_width / 2);
    EXPECT_EQ(form.y, 200 - dialog_height / 2);
    EXPECT_EQ(form.width, dialog_width);
    EXPECT_EQ(form.field("title").x - form.x, field_offset.x);
    EXPECT_EQ(form.field("title").y - form.y, field_offset.y);
}

TEST(DataEditViewNavigation, EditAndApplyPropertiesGoThroughTheViewManager) {
    Paths paths;
    FakeVideoSystem video;
    RecordingRenderer renderer;
    ScriptedInput input;
    ViewManager manager{&video, &renderer, &paths, 800, 600};
    auto puzzle_view = std::make_shared<PuzzleView>(&manager);
    manager.push(puzzle_view);

    // Setting an action only queues it; the update that follows pushes the overlay.
    manager.set_action(ViewManager::EDIT_PROPERTIES, "");
    manager.update(16, input);
    ASSERT_EQ(manager.views().size(), 2u);
    // A plain pointer into a view the manager holds. It is not used after the update below, which
    // takes the overlay off the stack.
    auto* overlay = dynamic_cast<DataEditView*>(manager.views().back().get());
    ASSERT_NE(overlay, nullptr);
    overlay->form().field("title").set_text("Fresh");
    overlay->form().field("width").set_text("0"); // rejected: the size stays

    manager.set_action(ViewManager::APPLY_PROPERTIES, "");
    // Applies the form to the puzzle of the view underneath and closes the overlay in the same
    // update.
    manager.update(16, input);
    ASSERT_EQ(manager.views().size(), 1u);
    EXPECT_EQ(manager.views().back(), puzzle_view);
    EXPECT_EQ(puzzle_view->puzzle().property("title"), "Fresh");
    EXPECT_EQ(puzzle_view->puzzle().width(), 10);

    // Cancelling closes the overlay without applying.
    manager.set_action(ViewManager::EDIT_PROPERTIES, "");
    manager.update(16, input);
    dynamic_cast<DataEditView&>(*manager.views().back()).form().field("title").set_text("Lost");
    manager.set_action(ViewManager::CLOSE_VIEW, "");
    manager.update(16, input);
    EXPECT_EQ(manager.views().size(), 1u);
    EXPECT_EQ(puzzle_view->puzzle().property("title"), "Fresh");
}

} // namespace
