// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/palette_editing.hpp"

#include "model/puzzle.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

// Symbols that the grid texts of the formats read as themselves.
constexpr std::string_view symbol_candidates =
    "abcdefghijklmnopqrstuvwyzABCDEFGHIJKLMNOPQRSTUVWYZ&*+-~^?<>";

// The result refers to the entry that find returned, so callers that go on to edit that entry take
// a copy first.
const PaletteEntry& entry_named(const ColorPalette& palette, const std::string& name) {
    const PaletteEntry* entry = palette.find(name);
    if (!entry) {
        throw PaletteEditError("There is no colour named \"" + name + "\".");
    }
    return *entry;
}

void check_new_name(const ColorPalette& palette, const std::string& name) {
    if (name.empty()) {
        throw PaletteEditError("A colour needs a name.");
    }
    if (palette.contains(name)) {
        throw PaletteEditError("There is already a colour named \"" + name + "\".");
    }
}

// The background is tested first so that it gets its own message. Only exact matches are refused;
// a shade one step away passes.
void check_new_color(const ColorPalette& palette, const Color& color) {
    if (const PaletteEntry* background = palette.find(background_name);
        background && background->color == color) {
        throw PaletteEditError("This is the colour of the background.");
    }
    if (const PaletteEntry* same = palette.find_color(color)) {
        throw PaletteEditError("\"" + same->name + "\" already has this colour.");
    }
}

// Takes the first unused candidate in list order, or 0 when all are taken.
char free_symbol(const ColorPalette& palette) {
    for (char candidate : symbol_candidates) {
        if (!palette.find_symbol(candidate)) {
            return candidate;
        }
    }
    return 0;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // tolower is undefined for negative values other than EOF, which a plain char outside ASCII
    // can have, hence the cast to unsigned char.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::array<PresetColor, 24>& preset_colors() {
    static const std::array<PresetColor, 24> presets{{
        {{0, 0, 0}, "black"},       {{128, 128, 128}, "grey"},     {{200, 200, 200}, "silver"},
        {{128, 0, 0}, "maroon"},    {{220, 20, 60}, "red"},        {{255, 160, 190}, "pink"},
        {{140, 80, 30}, "brown"},   {{245, 130, 30}, "orange"},    {{255, 210, 160}, "apricot"},
        {{128, 128, 0}, "olive"},   {{255, 220, 0}, "yellow"},     {{255, 245, 190}, "cream"},
        {{170, 230, 40}, "lime"},   {{40, 170, 60}, "green"},      {{0, 90, 30}, "forest"},
        {{170, 240, 200}, "mint"},  {{0, 128, 128}, "teal"},       {{60, 220, 230}, "cyan"},
        {{0, 0, 128}, "navy"},      {{30, 100, 220}, "blue"},      {{130, 190, 240}, "sky"},
        {{120, 40, 170}, "purple"}, {{210, 180, 250}, "lavender"}, {{230, 40, 200}, "magenta"},
    }};
    return presets;
}

// Writes color only on success. A single leading # is dropped; a second one fails as a digit.
bool parse_hex_color(const std::string& text, Color& color) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '#') {
        digits.remove_prefix(1);
    }
    if (digits.size() != 6) {
        return false;
    }
    int components[3] = {0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        const int value = hex_digit(digits[static_cast<std::size_t>(i)]);
        if (value < 0) {
            return false;
        }
        // Two digits feed each component: in "#1E64DC", 1E gives 1 * 16 + 14 = 30, and the whole
        // text gives 30, 100, 220.
        components[i / 2] = components[i / 2] * 16 + value;
    }
    color = Color{components[0], components[1], components[2]};
    return true;
}

void add_palette_color(Puzzle& puzzle, const Color& color, const std::string& name) {
    if (puzzle.palette.color_count() >= max_palette_colors) {
        throw PaletteEditError("A puzzle can have at most " + std::to_string(max_palette_colors) +
                               " colours.");
    }
    // set_color replaces an entry it finds by name or by colour, so both must be new for an entry
    // to be added. All checks precede the change, so a throw leaves the palette as it was.
    check_new_name(puzzle.palette, name);
    check_new_color(puzzle.palette, color);
    puzzle.palette.set_color(color, name, free_symbol(puzzle.palette));
}

