// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/non_format.hpp"

#include "formats/clue_reading.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_limits.hpp"
#include "formats/text_helpers.hpp"

#include <istream>
#include <limits>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace non_format {

namespace {

const char* const clue_delimiters = ",: \t\v\f";
const char* const mismatch_message =
    "non_format::read_clues: number of clue lines does not match puzzle dimensions";
const char* const written_keys[] = {"title", "by", "collection", "id", "copyright", "catalogue"};

// The value of a width or height line: leading digits, an optional sign before them.
int read_size(const std::string& value, const std::string& key) {
    std::size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
        negative = value[i] == '-';
        ++i;
    }
    if (i == value.size() || !is_digit(value[i])) {
        throw InvalidPuzzleFile("non_format::read: invalid puzzle " + key);
    }
    unsigned long long number = 0;
    for (; i < value.size() && is_digit(value[i]); ++i) {
        number = number * 10 + static_cast<unsigned>(value[i] - '0');
        if (number > std::numeric_limits<uint32_t>::max()) {
            throw InvalidPuzzleFile("non_format::read: invalid puzzle " + key);
        }
    }
    long long size = negative ? -static_cast<long long>(number) : static_cast<long long>(number);
    check_puzzle_side(size, "non_format::read", key);
    return static_cast<int>(size);
}

// "rows N" counts rows and "columns N" counts columns, as other tools write them; "rows" and
// "columns" alone start the clue blocks.
std::string size_key(const std::string& key, const std::string& value) {
    if (key == "rows" && !value.empty()) {
        return "height";
    }
    if (key == "columns" && !value.empty()) {
        return "width";
    }
    return key;
}

// Lines start in the colour of the entry named black. A palette whose black was renamed has
// none; lines then start in (0, 0, 0), as the writer assumes.
Color line_start_color(const ColorPalette& palette) {
    const PaletteEntry* black = palette.find("black");
    return black != nullptr ? black->color : Color{0, 0, 0};
}

// Stops as soon as the clues need more than line_length cells: a line of millions of clues
// would otherwise cost far more memory than the file itself.
ClueList parse_clue_line(const std::string& line, const ColorPalette& palette, int line_length,
                         const std::string& line_name) {
    ClueList clues;
    long long needed = 0;
    Color current = line_start_color(palette);
    std::size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(clue_delimiters, pos);
        if (pos == std::string::npos) {
            break;
        }
        std::size_t end = line.find_first_of(clue_delimiters, pos);
        std::string token = line.substr(pos, end == std::string::npos ? end : end - pos);
        pos = end;
        std::size_t digits = 0;
        if (is_digit(token[0])) {
            unsigned long long number = 0;
            while (digits < token.size() && is_digit(token[digits])) {
                number = number * 10 + static_cast<unsigned>(token[digits] - '0');
                if (number > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
                    throw PuzzleFileOutOfRange("non_format::read_clues: clue number too large");
                }
                ++digits;
            }
            if (number > 0) {
                const bool gap =
                    !clues.empty() && clues.back().length > 0 && clues.back().color == current;
                needed += static_cast<long long>(number) + (gap ? 1 : 0);
            }
            if (needed > line_length) {
                throw InvalidPuzzleFile(
                    clues_too_long_message("non_format::read_clues", line_name, line_length));
            }
            clues.push_back(Clue{static_cast<int>(number), current});
        }
        if (digits < token.size() && is_letter(token[digits])) {
            const std::string name = token.substr(digits);
            const PaletteEntry* entry = palette.find(name);
            if (entry == nullptr) {
                throw PuzzleFileOutOfRange("non_format::read_clues: the clues of " + line_name +
                                           " use the color \"" + name +
                                           "\", which the file does not define");
            }
            current = entry->color;
        }
        if (pos == std::string::npos) {
            break;
        }
    }
    return clues;
}

