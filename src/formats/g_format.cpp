// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/g_format.hpp"

#include "formats/clue_reading.hpp"
#include "formats/color_names.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_limits.hpp"
#include "formats/text_helpers.hpp"

#include <algorithm>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>

namespace g_format {

namespace {

const char* const where = "g_format::read";
const Color black_color{0, 0, 0};
// Unknown colour words get a grey made distinct from every other entry.
const Color unknown_word_color{128, 128, 128};

bool starts_block(const std::string& line) {
    return !line.empty() && line[0] == ':';
}

bool is_header_end(int c) {
    return c == ':' || c == '#';
}

char lower(char c) {
    return to_lower(std::string(1, c))[0];
}

// A table symbol must read back after a clue number: no digit (it would lengthen the number),
// no white space (it would mean the default colour) and no NUL.
bool is_table_symbol(char c) {
    return c != 0 && !is_space(c) && !is_digit(c);
}

// Table symbols: the first usable character of the entry's name not yet given to an earlier
// entry, else the first free letter from a running candidate, else any free usable character.
std::map<Color, char> table_symbols(const ColorPalette& palette) {
    std::map<Color, char> symbols;
    std::set<char> taken;
    char candidate = 'a';
    for (const PaletteEntry& entry : palette) {
        char symbol = 0;
        for (char c : entry.name) {
            if (is_table_symbol(c) && taken.count(c) == 0) {
                symbol = c;
                break;
            }
        }
        if (symbol == 0) {
            while (candidate < 'z' && taken.count(candidate) != 0) {
                ++candidate;
            }
            symbol = candidate;
        }
        for (int code = 1; taken.count(symbol) != 0 && code < 256; ++code) {
            if (is_table_symbol(static_cast<char>(code))) {
                symbol = static_cast<char>(code);
            }
        }
        if (taken.count(symbol) != 0) {
            throw UnsupportedFeature("g_format::write: too many colors for the .g format");
        }
        taken.insert(symbol);
        symbols.emplace(entry.color, symbol);
    }
    return symbols;
}

void write_clue_line(std::ostream& out, const ClueList& clues,
                     const std::map<Color, char>& symbols) {
    bool first = true;
    for (const Clue& clue : clues) {
        if (clue.length == 0) {
            continue;
        }
        auto symbol = symbols.find(clue.color);
        if (symbol == symbols.end()) {
            throw std::logic_error("g_format::write: clue color not found in palette");
        }
        out << (first ? "" : " ") << clue.length << symbol->second;
        first = false;
    }
    out << '\n';
}

// What the colour table tells about one table symbol while the file is read.
struct TableEntry {
    std::string name;
    bool triangle = false;
};

struct ColorTable {
    std::map<char, std::string> names_by_symbol;
    std::map<Color, TableEntry> declared;
    std::set<std::string> declared_names;
};

Color mix(const Color& a, const Color& b) {
    return Color{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2};
}

// The nearest colour to c that no palette entry and no declared entry has yet, so that
// entries stay told apart by colour.
Color distinct_color(const Color& c, const ColorPalette& palette, const ColorTable& table) {
    auto taken = [&](const Color& color) {
        return palette.find_color(color) != nullptr || table.declared.count(color) != 0;
    };
    if (!taken(c)) {
        return c;
    }
    for (int distance = 1; distance < 256; ++distance) {
        for (int sign : {1, -1}) {
            for (int component = 2; component >= 0; --component) {
                int values[3] = {c.r, c.g, c.b};
                values[component] += sign * distance;
                if (values[component] < 0 || values[component] > 255) {
                    continue;
                }
                Color candidate{values[0], values[1], values[2]};
                if (!taken(candidate)) {
                    return candidate;
                }
            }
        }
    }
    return c;
}

Color word_color(const std::string& word) {
    return color_from_word(word).value_or(unknown_word_color);
}

void read_table_line(const std::string& raw_line, PuzzleData& data, ColorTable& table) {
    std::string line = trim(raw_line);
    if (line.empty()) {
        return;
    }
    const char table_symbol = line[0];
    std::size_t pos = 1;
    if (pos < line.size()) {
        ++pos; // the ':'
    }
    // The palette symbol is the character right after the ':'; a blank there means none.
    char palette_symbol = 0;
    if (pos < line.size() && !is_space(line[pos])) {
        palette_symbol = line[pos++];
    }
    while (pos < line.size() && is_space(line[pos])) {
        ++pos;
    }
    std::size_t word_end = pos;
    while (word_end < line.size() && !is_space(line[word_end])) {
        ++word_end;
    }
    const std::string word = line.substr(pos, word_end - pos);
    const std::string comment = trim(line.substr(word_end));

    // Glue triangles are marked by '<' or '>' either in the colour word or at the start of the
    // comment ("white/black  <<  name").
    const bool glue = word.find_first_of("<>") != std::string::npos ||
                      (!comment.empty() && (comment[0] == '<' || comment[0] == '>'));
    if (glue) {
        throw InvalidPuzzleFile(std::string(where) +
                                ": glue triangles are not supported (not a rectangular nonogram)");
    }
    std::size_t slash = word.find_first_of("/\\");
    const bool triangle = slash != std::string::npos;
    bool known_word = triangle || color_from_word(word).has_value();
    Color color = triangle
                      ? mix(word_color(word.substr(0, slash)), word_color(word.substr(slash + 1)))
                      : word_color(word);

    if (table_symbol == '0') {
        const PaletteEntry* background = data.palette.find(background_name);
        char symbol = palette_symbol != 0 ? palette_symbol
                                          : (background != nullptr ? background->symbol : '.');
        // The background takes this colour; an entry that had it (the built-in black for a
        // black background) gives way rather than becoming a second background.
        data.palette.declare_color(color, background_name, symbol);
        table.declared[color] = TableEntry{background_name, false};
        return;
    }

    // Lines that carry only a colour word are named after it ("orange", "black/orange"), or
    // after their symbol for a "#RRGGBB" word.
    std::string name = comment;
    if (name.empty()) {
        name = word.empty() || word[0] == '#' ? std::string(1, table_symbol) : word;
    }
    std::string unique = name;
    // Only the '0' line is the background; another line of that name is a colour of its own.
    for (int n = 2; table.declared_names.count(unique) != 0 || unique == background_name; ++n) {
        unique = name + std::to_string(n);
    }

    auto earlier = table.declared.find(color);
    if (earlier != table.declared.end() && !triangle && known_word && !earlier->second.triangle &&
        earlier->second.name != background_name) {
        // Two symbols for one plain colour: both stand for the same entry.
        table.names_by_symbol[table_symbol] = earlier->second.name;
        return;
    }
    const PaletteEntry* background = data.palette.find(background_name);
    bool clashes_with_background = background != nullptr && background->color == color;
    if (triangle || !known_word || clashes_with_background || earlier != table.declared.end()) {
        color = distinct_color(color, data.palette, table);
    }
    // The colours keep the order of the table.
    data.palette.declare_color(color, unique, palette_symbol);
    check_palette_size(data.palette, where);
    table.names_by_symbol[table_symbol] = unique;
    table.declared[color] = TableEntry{unique, triangle};
    table.declared_names.insert(unique);
}

// Reads table lines up to and including the row block's ':' line.
void read_table(std::istream& in, PuzzleData& data, ColorTable& table) {
    std::string line;
    while (read_line(in, line)) {
        if (starts_block(line)) {
            return;
        }
        read_table_line(line, data, table);
    }
}

// The colour of a table symbol. A later table line may have taken its entry's colour or
// name (the background line takes the colour from any entry that has it), so the entry
// can be gone.
Color table_color(const PuzzleData& data, const std::string& name, char symbol,
                  const std::string& line_name) {
    if (const PaletteEntry* entry = data.palette.find(name)) {
        return entry->color;
    }
    throw PuzzleFileOutOfRange(std::string(where) + ": the clues of " + line_name +
                               " use the color symbol '" + symbol +
                               "', whose color a later table line replaced");
}

// line_name is "row 3" or "column 1", for the messages. Stops as soon as the clues need more
// cells than any puzzle has: millions of clues would cost far more memory than the file.
ClueList parse_clue_line(const std::string& line, const PuzzleData& data, const ColorTable& table,
                         const std::string& line_name) {
    ClueList clues;
    std::size_t pos = 0;
    int number = 0;
    long long needed = 0; // at least: runs of different colours may touch
    while (read_clue_number(line, pos, number, where)) {
        needed += number;
        if (needed > max_puzzle_side) {
            throw InvalidPuzzleFile(std::string(where) + ": the clues of " + line_name +
                                    " need more cells than any puzzle has");
        }
        Color color = black_color;
        if (pos < line.size()) {
            char next = line[pos];
            if (is_space(next)) {
                auto one = table.names_by_symbol.find('1');
                if (one != table.names_by_symbol.end()) {
                    color = table_color(data, one->second, '1', line_name);
                }
            } else {
                auto named = table.names_by_symbol.find(next);
                if (named == table.names_by_symbol.end()) {
                    throw PuzzleFileOutOfRange(std::string(where) + ": the clues of " + line_name +
                                               " use the color symbol '" + next +
                                               "', which the color table does not define");
                }
                color = table_color(data, named->second, next, line_name);
                ++pos;
            }
        }
        clues.push_back(Clue{number, color});
    }
    return normalize_clues(std::move(clues));
}

void read_block(std::istream& in, PuzzleData& data, const ColorTable& table,
                std::vector<ClueList>& lists, const char* what) {
    std::string line;
    while (read_line(in, line)) {
        if (starts_block(line)) {
            return;
        }
        const std::string line_name = std::string(&lists == &data.row_clues ? "row " : "column ") +
                                      std::to_string(lists.size() + 1);
        lists.push_back(parse_clue_line(line, data, table, line_name));
        check_puzzle_side(static_cast<long long>(lists.size()), where, what);
    }
}

// The first header line: "catalogue: title" or the title alone. Later header lines are free
// text (the writer's author and copyright lines among them).
void read_header(std::istream& in, std::string& catalogue, std::string& title) {
    if (is_header_end(in.peek()) || in.peek() == std::char_traits<char>::eof()) {
        return;
    }
    std::string line;
    read_line(in, line);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        catalogue = trim(line.substr(0, colon));
        title = trim(line.substr(colon + 1));
    } else {
        title = trim(line);
    }
    while (in.good() && !is_header_end(in.peek())) {
        read_line(in, line);
    }
}

bool is_table_start(const std::string& line, char kind) {
    return line.size() >= 2 && line[0] == '#' && lower(line[1]) == kind;
}

// Header text as one line that reads back as header text: line feeds become spaces, and a
// line that would start like the table or a block gets a leading space (reading trims it).
std::string header_line(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (!text.empty() && is_header_end(text.front())) {
        text.insert(0, 1, ' ');
    }
    return text;
}

// A colour's name as the comment of its table line: a leading '<' or '>' there marks glue
// triangles, so such a name gets a letter in front.
std::string comment_name(const std::string& name) {
    return !name.empty() && (name[0] == '<' || name[0] == '>') ? "c" + name : name;
}

} // namespace

