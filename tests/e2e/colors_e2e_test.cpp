// SPDX-License-Identifier: GPL-3.0-or-later
// The author gives a puzzle its colours: a double click on the palette opens the colour
// window, where colours are added from the presets or a hex code, changed, renamed and
// removed (after a question when cells are painted in them); the saved file keeps them.
#include "formats/puzzle_format.hpp"
#include "harness.hpp"
#include "model/palette_editing.hpp"
#include "ui/button.hpp"
#include "ui/palette_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/colors_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

void double_click(Harness& harness, int x, int y) {
    harness.click(x, y);
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = SDL_PRESSED;
    event.button.clicks = 2;
    event.button.x = x;
    event.button.y = y;
    harness.push(event);
    harness.step();
    event.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    harness.push(event);
    harness.step(2);
}

void click_centre(Harness& harness, const UIPanel& target) {
    harness.click(target.x + target.width / 2, target.y + target.height / 2);
    harness.step();
}

Point swatch_centre(const PalettePanel& palette, std::size_t index) {
    const Rect swatch = palette.swatch_rect(index);
    return {swatch.x + swatch.width / 2, swatch.y + swatch.height / 2};
}

void replace_text(Harness& harness, TextBox& box, const std::string& text) {
    box.set_text(text);
    harness.step();
}

// A new drawing in the editor, with its first two cells painted in black.
PuzzleView* open_editor_with_two_black_cells(Harness& harness) {
    harness.click_menu("Create");
    PuzzleView* editor = harness.top<PuzzleView>();
    if (editor == nullptr) {
        return nullptr;
    }
    harness.step(60);
    harness.fill_with_keyboard(editor->puzzle_panel(), {{0, 0}, {1, 0}});
    harness.step(3);
    return editor;
}

} // namespace

TEST(ColorsEndToEnd, AddChangeAndRemoveColoursAndSaveThem) {
    Harness harness;
    PuzzleView* editor = open_editor_with_two_black_cells(harness);
    ASSERT_NE(editor, nullptr);

    const PalettePanel& side_palette = editor->info_panel().palette_panel();
    const Point first = swatch_centre(side_palette, 0);
    double_click(harness, first.x, first.y);
    ColorsView* colours = harness.top<ColorsView>();
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->name_field().text(), "black");
    EXPECT_EQ(colours->hex_field().text(), "#000000");

    // A preset: its colour and name; "Add" puts it into the puzzle.
    const PalettePanel& presets = colours->presets();
    std::size_t teal = 0;
    for (std::size_t i = 0; i < presets.swatches().size(); ++i) {
        if (presets.swatches()[i] == (Color{0, 128, 128})) {
            teal = i;
        }
    }
    replace_text(harness, colours->name_field(), "");
    const Point teal_swatch = swatch_centre(presets, teal);
    harness.click(teal_swatch.x, teal_swatch.y);
    harness.step();
    EXPECT_EQ(colours->hex_field().text(), "#008080");
    EXPECT_EQ(colours->name_field().text(), "teal");
    click_centre(harness, *colours->buttons().at(0)); // "Add"
    EXPECT_EQ(colours->message(), "");
    EXPECT_TRUE(editor->puzzle().palette.contains("teal"));

    // A hex code and a name of the author's own.
    replace_text(harness, colours->name_field(), "sunset");
    replace_text(harness, colours->hex_field(), "#ff8040");
    click_centre(harness, *colours->buttons().at(0));
    EXPECT_EQ(editor->puzzle().palette.at("sunset").color, (Color{255, 128, 64}));
    // A bad code is refused in words.
    replace_text(harness, colours->name_field(), "oops");
    replace_text(harness, colours->hex_field(), "#12");
    click_centre(harness, *colours->buttons().at(0));
    EXPECT_EQ(colours->message(), "Type a colour as six hex digits, such as #FF8000.");
    harness.keep_screenshot("colours_window");

    // Black, painted in two cells, is renamed and recoloured.
    const Point black_swatch = swatch_centre(colours->colours(), 0);
    harness.click(black_swatch.x, black_swatch.y);
    harness.step();
    ASSERT_EQ(colours->name_field().text(), "black");
    replace_text(harness, colours->name_field(), "ink");
    replace_text(harness, colours->hex_field(), "#202040");
    click_centre(harness, *colours->buttons().at(1)); // "Change"
    EXPECT_EQ(colours->message(), "");
    EXPECT_EQ(editor->puzzle().palette.at("ink").color, (Color{32, 32, 64}));
    EXPECT_EQ(editor->puzzle().grid.at(0, 0).color, (Color{32, 32, 64}));

    // Removing it asks first: its cells are painted.
    ASSERT_EQ(colours->name_field().text(), "ink");
    click_centre(harness, *colours->buttons().at(2)); // "Remove"
    harness.step();
    auto* question = harness.top<MessageBoxView>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->message_box().message(),
              "Remove \"ink\"? 2 cells are painted in it; they become background.");
    const Button* yes = nullptr;
    for (const auto& control : question->message_box().children()) {
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption() == "Yes") {
            yes = button;
        }
    }
    ASSERT_NE(yes, nullptr);
    click_centre(harness, *yes); // the box goes with its buttons
    harness.step(2);
    ASSERT_EQ(harness.top<ColorsView>(), colours);
    EXPECT_FALSE(editor->puzzle().palette.contains("ink"));
    EXPECT_TRUE(editor->puzzle().grid.at(0, 0).is_unknown());

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    ASSERT_EQ(harness.top<PuzzleView>(), editor);
    EXPECT_TRUE(editor->is_modified());
    // The removed colour was the one drawn with: drawing goes on in a colour that is there.
    const Color* drawing_colour = editor->info_panel().selected_color();
    ASSERT_NE(drawing_colour, nullptr);
    EXPECT_NE(editor->puzzle().palette.find_color(*drawing_colour), nullptr);
    harness.fill_with_keyboard(editor->puzzle_panel(), {{5, 5}});
    harness.step(2);
    EXPECT_EQ(editor->puzzle().grid.at(5, 5).color, *drawing_colour);
    harness.keep_screenshot("editor_with_new_colours");

    // Painted, saved and read back, the new colours keep their names.
    editor->puzzle().set_filled(3, 3, Color{0, 128, 128});
    editor->puzzle().set_filled(4, 4, Color{255, 128, 64});
    harness.step(3);
    const std::string path = (harness.user_root() / "colours.non").string();
    editor->save_puzzle(path);
    EXPECT_FALSE(editor->is_modified());
    std::ifstream in(path);
    Puzzle read;
    read_puzzle(in, read, PuzzleFormat::NON);
    EXPECT_EQ(read.palette.at("teal").color, (Color{0, 128, 128}));
    EXPECT_EQ(read.palette.at("sunset").color, (Color{255, 128, 64}));
}