void read_color_line(const std::string& value, ColorPalette& palette) {
    std::istringstream in(value);
    std::string name;
    in >> name;
    Color color;
    read_hex(in, color);
    char symbol = 0;
    in >> std::ws;
    in.get(symbol);
    if (!in) {
        symbol = 0;
    }
    // The line gives the named entry this colour. An entry of another name that had the
    // colour is replaced too, so no two entries end up sharing a name or a colour (as
    // "color background 000000" would leave beside the built-in black). The colours keep
    // the order of their lines.
    palette.declare_color(color, name, symbol);
    check_palette_size(palette, "non_format::read");
}

// Colour names are single tokens of a clue line and must start with a letter; names taken
// from other formats ("light green", "2nd") are adjusted so the file reads back.
std::string token_name(const std::string& name) {
    std::string token;
    for (char c : name) {
        auto code = static_cast<unsigned char>(c);
        bool delimiter = std::string_view(clue_delimiters).find(c) != std::string_view::npos;
        // Colour lines are unquoted on reading, so a backslash would vanish there.
        token += delimiter || code < 32 || c == '"' || c == '\\' ? '_' : c;
    }
    if (token.empty() || !is_letter(token[0])) {
        token = "c" + token;
    }
    return token;
}

std::map<Color, std::string> written_names(const ColorPalette& palette) {
    std::map<Color, std::string> names;
    std::set<std::string> used;
    for (const PaletteEntry& entry : palette) {
        std::string name = token_name(entry.name);
        std::string unique = name;
        for (int n = 2; used.count(unique) != 0; ++n) {
            unique = name + std::to_string(n);
        }
        used.insert(unique);
        names.emplace(entry.color, unique);
    }
    return names;
}

// The picture of a goal line: one digit per cell, row by row, 1 for filled and 0 for blank.
// Anything else (another length, other characters, a size not known) gives no picture: the
// line is only a help, and the clues still make a puzzle without it.
PuzzleGrid goal_picture(const std::string& digits, const PuzzleData& data) {
    if (data.width <= 0 || data.height <= 0 ||
        digits.size() != static_cast<std::size_t>(data.width) * data.height ||
        digits.find_first_not_of("01") != std::string::npos) {
        return {};
    }
    PuzzleGrid goal(static_cast<uint32_t>(data.width), static_cast<uint32_t>(data.height));
    const Color filled = line_start_color(data.palette);
    std::span<Cell> cells = goal.edit_cells();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        cells[i] = digits[i] == '1' ? Cell{CellState::FILLED, filled} : Cell{CellState::BLANK, {}};
    }
    return goal;
}

void write_clue_line(std::ostream& out, const ClueList& clues, const Color& start,
                     const std::map<Color, std::string>& names) {
    Color previous = start;
    bool first = true;
    for (const Clue& clue : clues) {
        if (!first) {
            out << ", ";
        }
        // The zero clue of an empty line has no colour worth naming (after a recoloured black
        // it may have none in the palette).
        if (clue.color != previous && clue.length != 0) {
            auto found = names.find(clue.color);
            if (found == names.end()) {
                throw std::logic_error("non_format::write: clue color not found in palette");
            }
            out << found->second << ": ";
            previous = clue.color;
        }
        out << clue.length;
        first = false;
    }
    out << '\n';
}

} // namespace

void read(std::istream& in, PuzzleData& data) {
    bool rows_read = false;
    bool columns_read = false;
    std::string line;
    while (read_line(in, line)) {
        auto [raw_key, value] = parse_property_line(line);
        std::string key = size_key(raw_key, value);
        if ((rows_read || columns_read) && !key.empty() && is_digit(key[0])) {
            // A clue line after a block: the block was longer than the size says.
            throw InvalidPuzzleFile(mismatch_message);
        }
        if (key == "width") {
            int width = read_size(value, key);
            if (columns_read && width != data.width) {
                throw InvalidPuzzleFile("non_format::read: width changed after the columns block");
            }
            data.width = width;
        } else if (key == "height") {
            int height = read_size(value, key);
            if (rows_read && height != data.height) {
                throw InvalidPuzzleFile("non_format::read: height changed after the rows block");
            }
            data.height = height;
        } else if (key == "rows") {
            if (rows_read) {
                throw InvalidPuzzleFile("non_format::read: rows block repeated");
            }
            read_clues(in, data, LineOrientation::ROW);
            rows_read = true;
        } else if (key == "columns") {
            if (columns_read) {
                throw InvalidPuzzleFile("non_format::read: columns block repeated");
            }
            read_clues(in, data, LineOrientation::COLUMN);
            columns_read = true;
        } else if (key == "color") {
            read_color_line(value, data.palette);
        } else {
            data.properties[key] = value;
        }
    }
    if (const auto goal = data.properties.find("goal"); goal != data.properties.end()) {
        data.goal = goal_picture(goal->second, data);
    }
}