void write(std::ostream& out, const Puzzle& puzzle) {
    auto catalogue = puzzle.property("catalogue");
    auto title = puzzle.property("title");
    std::string first;
    if (catalogue && title) {
        first = *catalogue + ": " + *title;
    } else if (catalogue) {
        // The colon keeps it a catalogue: a line without one reads as the title.
        first = *catalogue + ":";
    } else if (title) {
        first = *title;
    }
    if (catalogue || title) {
        out << header_line(first) << '\n';
    }
    if (auto by = puzzle.property("by")) {
        out << header_line("by " + *by) << '\n';
    }
    if (auto copyright = puzzle.property("copyright")) {
        out << header_line(*copyright) << '\n';
    }
    out << "#d\n";
    auto symbols = table_symbols(puzzle.palette);
    const PaletteEntry& background = puzzle.palette.at(background_name);
    out << "   0:   #";
    write_hex(out, background.color);
    out << "   " << background_name << '\n';
    for (const PaletteEntry& entry : puzzle.palette) {
        if (entry.name == background_name) {
            continue;
        }
        out << "   " << symbols.at(entry.color) << ':' << (entry.symbol != 0 ? entry.symbol : ' ')
            << "  #";
        write_hex(out, entry.color);
        out << "   " << comment_name(entry.name) << '\n';
    }
    out << ": rows\n";
    for (const ClueList& clues : puzzle.row_clues) {
        write_clue_line(out, clues, symbols);
    }
    out << ": columns\n";
    for (const ClueList& clues : puzzle.column_clues) {
        write_clue_line(out, clues, symbols);
    }
}

