// SPDX-License-Identifier: GPL-3.0-or-later
// Input as a busy machine delivers it: several events of one gesture reach the program
// between two frames, and the program takes them in the order they happened. A release and
// the next press in one frame are two strokes, a modifier is what was held at the key, and a
// text field with the caret gets its keys.
#include "harness.hpp"
#include "ui/file_selection_panel.hpp"
#include "ui/palette_panel.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/side_bar.hpp"
#include "ui/text_box.hpp"
#include "views/colors_view.hpp"
#include "views/file_view.hpp"
#include "views/import_picture_view.hpp"
#include "views/puzzle_view.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

Point cell_centre(const PuzzlePanel& panel, int column, int row) {
    const int pitch = panel.cell_size() + 1;
    return {panel.grid_left() + column * pitch + pitch / 2,
            panel.grid_top() + row * pitch + pitch / 2};
}

PuzzleView* open_editor(Harness& harness) {
    harness.click_menu("Create");
    harness.step(60);
    return harness.top<PuzzleView>();
}

// The row as '#' for filled and '.' for other cells, from column 0 to 5.
std::string row_of(const Puzzle& puzzle, int row) {
    std::string cells;
    for (int column = 0; column < 6; ++column) {
        cells += puzzle.grid.at(column, row).is_filled() ? '#' : '.';
    }
    return cells;
}

std::vector<std::string> listed_names(FileView& view) {
    std::vector<std::string> names;
    for (const FileEntry& entry : view.list().file_entries()) {
        names.push_back(entry.name);
    }
    return names;
}

} // namespace

TEST(InputEvents, AReleaseAndAPressInOneFrameAreTwoStrokesThatBothPaint) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    const PuzzlePanel& panel = editor->puzzle_panel();
    const Puzzle& puzzle = editor->puzzle();

    const Point first = cell_centre(panel, 1, 1);
    harness.push_motion(first.x, first.y);
    harness.push_mouse_button(first.x, first.y, true);
    harness.step();
    const Point along = cell_centre(panel, 3, 1);
    harness.push_motion(along.x, along.y);
    harness.step();
    // One slow frame: the first stroke goes on and ends at (4, 1); the next begins at (1, 3)
    // and is dragged on to (4, 3) before the program looks.
    const Point first_end = cell_centre(panel, 4, 1);
    const Point second = cell_centre(panel, 1, 3);
    const Point second_end = cell_centre(panel, 4, 3);
    harness.push_motion(first_end.x, first_end.y);
    harness.push_mouse_button(first_end.x, first_end.y, false);
    harness.push_motion(second.x, second.y);
    harness.push_mouse_button(second.x, second.y, true);
    harness.push_motion(second_end.x, second_end.y);
    harness.step();
    EXPECT_EQ(row_of(puzzle, 1), ".####.");
    EXPECT_EQ(row_of(puzzle, 3), ".####.");
    EXPECT_TRUE(panel.controller().mouse_stroke());

    harness.push_mouse_button(second_end.x, second_end.y, false);
    harness.step(3);
    EXPECT_FALSE(panel.controller().mouse_stroke());
    // Each stroke is an undo step of its own.
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step(2);
    EXPECT_EQ(row_of(puzzle, 1), ".####.");
    EXPECT_EQ(row_of(puzzle, 3), "......");
}

