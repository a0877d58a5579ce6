// SPDX-License-Identifier: GPL-3.0-or-later
// The properties form refuses letters in the size fields and a size out of range.
#include "harness.hpp"
#include "ui/option_dialog.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/data_edit_view.hpp"
#include "views/puzzle_view.hpp"

#include <gtest/gtest.h>

TEST(PropertiesFormEndToEnd, LettersAreRefusedAndAZeroSizeIsMarkedWithTheAllowedRange) {
    Harness harness;
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    ASSERT_NE(editor, nullptr);
    harness.step(60);
    const SideBar& side = editor->info_panel();
    // The title block, left of the help button and above the thumbnail.
    harness.click(side.x + 20, side.preview_panel().y - 20);
    harness.step(2);
    DataEditView* form = harness.top<DataEditView>();
    ASSERT_NE(form, nullptr);

    const TextBox& width = form->form().field("width");
    harness.click(width.x + width.width - 4, width.y + width.height / 2);
    harness.tap(SDL_SCANCODE_BACKSPACE);
    harness.tap(SDL_SCANCODE_BACKSPACE);
    harness.type_text("ab0");
    harness.step(2);
    EXPECT_EQ(width.text(), "0");

    const auto& controls = form->form().children();
    const UIPanel& save = *controls[controls.size() - 2];
    harness.click(save.x + save.width / 2, save.y + save.height / 2);
    harness.step(2);
    ASSERT_EQ(harness.top<DataEditView>(), form);
    EXPECT_EQ(form->marked_fields(), (std::vector<std::string>{"width"}));
    harness.keep_screenshot("properties_size_out_of_range");
    EXPECT_EQ(editor->puzzle().width(), 10);
}