void read(std::istream& in, PuzzleData& data) {
    std::string catalogue;
    std::string title;
    read_header(in, catalogue, title);
    if (!catalogue.empty()) {
        data.properties["catalogue"] = catalogue;
    }
    if (!title.empty()) {
        data.properties["title"] = title;
    }

    ColorTable table;
    std::string line;
    if (read_line(in, line)) {
        if (is_table_start(line, 't')) {
            throw InvalidPuzzleFile(std::string(where) +
                                    ": triddlers (hexagonal grids) are not supported");
        }
        if (is_table_start(line, 'd')) {
            read_table(in, data, table);
        }
        read_block(in, data, table, data.row_clues, "height");
        read_block(in, data, table, data.column_clues, "width");
    }
    data.height = static_cast<int>(data.row_clues.size());
    data.width = static_cast<int>(data.column_clues.size());
}

void read_summary(std::istream& in, PuzzleSummary& summary) {
    std::string catalogue;
    std::string title;
    read_header(in, catalogue, title);
    summary.title = title;

    std::string line;
    if (!read_line(in, line)) {
        return;
    }
    if (is_table_start(line, 'd')) {
        int count = 1;
        while (read_line(in, line) && !starts_block(line)) {
            std::string entry = trim(line);
            if (!entry.empty() && entry[0] != '0') {
                ++count;
            }
        }
        summary.multicolor = count > 2;
    }
    int height = 0;
    while (read_line(in, line) && !starts_block(line)) {
        ++height;
    }
    int width = 0;
    while (read_line(in, line) && !starts_block(line)) {
        ++width;
    }
    summary.height = height;
    summary.width = width;
}

} // namespace g_format