// Fifty quick two-cell drags, their events cut into frames at random places as a loaded
// machine delivers them: often a release and the next press share a frame.
TEST(InputEvents, QuickDragsUnderLoadAllPaint) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    const PuzzlePanel& panel = editor->puzzle_panel();
    std::mt19937 random(22);
    std::bernoulli_distribution frame_ends_here(0.5);
    int drags = 0;
    int shared_frames = 0;
    bool released_this_frame = false;
    const auto maybe_end_frame = [&] {
        if (frame_ends_here(random)) {
            harness.step();
            released_this_frame = false;
        }
    };
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; column += 2) {
            const Point from = cell_centre(panel, column, row);
            const Point to = cell_centre(panel, column + 1, row);
            harness.push_motion(from.x, from.y);
            maybe_end_frame();
            shared_frames += released_this_frame;
            harness.push_mouse_button(from.x, from.y, true);
            maybe_end_frame();
            harness.push_motion(to.x, to.y);
            maybe_end_frame();
            harness.push_mouse_button(to.x, to.y, false);
            released_this_frame = true;
            maybe_end_frame();
            drags += 1;
        }
    }
    harness.step_through_releases();
    harness.step(2);
    int painted = 0;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; column += 2) {
            painted += editor->puzzle().grid.at(column, row).is_filled() &&
                       editor->puzzle().grid.at(column + 1, row).is_filled();
        }
    }
    std::cout << painted << " of " << drags << " drags painted both cells; " << shared_frames
              << " began in the frame of the last one's release\n";
    EXPECT_GT(shared_frames, 10);
    EXPECT_EQ(painted, drags);
}

TEST(InputEvents, CtrlIsTakenAsItWasAtTheKey) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    PuzzlePanel& panel = editor->puzzle_panel();
    const Puzzle& puzzle = editor->puzzle();
    harness.fill_with_keyboard(panel, {{2, 2}});
    harness.step(2);
    ASSERT_TRUE(puzzle.grid.at(2, 2).is_filled());
    harness.ctrl_tap(SDL_SCANCODE_Z);
    harness.step(2);
    ASSERT_FALSE(puzzle.grid.at(2, 2).is_filled());

    // Ctrl goes down in one frame; Y is tapped and Ctrl let go in the next: Ctrl+Y.
    harness.push_key(SDL_SCANCODE_LCTRL, true);
    harness.step();
    harness.push_key(SDL_SCANCODE_Y, true);
    harness.push_key(SDL_SCANCODE_Y, false);
    harness.push_key(SDL_SCANCODE_LCTRL, false);
    harness.step_through_releases();
    harness.step(2);
    EXPECT_TRUE(puzzle.grid.at(2, 2).is_filled());

    // Z first and Ctrl after it, in one frame: a plain Z, nothing undone.
    harness.push_key(SDL_SCANCODE_Z, true);
    harness.push_key(SDL_SCANCODE_LCTRL, true);
    harness.step();
    harness.push_key(SDL_SCANCODE_Z, false);
    harness.push_key(SDL_SCANCODE_LCTRL, false);
    harness.step(3);
    EXPECT_TRUE(puzzle.grid.at(2, 2).is_filled());
}

TEST(InputEvents, AHexCodeTypedIntoTheColoursWindowArrivesWholeAndThePaletteStays) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    const PalettePanel& side_palette = editor->info_panel().palette_panel();
    const Rect swatch = side_palette.swatch_rect(0);
    const Point first{swatch.x + swatch.width / 2, swatch.y + swatch.height / 2};
    harness.click(first.x, first.y);
    SDL_Event second_click{};
    second_click.type = SDL_MOUSEBUTTONDOWN;
    second_click.button.button = SDL_BUTTON_LEFT;
    second_click.button.state = SDL_PRESSED;
    second_click.button.clicks = 2;
    second_click.button.x = first.x;
    second_click.button.y = first.y;
    harness.push(second_click);
    harness.step();
    harness.push_mouse_button(first.x, first.y, false);
    harness.step(2);
    ColorsView* colours = harness.top<ColorsView>();
    ASSERT_NE(colours, nullptr);
    const ColorPalette palette_before = editor->puzzle().palette;
    const std::size_t selected_before = colours->colours().selected_index();
    const std::string name_before = colours->name_field().text();

    TextBox& hex = colours->hex_field();
    harness.click(hex.x + hex.width / 2, hex.y + hex.height / 2);
    harness.step();
    ASSERT_TRUE(hex.has_focus());
    hex.set_text("");
    // Home and End move the caret, Alt is held for nothing in particular: all are the field's.
    harness.type_keys("#3366CC");
    harness.tap(SDL_SCANCODE_HOME);
    harness.tap(SDL_SCANCODE_LALT);
    harness.tap(SDL_SCANCODE_END);
    harness.step(2);
    harness.keep_screenshot("colours_typed_hex");

    EXPECT_EQ(hex.text(), "#3366CC");
    EXPECT_EQ(hex.caret_position(), 7u);
    EXPECT_EQ(colours->name_field().text(), name_before);
    EXPECT_EQ(colours->colours().selected_index(), selected_before);
    EXPECT_EQ(editor->puzzle().palette, palette_before);

    // Out of the field, the digits pick colours again.
    harness.click(colours->box().x + 4, colours->box().y + 4);
    harness.step();
    ASSERT_FALSE(hex.has_focus());
    harness.type_keys("2");
    harness.step();
    EXPECT_EQ(colours->colours().selected_index(), 1u);
}

