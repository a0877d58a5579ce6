// Colours the author adds, changes and renames in the editor read back from every format
// that stores colours.
#include "format_test_support.hpp"
#include "model/palette_editing.hpp"
#include "model/puzzle.hpp"

#include <gtest/gtest.h>

TEST(EditedPaletteRoundTrip, EveryPresetAndAHexColourReadBackWithTheirNames) {
    Puzzle puzzle(default_multicolor_palette());
    puzzle.resize(26, 2);
    int column = 0;
    for (const PresetColor& preset : preset_colors()) {
        const std::string name = std::string("my_") + preset.name;
        if (puzzle.palette.find_color(preset.color)) {
            continue;
        }
        add_palette_color(puzzle, preset.color, name);
        puzzle.set_filled(column++, 0, preset.color);
    }
    add_palette_color(puzzle, Color{0x12, 0x34, 0x56}, "ink");
    rename_palette_color(puzzle, "ink", "deep_ink");
    change_palette_color(puzzle, "deep_ink", Color{0x65, 0x43, 0x21});
    puzzle.set_filled(column++, 1, Color{0x65, 0x43, 0x21});
    puzzle.update_lines(true);

    for (PuzzleFormat format : {PuzzleFormat::NON, PuzzleFormat::G}) {
        SCOPED_TRACE(static_cast<int>(format));
        const Puzzle read = read_text(write_text(puzzle, format), format);
        for (const PaletteEntry& entry : puzzle.palette) {
            if (entry.name == background_name || cells_painted_in(puzzle, entry.name) == 0) {
                continue;
            }
            const PaletteEntry* found = read.palette.find_color(entry.color);
            ASSERT_NE(found, nullptr) << entry.name;
            EXPECT_EQ(found->name, entry.name);
        }
        EXPECT_EQ(read.row_clues, puzzle.row_clues);
    }
}