namespace {

std::vector<std::string> colour_names(const Puzzle& puzzle) {
    std::vector<std::string> names;
    for (const PaletteEntry& entry : puzzle.palette) {
        if (entry.name != background_name) {
            names.push_back(entry.name);
        }
    }
    return names;
}

void drag(Harness& harness, Point from, Point to) {
    harness.push_motion(from.x, from.y);
    harness.step();
    harness.push_mouse_button(from.x, from.y, true);
    harness.step();
    harness.push_motion((from.x + to.x) / 2, (from.y + to.y) / 2);
    harness.step();
    harness.push_motion(to.x, to.y);
    harness.step();
    harness.push_mouse_button(to.x, to.y, false);
    harness.step(2);
}

} // namespace

TEST(ColorsEndToEnd, ReorderColoursAndUndoEveryColourChange) {
    Harness harness;
    PuzzleView* editor = open_editor_with_two_black_cells(harness);
    ASSERT_NE(editor, nullptr);
    const std::vector<std::string> start = colour_names(editor->puzzle());
    ASSERT_EQ(start,
              (std::vector<std::string>{"black", "blue", "purple", "red", "green", "orange"}));

    const Point first = swatch_centre(editor->info_panel().palette_panel(), 0);
    double_click(harness, first.x, first.y);
    ColorsView* colours = harness.top<ColorsView>();
    ASSERT_NE(colours, nullptr);
    const auto& buttons = colours->buttons();
    ASSERT_EQ(buttons.size(), 6u);
    EXPECT_EQ(buttons[4]->caption(), "Earlier");
    EXPECT_EQ(buttons[5]->caption(), "Later");

    // "Later" twice, then Ctrl+Right: black walks to the fourth place and stays selected.
    click_centre(harness, *buttons[5]);
    click_centre(harness, *buttons[5]);
    harness.ctrl_tap(SDL_SCANCODE_RIGHT);
    harness.step();
    EXPECT_EQ(colour_names(editor->puzzle()),
              (std::vector<std::string>{"blue", "purple", "red", "black", "green", "orange"}));
    EXPECT_EQ(colours->name_field().text(), "black");
    // While a name is typed, Ctrl+Left moves the caret, not the colour.
    click_centre(harness, colours->name_field());
    harness.ctrl_tap(SDL_SCANCODE_LEFT);
    harness.step();
    EXPECT_EQ(colour_names(editor->puzzle()).at(3), "black");
    harness.push_motion(buttons[5]->x + 10, buttons[5]->y + 10);
    harness.step(2);
    harness.keep_screenshot("colours_later_tooltip");
    // "Earlier" on the first colour does nothing.
    const Point blue = swatch_centre(colours->colours(), 0);
    harness.click(blue.x, blue.y);
    harness.step();
    click_centre(harness, *buttons[4]);
    EXPECT_EQ(colour_names(editor->puzzle()).front(), "blue");

    // Orange dragged onto the first swatch goes first; the marker shows where, meanwhile.
    const Point orange = swatch_centre(colours->colours(), 5);
    harness.push_motion(orange.x, orange.y);
    harness.step();
    harness.push_mouse_button(orange.x, orange.y, true);
    harness.step();
    harness.push_motion(blue.x, blue.y);
    harness.step();
    EXPECT_EQ(colours->drop_place(), std::optional<std::size_t>(0));
    harness.keep_screenshot("colours_dragging");
    harness.push_mouse_button(blue.x, blue.y, false);
    harness.step(2);
    const std::vector<std::string> reordered{"orange", "blue", "purple", "red", "black", "green"};
    EXPECT_EQ(colour_names(editor->puzzle()), reordered);
    // A click without moving is no drag, and a drag released far from the colours is none.
    drag(harness, blue, blue);
    drag(harness, blue, Point{blue.x + 100, blue.y + 120});
    EXPECT_EQ(colour_names(editor->puzzle()), reordered);

    // Remove black, which is painted: its cells become background.
    const Point black = swatch_centre(colours->colours(), 4);
    harness.click(black.x, black.y);
    harness.step();
    ASSERT_EQ(colours->name_field().text(), "black");
    click_centre(harness, *buttons[2]);
    harness.step();
    harness.click_box_button("Yes");
    harness.step(2);
    ASSERT_EQ(harness.top<ColorsView>(), colours);
    EXPECT_TRUE(editor->puzzle().grid.at(0, 0).is_unknown());
    // Undo and redo work inside the window too, and it lists what they leave.
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step();
    EXPECT_EQ(colour_names(editor->puzzle()), reordered);
    EXPECT_EQ(colours->colours().swatches().size(), 6u);
    EXPECT_EQ(colours->name_field().text(), "black");
    harness.ctrl_tap(SDL_SCANCODE_Y);
    harness.step();
    EXPECT_EQ(colours->colours().swatches().size(), 5u);
    harness.keep_screenshot("colours_reordered");
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    ASSERT_EQ(harness.top<PuzzleView>(), editor);
    harness.keep_screenshot("editor_reordered");
    EXPECT_EQ(colour_names(editor->puzzle()),
              (std::vector<std::string>{"orange", "blue", "purple", "red", "green"}));
    EXPECT_EQ(editor->info_panel().palette_panel().swatches().front(), colors::orange);

    // Undo brings back black with its cells, then each move; redo goes forward again.
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step(2);
    EXPECT_EQ(colour_names(editor->puzzle()), reordered);
    EXPECT_TRUE(editor->puzzle().grid.at(0, 0).is_filled());
    EXPECT_EQ(editor->puzzle().grid.at(1, 0).color, colors::black);
    EXPECT_EQ(editor->info_panel().palette_panel().swatches().size(), 6u);
    for (int step = 0; step < 4; ++step) {
        harness.ctrl_tap(SDL_SCANCODE_Z);
        harness.step(2);
    }
    EXPECT_EQ(colour_names(editor->puzzle()), start);
    EXPECT_EQ(editor->info_panel().palette_panel().swatches().front(), colors::black);
    harness.ctrl_tap(SDL_SCANCODE_Y);
    harness.step(2);
    EXPECT_EQ(colour_names(editor->puzzle()),
              (std::vector<std::string>{"blue", "black", "purple", "red", "green", "orange"}));
}
