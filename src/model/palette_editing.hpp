// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"
#include "model/color_palette.hpp"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

struct Puzzle;

// A change to the palette that cannot be made; the message says why in plain words.
class PaletteEditError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The colours offered when the author adds one: distinct from each other and from the
// white background, light and dark shades of the common hues.
struct PresetColor {
    Color color;
    const char* name;
};
const std::array<PresetColor, 24>& preset_colors();

// Reads "#RRGGBB" or "RRGGBB" (either case); false for anything else.
bool parse_hex_color(const std::string& text, Color& color);

// Adds a colour under a new name with a symbol no other entry uses. Throws PaletteEditError
// for an empty or taken name, the background's colour, a colour already in the palette, or
// a palette that has max_palette_colors colours already.
void add_palette_color(Puzzle& puzzle, const Color& color, const std::string& name);
// Gives the named entry another colour and repaints its cells in it; the same errors for
// the new colour.
void change_palette_color(Puzzle& puzzle, const std::string& name, const Color& color);
// Renames an entry; its cells and colour stay. Throws for an empty or taken new name.
void rename_palette_color(Puzzle& puzzle, const std::string& name, const std::string& new_name);
// Moves an entry to another place among the colours (0 first; a place past the last means
// the last). The cells stay as they are. The background cannot be moved.
void move_palette_color(Puzzle& puzzle, const std::string& name, std::size_t position);
// How many cells are painted in the named entry's colour.
std::size_t cells_painted_in(const Puzzle& puzzle, const std::string& name);
// Removes an entry; its cells become background. The background itself and the last
// colour cannot be removed.
void remove_palette_color(Puzzle& puzzle, const std::string& name);
