// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/grid_text.hpp"

#include "formats/format_errors.hpp"
#include "formats/puzzle_limits.hpp"
#include "formats/text_helpers.hpp"

#include <algorithm>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const Color black_color{0, 0, 0};

// A grid block's own palette: black 'X' and the background '.' for unknown cells. The
// background has a colour no cell can have, so that a filled cell of the usual background
// colour (white) gets a symbol of its own instead of reading back as an unknown cell.
ColorPalette block_palette() {
    ColorPalette palette;
    palette.set_color(black_color, "black", 'X');
    palette.set_color(Color{-1, -1, -1}, background_name, '.');
    return palette;
}

// Symbols a colour line and a grid row can carry: no white space or control character, not
// the row delimiter and not the fixed symbols of black and unknown cells.
bool is_block_symbol(char symbol) {
    // Where char is signed, bytes above 127 are negative; the cast makes them count as greater
    // than a space.
    auto code = static_cast<unsigned char>(symbol);
    return code > ' ' && symbol != '|' && symbol != '.' && symbol != 'X';
}

// '0' to '9', 'a' to 'z', then every other usable character; false once all are taken.
bool advance_block_symbol(char& symbol) {
    // After 'z' comes '{', then '|' is rejected and '}' is next. The walk wraps round past the
    // highest character value and is over when it is back at '0', the symbol write_grid_block
    // starts from.
    do {
        symbol = symbol == '9' ? 'a' : static_cast<char>(symbol + 1);
    } while (!is_block_symbol(symbol));
    return symbol != '0';
}

} // namespace

void write_grid(std::ostream& out, const PuzzleGrid& grid, const ColorPalette& palette) {
    const char unknown_symbol = palette.at(background_name).symbol;
    const uint32_t width = grid.width();
    const uint32_t height = grid.height();
    for (uint32_t y = 0; y < height; ++y) {
        std::string row = "|";
        for (uint32_t x = 0; x < width; ++x) {
            // Row-major order: with width 5, the cell at x = 2, y = 1 is number 1 * 5 + 2 = 7.
            const Cell& cell = grid.cells()[y * width + x];
            if (cell.is_filled()) {
                const PaletteEntry* entry = palette.find_color(cell.color);
                if (entry == nullptr) {
                    throw std::logic_error("::write_grid: color not found in palette");
                }
                row += entry->symbol;
            } else if (cell.is_blank()) {
                row += ' ';
            } else {
                row += unknown_symbol;
            }
        }
        row += "|\n";
        // Each row goes out only once it is complete, so a colour missing from the palette leaves
        // whole rows behind, never part of one.
        out << row;
    }
}

void read_grid(std::istream& in, PuzzleGrid& grid, const ColorPalette& palette) {
    const PaletteEntry* background = palette.find(background_name);
    const PaletteEntry* black = palette.find_color(black_color);
    const bool has_unknown_symbol = background != nullptr;
    const char unknown_symbol = has_unknown_symbol ? background->symbol : 0;
    const bool has_black_symbol = black != nullptr;
    const char black_symbol = has_black_symbol ? black->symbol : 0;

    std::vector<Cell> cells;
    uint32_t width = 0;
    std::string line;
    uint32_t rows = 0;
    while (in.good() && in.peek() == '|') {
        read_line(in, line);
        uint32_t added = 0;
        for (char c : line) {
            Cell cell;
            if (c == '|') {
                continue;
            } else if (c == ' ') {
                cell.state = CellState::BLANK;
            } else if (has_unknown_symbol && c == unknown_symbol) {
                cell.state = CellState::UNKNOWN;
            } else if (has_black_symbol && c == black_symbol) {
                cell = {CellState::FILLED, black_color};
            } else if (const PaletteEntry* entry = palette.find_symbol(c)) {
                cell = {CellState::FILLED, entry->color};
            } else {
                continue;
            }
            // Refused before the cells of a row longer than any puzzle are stored.
            if (++added > max_puzzle_side) {
                throw InvalidPuzzleFile("::read_grid: grid larger than the size limit");
            }
            cells.push_back(cell);
        }
        width = std::max(width, added);
        if (++rows > max_puzzle_side) {
            throw InvalidPuzzleFile("::read_grid: grid larger than the size limit");
        }
    }
    if (width != 0 && cells.size() % width != 0) {
        throw InvalidPuzzleFile("::read_grid: invalid puzzle state");
    }
    grid = PuzzleGrid(width, std::move(cells));
}

void write_grid_block(std::ostream& out, const PuzzleGrid& grid) {
    ColorPalette local = block_palette();
    char symbol = '0';
    bool symbols_left = true;
    for (const Cell& cell : grid.cells()) {
        // Black is in the palette from the start and gets no line. Any other colour gets one at
        // its first cell: red, black, blue, red gives red '0' and blue '1'.
        if (local.find_color(cell.color) != nullptr) {
            continue;
        }
        // Running out of symbols is an error only when a further colour turns up, not when the
        // last symbol is handed out.
        if (!symbols_left) {
            throw std::logic_error("::write_grid_block: too many colors for one grid");
        }
        local.set_color(cell.color, std::string(1, symbol), symbol);
        out << symbol << '=';
        write_hex(out, cell.color);
        out << '\n';
        symbols_left = advance_block_symbol(symbol);
    }
    write_grid(out, grid, local);
}

void read_grid_block(std::istream& in, PuzzleGrid& grid) {
    ColorPalette local = block_palette();
    std::string line;
    // The stream still counts as good until peek meets the end, so the end of input needs a test
    // of its own.
    while (in.good() && in.peek() != '|' && in.peek() != std::char_traits<char>::eof()) {
        read_line(in, line);
        std::size_t i = 0;
        while (i < line.size() && is_space(line[i])) {
            ++i;
        }
        if (i == line.size()) {
            continue;
        }
        char symbol = line[i];
        // The character after the symbol is skipped whatever it is, and a '#' before the digits is
        // optional: "a=#102030" gives symbol 'a' and "102030". A line with nothing after its
        // symbol gives an empty text, as substr would throw for a start past the end.
        std::string rest = i + 2 <= line.size() ? line.substr(i + 2) : std::string();
        if (!rest.empty() && rest[0] == '#') {
            rest.erase(0, 1);
        }
        std::istringstream colour_text(rest);
        Color color;
        read_hex(colour_text, color);
        local.set_color(color, std::string(1, symbol), symbol);
    }
    read_grid(in, grid, local);
}