TEST(InputEvents, EachChooserListsTheFilesOfItsMode) {
    const fs::path folder = Harness::make_temporary_folder("tavlo-chooser");
    fs::create_directory(folder / "holiday");
    for (const char* name : {"flag.png", "scan.BMP", "wave.gif", "notes.txt", "cross.non",
                             "drawn.pbm", "photo.png.tmp"}) {
        std::ofstream(folder / name) << "x";
    }

    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    harness.click_menu("Import picture...");
    auto* importer = harness.top<FileView>();
    ASSERT_NE(importer, nullptr);
    ASSERT_EQ(importer->mode(), FileView::IMPORT_PICTURE);
    importer->navigate_to(folder.string());
    harness.step(3);
    harness.keep_screenshot("import_chooser");
    // A .pbm is what the export writes, not a picture the import reads.
    EXPECT_EQ(listed_names(*importer),
              (std::vector<std::string>{"holiday", "flag.png", "scan.BMP", "wave.gif"}));
    // A listed picture is chosen with the keyboard like any file.
    for (int i = 0; i < 2; ++i) {
        harness.tap(SDL_SCANCODE_DOWN);
    }
    ASSERT_EQ(importer->list().selected_name(), "flag.png");
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(2);
    // "x" is no picture: the import says so, over the editor.
    EXPECT_EQ(harness.top<FileView>(), nullptr);
    EXPECT_EQ(harness.top<ImportPictureView>(), nullptr);
    harness.tap(SDL_SCANCODE_RETURN);
    harness.step(3);
    ASSERT_EQ(harness.top<PuzzleView>(), editor);

    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(2);
    harness.click_menu("Export picture...");
    auto* exporter = harness.top<FileView>();
    ASSERT_NE(exporter, nullptr);
    ASSERT_EQ(exporter->mode(), FileView::EXPORT_PICTURE);
    exporter->navigate_to(folder.string());
    harness.step(3);
    EXPECT_EQ(listed_names(*exporter),
              (std::vector<std::string>{"holiday", "drawn.pbm", "flag.png"}));

    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

TEST(InputEvents, AltPicksTheNextColourOnlyWhenTappedOnItsOwn) {
    Harness harness;
    PuzzleView* editor = open_editor(harness);
    ASSERT_NE(editor, nullptr);
    const PalettePanel& palette = editor->info_panel().palette_panel();
    ASSERT_EQ(palette.selected_index(), 0u);

    // Right Alt as AltGr typing a character, then Alt held while the window loses the
    // keyboard (the system lets go of it then): the colour stays.
    harness.push_key(SDL_SCANCODE_RALT, true);
    harness.push_key(SDL_SCANCODE_Q, true);
    harness.push_key(SDL_SCANCODE_Q, false);
    harness.push_key(SDL_SCANCODE_RALT, false);
    harness.step_through_releases();
    harness.push_key(SDL_SCANCODE_LALT, true);
    harness.step();
    harness.push_key(SDL_SCANCODE_LALT, false);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(harness.window());
    harness.push(focus);
    harness.step(2);
    EXPECT_EQ(palette.selected_index(), 0u);

    harness.tap(SDL_SCANCODE_LALT);
    harness.step();
    EXPECT_EQ(palette.selected_index(), 1u);
}