void read_clues(std::istream& in, PuzzleData& data, LineOrientation orientation) {
    bool rows = orientation == LineOrientation::ROW;
    int remaining = rows ? data.height : data.width;
    auto& lists = rows ? data.row_clues : data.column_clues;
    std::string line;
    while (remaining > 0) {
        if (!read_line(in, line)) {
            throw InvalidPuzzleFile(mismatch_message);
        }
        auto [key, value] = parse_property_line(line);
        if ((key == "rows" || key == "columns") && value.empty()) {
            // The next block's header: this block was shorter than the size says.
            throw InvalidPuzzleFile(mismatch_message);
        }
        const int known_length = rows ? data.width : data.height;
        const std::string line_name =
            std::string(rows ? "row " : "column ") + std::to_string(lists.size() + 1);
        ClueList clues = parse_clue_line(
            line, data.palette, known_length > 0 ? known_length : max_puzzle_side, line_name);
        if (clues.empty()) {
            continue;
        }
        lists.push_back(normalize_clues(std::move(clues)));
        --remaining;
    }
}

void write(std::ostream& out, const Puzzle& puzzle) {
    for (const char* key : written_keys) {
        if (auto value = puzzle.property(key)) {
            out << key << " \"" << escape(*value) << "\"\n";
        }
    }
    out << "width " << puzzle.width() << '\n';
    out << "height " << puzzle.height() << '\n';

    auto names = written_names(puzzle.palette);
    if (!(puzzle.palette == default_palette())) {
        out << '\n';
        for (const PaletteEntry& entry : puzzle.palette) {
            if (entry.name == background_name && entry.color == Color{255, 255, 255}) {
                continue;
            }
            out << "color " << names.at(entry.color) << ' ';
            write_hex(out, entry.color);
            if (entry.symbol != 0) {
                out << ' ' << entry.symbol;
            }
            out << '\n';
        }
    }

    Color start = line_start_color(puzzle.palette);
    out << "\nrows\n";
    for (const ClueList& clues : puzzle.row_clues) {
        write_clue_line(out, clues, start, names);
    }
    out << "\ncolumns\n";
    for (const ClueList& clues : puzzle.column_clues) {
        write_clue_line(out, clues, start, names);
    }
}

void read_summary(std::istream& in, PuzzleSummary& summary) {
    ColorPalette palette = default_palette();
    try {
        std::string line;
        while (read_line(in, line)) {
            auto [raw_key, value] = parse_property_line(line);
            std::string key = size_key(raw_key, value);
            if (key == "title") {
                summary.title = value;
            } else if (key == "by") {
                summary.by = value;
            } else if (key == "collection") {
                summary.collection = value;
            } else if (key == "id") {
                summary.id = value;
            } else if (key == "width") {
                summary.width = read_size(value, key);
            } else if (key == "height") {
                summary.height = read_size(value, key);
            } else if (key == "color" && palette.color_count() <= max_palette_colors + 1) {
                // Past the limit the file will not read, and it is multicolour anyway.
                read_color_line(value, palette);
            }
        }
    } catch (const std::exception&) {
        // What was read so far is the summary.
    }
    // Colours besides black and the background.
    summary.multicolor = palette.size() > 2;
}

} // namespace non_format