void change_palette_color(Puzzle& puzzle, const std::string& name, const Color& color) {
    const PaletteEntry entry = entry_named(puzzle.palette, name);
    // Without this early return, check_new_color would find the entry itself and report its colour
    // as taken.
    if (entry.color == color) {
        return;
    }
    check_new_color(puzzle.palette, color);
    for (int y = 0; y < puzzle.height(); ++y) {
        for (int x = 0; x < puzzle.width(); ++x) {
            const Cell& cell = puzzle.grid.at(x, y);
            // Unknown and blank cells can still carry a colour from earlier; they are left alone.
            // Repainting through set_filled marks the lines dirty, but the clue lists keep the old
            // colour until update_lines(true) runs.
            if (cell.is_filled() && cell.color == entry.color) {
                puzzle.set_filled(x, y, color);
            }
        }
    }
    // Replaced where it stands: no entry has the new colour, so the name finds it.
    puzzle.palette.set_color(color, name, entry.symbol);
}

// Cells refer to a colour by value, not by name, so neither the grid nor the dirty sets are
// touched.
void rename_palette_color(Puzzle& puzzle, const std::string& name, const std::string& new_name) {
    const PaletteEntry entry = entry_named(puzzle.palette, name);
    // Comes before the background test, so giving the background its own name again is no error.
    if (new_name == name) {
        return;
    }
    if (name == background_name) {
        throw PaletteEditError("The background keeps its name.");
    }
    check_new_name(puzzle.palette, new_name);
    // Replaced where it stands: the colour finds it.
    puzzle.palette.set_color(entry.color, new_name, entry.symbol);
}

void move_palette_color(Puzzle& puzzle, const std::string& name, std::size_t position) {
    // Called only for its throw: with an unknown name, the search below would yield an index past
    // the last entry.
    entry_named(puzzle.palette, name);
    if (name == background_name) {
        throw PaletteEditError("The background has no place among the colours.");
    }
    const auto& entries = puzzle.palette.entries();
    const std::size_t from = static_cast<std::size_t>(
        std::find_if(entries.begin(), entries.end(),
                     [&](const PaletteEntry& entry) { return entry.name == name; }) -
        entries.begin());
    // The background does not count as a place. With three colours and a background, position 9
    // becomes 2. The named entry is itself a colour, so colours is at least 1 and the subtraction
    // below cannot wrap.
    const std::size_t colours =
        puzzle.palette.contains(background_name) ? entries.size() - 1 : entries.size();
    puzzle.palette.move_entry(from, std::min(position, colours - 1));
}

// Uses the same test as remove_palette_color, so this is the number of cells a removal would turn
// unknown.
std::size_t cells_painted_in(const Puzzle& puzzle, const std::string& name) {
    const Color color = entry_named(puzzle.palette, name).color;
    std::size_t count = 0;
    for (const Cell& cell : puzzle.grid.cells()) {
        count += cell.is_filled() && cell.color == color ? 1 : 0;
    }
    return count;
}

void remove_palette_color(Puzzle& puzzle, const std::string& name) {
    const PaletteEntry entry = entry_named(puzzle.palette, name);
    if (name == background_name) {
        throw PaletteEditError("The background cannot be removed.");
    }
    const bool has_background = puzzle.palette.contains(background_name);
    // The smallest palette allowed is one colour, plus the background if there is one: with a
    // background and red, size 2 is refused.
    if (puzzle.palette.size() <= (has_background ? 2u : 1u)) {
        throw PaletteEditError("A puzzle needs at least one colour.");
    }
    for (int y = 0; y < puzzle.height(); ++y) {
        for (int x = 0; x < puzzle.width(); ++x) {
            const Cell& cell = puzzle.grid.at(x, y);
            if (cell.is_filled() && cell.color == entry.color) {
                puzzle.set_unknown(x, y);
            }
        }
    }
    // Erased after the cells, so no filled cell is left in a colour the palette has lost. The
    // clues still name it until update_lines(true).
    puzzle.palette.erase(name);
}
