// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_font.hpp"
#include "support/recording_renderer.hpp"
#include "support/scripted_input.hpp"
#include "ui/option_dialog.hpp"
#include "ui/text_box.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Labels: 10 px a glyph, 20 high. Fields and buttons: 10 px a glyph, 30 high, so text boxes
// and buttons are 46 high.
struct OptionDialogTest : ::testing::Test {
    FakeFont label_font{10, 20};
    FakeFont field_font{10, 30};
    // Declared after the fonts because it holds pointers to them: members are built in order and
    // destroyed in reverse, so the fonts outlive the dialog.
    OptionDialog dialog{&label_font, &field_font};
};

TEST_F(OptionDialogTest, LabelsAlignRightAgainstTheWidestLabelColumn) {
    dialog.add_text_field("Title", "title", "Hello");
    dialog.layout();
    // A label of width 50: label_width = 12 + 50 + 12, label at 74 - 50 - 12.
    EXPECT_EQ(dialog.label_column(), 74);
    // Children come in the order they were added, a label before its field. The reference is used
    // again after the second field is added, so it has to follow the dialog's own list; a copy
    // would end at row[1].
    const auto& row = dialog.children();
    EXPECT_EQ(row[0]->rect().x, 12);
    EXPECT_EQ(row[1]->rect(), (Rect{74, 12, 384, 46}));
    EXPECT_EQ(row[0]->rect().y, 12 + 23 - 10) << "labels are centred on the row height";
    EXPECT_EQ(dialog.width, 12 + 50 + 12 + 384 + 12);
    EXPECT_EQ(dialog.height, 12 + 46 + 12);

    dialog.add_text_field("Collection", "collection", "");
    dialog.layout();
    // "Collection" is 100 wide, so the column grows to 12 + 100 + 12 and the second layout() also
    // moves the first row. Both labels now end at x = 112, 12 pixels before the fields.
    EXPECT_EQ(dialog.label_column(), 124);
    EXPECT_EQ(row[0]->rect().x, 124 - 50 - 12);
    EXPECT_EQ(row[1]->rect().x, 124);
    EXPECT_EQ(row[2]->rect().x, 12);
    EXPECT_EQ(row[3]->rect().x, 124);
    EXPECT_EQ(row[3]->rect().y, 12 + 46 + 12);
}

TEST_F(OptionDialogTest, NumberPairsAndTheButtonRowFollowTheColumns) {
    dialog.add_text_field("Title", "title", "Hello");
    dialog.add_number_pair("Size", "x", "width", "height", 20, 15);
    dialog.add_button_pair("Save", "Cancel", nullptr, nullptr);
    dialog.layout();
    const auto& c = dialog.children();
    // Two children for the title, four for the pair (label, number, "x", number) and two buttons.
    // The assertion stops the test before an index could run past the end.
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c[3]->rect(), (Rect{74, 70, 64, 46}));
    EXPECT_EQ(c[4]->rect().x, 74 + 64 + 12);
    // The separator is a label of one 10-pixel glyph with 12 pixels on either side, which puts the
    // second number at 172.
    EXPECT_EQ(c[5]->rect().x, 74 + 64 + 12 + 10 + 12);
    EXPECT_EQ(dialog.text("width"), "20");
    EXPECT_EQ(dialog.number("height"), 15);

    // The buttons: centred as 2 x 162 - 12 = 312 wide.
    EXPECT_EQ(dialog.width, 470);
    EXPECT_EQ(c[6]->rect(), (Rect{235 - 156, 128, 150, 46}));
    EXPECT_EQ(c[7]->rect().x, 235 - 156 + 162);
    EXPECT_EQ(dialog.height, 12 + 3 * (46 + 12));

    // Moving the dialog carries its children along without another layout(): 79 + 100 and 128 +
    // 50.
    dialog.set_position(100, 50);
    EXPECT_EQ(c[6]->rect().x, 179);
    EXPECT_EQ(c[6]->rect().y, 178);
}

TEST_F(OptionDialogTest, FieldsStartAtTheirBeginningAndAreLookedUpByKey) {
    dialog.add_text_field("Title", "title", "Hello");
    EXPECT_EQ(dialog.text("title"), "Hello");
    EXPECT_EQ(dialog.field("title").caret_position(), 0u);
    EXPECT_EQ(dialog.field("title").selection_size(), 0u);
    // The message is compared as well as the type, which EXPECT_THROW alone cannot do.
    try {
        dialog.text("missing");
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
    EXPECT_THROW(dialog.number("missing"), std::out_of_range);
    // The fallback does not cover an unknown key; that throws here too.
    EXPECT_THROW(dialog.number_or("missing", 5), std::out_of_range);
}

TEST_F(OptionDialogTest, NumbersReadLikeStoi) {
    struct Case {
        const char* text;
        int number;
    };
    const Case cases[] = {
        {"12", 12}, {"  12", 12}, {"12abc", 12}, {"-3", -3},
        {"abc", 1}, {"", 1},      {"x12", 1},    {"2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        OptionDialog form(&label_font, &field_font);
        form.add_text_field("N", "n", c.text);
        EXPECT_EQ(form.number("n"), c.number) << '"' << c.text << '"';
        // Text without a leading number reads as 1 even here, so the fallback of 7 is not used for
        // "abc" or an empty field.
        EXPECT_EQ(form.number_or("n", 7), c.number) << '"' << c.text << '"';
    }
}

TEST_F(OptionDialogTest, OutOfRangeNumbersThrowForDirectCallersOnly) {
    // One above the largest 32-bit int, one far below the smallest, and one too long even for 64
    // bits.
    for (const char* text : {"2147483648", "-99999999999", "123456789012345678901234567890"}) {
        OptionDialog form(&label_font, &field_font);
        form.add_text_field("N", "n", text);
        try {
            form.number("n");
            FAIL() << text;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "stoi argument out of range");
        }
        // Only a number out of range brings in the fallback; number() throws for the same text.
        EXPECT_EQ(form.number_or("n", 7), 7) << text;
    }
}

TEST_F(OptionDialogTest, OneArgumentDrawFramesTheDialogTwoArgumentDrawsOnlyControls) {
    dialog.add_text_field("Title", "title", "Hello");
    dialog.layout();
    RecordingRenderer renderer;
    dialog.draw(renderer);
    const auto fills = renderer.of_kind(DrawCall::FILL_RECT);
    ASSERT_FALSE(fills.empty());
    // The background has to be the first fill, or it would paint over the controls.
    EXPECT_EQ(fills[0].rect, dialog.rect());
    EXPECT_EQ(fills[0].color, (Color{192, 192, 192}));
    ASSERT_EQ(renderer.of_kind(DrawCall::RECT).size(), 1u);
    EXPECT_NE(renderer.find_text("Title"), nullptr);
    EXPECT_NE(renderer.find_text("Hello"), nullptr);

    // Clears the recorded calls so that the counts below belong to the second draw alone.
    renderer.reset();
    dialog.draw(renderer, dialog.rect());
    EXPECT_TRUE(renderer.of_kind(DrawCall::RECT).empty());
    EXPECT_EQ(renderer.of_kind(DrawCall::FILL_RECT).size(), 1u) << "the text box only";
}

TEST_F(OptionDialogTest, TabArrivesInTheNextFieldWithEverythingSelected) {
    dialog.add_text_field("Title", "title", "Hello");
    dialog.add_text_field("Author", "author", "Me");
    dialog.layout();
    ScriptedInput input;
    input.tap(KEY_TAB);
    dialog.update(16, input);
    // The first Tab enters the title and the second moves on to the author, with one update for
    // each so that both are handled in turn.
    input.tap(KEY_TAB);
    dialog.update(16, input);
    EXPECT_TRUE(dialog.field("author").has_focus());
    EXPECT_FALSE(dialog.field("title").has_focus());
    // Both glyphs of "Me" are selected, whereas a field that has just been added starts with no
    // selection.
    EXPECT_EQ(dialog.field("author").selection_size(), 2u);
}

} // namespace
