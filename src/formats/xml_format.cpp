// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xml_format.hpp"

#include "formats/format_errors.hpp"
#include "formats/puzzle_limits.hpp"
#include "formats/text_helpers.hpp"
#include "model/clues.hpp"

#include <algorithm>
#include <cstddef>
#include <istream>
#include <iterator>
#include <map>
#include <ostream>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace xml_format {

namespace {

const std::string where = "xml_format::read";

// Colours every file may use without declaring them.
const char* const white_name = "white";
const char* const black_name = "black";

// Elements holding the properties, and the property each one becomes.
const std::pair<const char*, const char*> property_elements[] = {
    {"title", "title"}, {"author", "by"},         {"copyright", "copyright"},
    {"id", "id"},       {"source", "collection"}, {"description", "description"},
};

// What the file says about one colour; a symbol of 0 means that it gives none.
struct FileColor {
    Color color;
    char symbol = 0;
};

// The document is read whole before it is looked at: a refusal is about no line until the
// element it concerns names its own (SourceLines::within).
[[noreturn]] void refuse(const std::string& message) {
    InvalidPuzzleFile error(where + ": " + message);
    // SourceLines::name_line looks for this 0 before it fills in a line.
    error.set_line(0);
    throw error;
}

// XML holds no control characters but tab, line feed and carriage return, and an attribute
// turns those into spaces; they are left out of what is written.
std::string xml_text(const std::string& text, bool keep_line_breaks) {
    std::string result;
    for (char c : text) {
        const bool line_break = c == '\t' || c == '\n' || c == '\r';
        // The cast matters where char is signed: the bytes of UTF-8 characters are above 127 and
        // would otherwise compare as negative and be dropped.
        if (static_cast<unsigned char>(c) >= 0x20 || (keep_line_breaks && line_break)) {
            result += c;
        }
    }
    return result;
}

// The lines of the text a document was parsed from, to name the line of a refused element.
class SourceLines {
public:
    // Keeps a reference, not a copy, so the text must outlive this object.
    explicit SourceLines(const std::string& text) : text(text) {}

    // Runs `read` on what `node` holds; a refusal from it that names no line gets the line
    // where the element starts.
    template <typename Read> auto within(pugi::xml_node node, Read read) const {
        // Calls may be nested, and the innermost element wins. A bad count inside a puzzle gets
        // the line of the count; the outer call for the puzzle then finds a line other than 0 and
        // leaves it. The bare throw passes on the same object, so the line set on it is kept.
        try {
            return read();
        } catch (InvalidPuzzleFile& error) {
            name_line(error, node);
            throw;
        } catch (PuzzleFileOutOfRange& error) {
            name_line(error, node);
            throw;
        }
    }

private:
    void name_line(ErrorLine& error, pugi::xml_node node) const {
        const std::ptrdiff_t offset = node.offset_debug();
        if (error.line() == 0 && offset >= 0) {
            // Clamped so that the iterator cannot run past the end of the text.
            const auto end = text.begin() + std::min<std::ptrdiff_t>(
                                                offset, static_cast<std::ptrdiff_t>(text.size()));
            error.set_line(1 + static_cast<int>(std::count(text.begin(), end, '\n')));
        }
    }

    const std::string& text;
};

pugi::xml_document parse(const std::string& text) {
    pugi::xml_document document;
    // load_buffer parses a copy, so the document does not point into the text.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        InvalidPuzzleFile error(where + ": not a valid XML file (" + result.description() + ")");
        const auto end =
            text.begin() +
            std::min<std::ptrdiff_t>(result.offset, static_cast<std::ptrdiff_t>(text.size()));
        error.set_line(1 + static_cast<int>(std::count(text.begin(), end, '\n')));
        throw error;
    }
    return document;
}

// The puzzles of the file: the children of <puzzleset>, or a lone <puzzle> root.
std::vector<pugi::xml_node> puzzles_of(const pugi::xml_document& document) {
    const pugi::xml_node root = document.document_element();
    // The nodes are handles into the document, which must outlive them. Another root element gives
    // an empty list, and the callers decide what that means.
    std::vector<pugi::xml_node> puzzles;
    if (std::string(root.name()) == "puzzle") {
        puzzles.push_back(root);
    } else if (std::string(root.name()) == "puzzleset") {
        for (pugi::xml_node puzzle : root.children("puzzle")) {
            puzzles.push_back(puzzle);
        }
    }
    return puzzles;
}

// The value of a hexadecimal digit in either case, so 'C' gives 12, or -1 for another character.
int hex_digit(char c) {
    if (is_digit(c)) {
        return c - '0';
    }
    const char lower = to_lower(std::string(1, c))[0];
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "rgb" or "rrggbb", with or without a leading '#'.
Color parse_color(const std::string& raw) {
    std::string text = trim(raw);
    if (!text.empty() && text[0] == '#') {
        text.erase(0, 1);
    }
    std::vector<int> digits;
    for (char c : text) {
        digits.push_back(hex_digit(c));
        if (digits.back() < 0) {
            refuse("the color \"" + trim(raw) +
                   "\" is not written as RGB or RRGGBB in hexadecimal");
        }
    }
    if (digits.size() == 3) {
        // Multiplying by 17 doubles the digit, as 17 is 16 + 1: "f80" gives 255, 136, 0, the same
        // as "ff8800".
        return Color(digits[0] * 17, digits[1] * 17, digits[2] * 17);
    }
    if (digits.size() == 6) {
        // Two digits make one channel: "FF8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128,
        // then 0.
        return Color(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3],
                     digits[4] * 16 + digits[5]);
    }
    refuse("the color \"" + trim(raw) + "\" is not written as RGB or RRGGBB in hexadecimal");
}

// Collects the colours by the names the file gives them. The map sorts by name and so loses the
// order of declaration, which is why arrange_as_declared goes through the elements again.
std::map<std::string, FileColor> colors_of(pugi::xml_node puzzle, const SourceLines& lines) {
    std::map<std::string, FileColor> colors = {{white_name, {colors::white, '.'}},
                                               {black_name, {colors::black, 'X'}}};
    for (pugi::xml_node color : puzzle.children("color")) {
        lines.within(color, [&] {
            const std::string name = color.attribute("name").value();
            if (name.empty()) {
                refuse("a color has no name");
            }
            const std::string symbol = color.attribute("char").value();
            // Assigning by name lets a file redefine white or black, and the last of several
            // declarations of one name counts. Of a longer char attribute only the first byte is
            // kept.
            colors[name] = {parse_color(color.child_value()), symbol.empty() ? '\0' : symbol[0]};
        });
    }
    return colors;
}

// Any count that fits an int is taken here; clues that cannot fit their line are refused
// with those of every format once the whole puzzle is read.
int parse_count(const std::string& raw) {
    const std::string text = trim(raw);
    // Nine digits at most keeps std::stoi in range: 999999999 fits a 32-bit int, while ten digits
    // might not. Signs are refused, and so is an empty count.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        refuse("the clue count \"" + text + "\" is not a whole number of cells");
    }
    return std::stoi(text);
}

// Gives an empty node when there is no such block. Looping over its children does nothing, which
// read_summary relies on; read_clue_block tests for it.
pugi::xml_node clue_block(pugi::xml_node puzzle, const char* type) {
    return puzzle.find_child_by_attribute("clues", "type", type);
}

// Builds the palette while the clues name their colours: the background first, then every
// colour a clue uses, in the order of first use.
class PaletteBuilder {
public:
    PaletteBuilder(std::map<std::string, FileColor> file_colors, const std::string& background,
                   ColorPalette& palette)
        : file_colors(std::move(file_colors)), palette(palette) {
        // Through this->, because the parameter of the same name has been moved from.
        const auto found = this->file_colors.find(background);
        if (found == this->file_colors.end()) {
            refuse("the background color \"" + background + "\" is not defined");
        }
        // Drops the default entries, so that the palette holds just what this file uses.
        palette.clear();
        add(background_name, found->second.color,
            found->second.symbol ? found->second.symbol : '.');
        // The background goes by background_name in the palette whatever the file calls it. A clue
        // that names it is resolved like any other here, and check_clue_lists refuses it later.
        entry_of_name[background] = background_name;
    }

    // The first use of a name enters its colour into the palette; later uses find it in
    // entry_of_name. Colours that are declared but not used are left out.
    Color color_named(const std::string& name) {
        if (auto known = entry_of_name.find(name); known != entry_of_name.end()) {
            return palette.at(known->second).color;
        }
        const auto found = file_colors.find(name);
        if (found == file_colors.end()) {
            refuse("the color \"" + name + "\" is not defined");
        }
        // The value is compared with the colours entered so far, so an unused declaration may
        // repeat the value of another.
        if (name == background_name || palette.find_color(found->second.color) != nullptr) {
            // Two entries of one colour, or a second "background", could not be told apart.
            refuse("the color \"" + name + "\" has the value of another color");
        }
        add(name, found->second.color, found->second.symbol);
        entry_of_name[name] = name;
        return found->second.color;
    }

    // Puts the colours the clues use in the order the file declares them; colours used
    // without a declaration (black and white) come first.
    void arrange_as_declared(pugi::xml_node puzzle) {
        std::vector<PaletteEntry> declared;
        for (pugi::xml_node color : puzzle.children("color")) {
            const auto used = entry_of_name.find(color.attribute("name").value());
            if (used == entry_of_name.end()) {
                continue;
            }
            const PaletteEntry& entry = palette.at(used->second);
            // A name declared twice leads to the same entry, which must be listed once.
            if (std::find(declared.begin(), declared.end(), entry) == declared.end()) {
                declared.push_back(entry);
            }
        }
        std::vector<PaletteEntry> arranged;
        for (const PaletteEntry& entry : palette) {
            if (std::find(declared.begin(), declared.end(), entry) == declared.end()) {
                arranged.push_back(entry);
            }
        }
        arranged.insert(arranged.end(), declared.begin(), declared.end());
        // The entries were copied into arranged before this, since clearing ends the life of those
        // in the palette.
        palette.clear();
        for (const PaletteEntry& entry : arranged) {
            palette.declare_color(entry.color, entry.name, entry.symbol);
        }
    }

    // The colour of a picture symbol; nullptr when no colour of the clues has it.
    const PaletteEntry* entry_of_symbol(char symbol) const { return palette.find_symbol(symbol); }

private:
    void add(const std::string& name, const Color& color, char symbol) {
        const bool taken = symbol != 0 && palette.find_symbol(symbol) != nullptr;
        palette.set_color(color, name, taken ? '\0' : symbol);
        check_palette_size(palette, where);
    }

    std::map<std::string, FileColor> file_colors;
    // From a colour's name in the file to its name in the palette; the two can differ only for the
    // background.
    std::map<std::string, std::string> entry_of_name;
    ColorPalette& palette;
};

std::vector<ClueList> read_clue_block(pugi::xml_node puzzle, const char* type,
                                      const std::string& default_color, PaletteBuilder& colors,
                                      const SourceLines& lines) {
    const pugi::xml_node block = clue_block(puzzle, type);
    if (!block) {
        refuse(std::string("the puzzle has no ") +
               (std::string(type) == "rows" ? "row" : "column") + " clues");
    }
    std::vector<ClueList> lists;
    for (pugi::xml_node line : block.children("line")) {
        if (lists.size() == static_cast<std::size_t>(max_puzzle_side)) {
            lines.within(line, [&] {
                check_puzzle_side(max_puzzle_side + 1LL, where,
                                  type[0] == 'r' ? "height" : "width");
            });
        }
        ClueList clues;
        for (pugi::xml_node count : line.children("count")) {
            lines.within(count, [&] {
                const int length = parse_count(count.child_value());
                const pugi::xml_attribute color = count.attribute("color");
                const Color clue_color = colors.color_named(color ? color.value() : default_color);
                if (length > 0) {
                    clues.push_back(Clue{length, clue_color});
                }
            });
        }
        if (clues.empty()) {
            clues.push_back(Clue{});
        }
        lists.push_back(std::move(clues));
    }
    return lists;
}

// The picture rows of an <image>: "|X.X|" per row, white space between rows ignored. A
// cell is a symbol, '?' for unknown, or a bracketed set of candidates ("[X.]"), also unknown.
std::vector<std::vector<std::string>> image_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t position = 0;
    // Bars are taken in pairs: "|X.|" followed by "|.X|" gives two rows of two cells, and the
    // search goes on behind the closing bar. A last bar without a partner is ignored.
    while ((position = text.find('|', position)) != std::string::npos) {
        const std::size_t end = text.find('|', position + 1);
        if (end == std::string::npos) {
            break;
        }
        std::vector<std::string> cells;
        for (std::size_t i = position + 1; i < end; ++i) {
            if (text[i] == '[') {
                const std::size_t close = text.find(']', i);
                // The set must close before the bar that ends its row, or it would swallow part of
                // the next one.
                if (close == std::string::npos || close > end) {
                    refuse("the solution picture opens a '[' that it never closes");
                }
                // Kept with its brackets, so a set is at least two characters long and
                // read_goal_image can tell it from a symbol by its length.
                cells.push_back(text.substr(i, close - i + 1));
                i = close;
            } else if (!is_space(text[i])) {
                cells.push_back(std::string(1, text[i]));
            }
        }
        rows.push_back(std::move(cells));
        position = end + 1;
    }
    return rows;
}

PuzzleGrid read_goal_image(pugi::xml_node goal, const PuzzleData& data,
                           const PaletteBuilder& colors) {
    const auto rows = image_rows(goal.child("image").child_value());
    // A solution without an image has no rows and is refused here too, as the caller makes sure
    // that the height is above 0.
    if (rows.size() != static_cast<std::size_t>(data.height)) {
        refuse("the solution picture does not have the puzzle's size");
    }
    PuzzleGrid grid(static_cast<uint32_t>(data.width), static_cast<uint32_t>(data.height));
    for (int y = 0; y < data.height; ++y) {
        if (rows[y].size() != static_cast<std::size_t>(data.width)) {
            refuse("the solution picture does not have the puzzle's size");
        }
        for (int x = 0; x < data.width; ++x) {
            const std::string& symbol = rows[y][x];
            // Unknown cells keep the state they have in a new grid.
            if (symbol.size() != 1 || symbol[0] == '?') {
                continue;
            }
            // The palette holds the background and the colours named by counts, so a symbol of a
            // colour that is declared but otherwise unused is refused.
            const PaletteEntry* entry = colors.entry_of_symbol(symbol[0]);
            if (entry == nullptr) {
                refuse("the solution picture uses the undefined color '" + symbol + "'");
            }
            grid.set(x, y,
                     Cell{entry->name == background_name ? CellState::BLANK : CellState::FILLED,
                          entry->color});
        }
    }
    return grid;
}

// Takes the first solution that has no type or the type "goal" and passes over others. Without one
// it gives a grid that has no cells.
PuzzleGrid read_goal(pugi::xml_node puzzle, const PuzzleData& data, const PaletteBuilder& colors,
                     const SourceLines& lines) {
    pugi::xml_node goal;
    for (pugi::xml_node solution : puzzle.children("solution")) {
        const std::string type = solution.attribute("type").value();
        if (type.empty() || type == "goal") {
            goal = solution;
            break;
        }
    }
    if (!goal) {
        return {};
    }
    // When there is no image element its node is empty and has no offset, so the refusal gets the
    // line of the puzzle from the outer call in read.
    return lines.within(goal.child("image"), [&] { return read_goal_image(goal, data, colors); });
}

// The fallback stands in for an absent attribute only; one that is present but empty gives an
// empty string.
std::string attribute_or(pugi::xml_node node, const char* name, const char* fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute.value() : fallback;
}

// --- Writing ---------------------------------------------------------------------------

// Names and symbols the written colours go by: the background is "white" (what readers
// expect) unless a clue colour has that name; every name and symbol unique.
struct WrittenColors {
    // Both maps are keyed by the colour value, so they rely on no two palette entries sharing a
    // colour. A colour that got no symbol is absent from symbols.
    std::map<Color, std::string> names;
    std::map<Color, char> symbols;
    std::string background;
};

// Takes printable ASCII without the space. The bars, brackets and '?' have a meaning of their own
// in image_rows, and the others are XML markup.
bool usable_symbol(char symbol) {
    return symbol > ' ' && symbol < 127 &&
           std::string("|[]?<>&\"'").find(symbol) == std::string::npos;
}

WrittenColors written_colors(const ColorPalette& palette) {
    WrittenColors written;
    std::set<std::string> names;
    std::set<char> symbols;
    const PaletteEntry& background = palette.at(background_name);
    const bool white_taken = palette.contains(white_name);
    written.background = white_taken ? background_name : white_name;
    // The background comes first so that it has first claim on its name and symbol.
    std::vector<const PaletteEntry*> order = {&background};
    for (const PaletteEntry& entry : palette) {
        if (&entry != &background) {
            order.push_back(&entry);
        }
    }
    const std::string spare_symbols =
        "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWYZ";
    for (const PaletteEntry* entry : order) {
        std::string base = entry == &background ? written.background : xml_text(entry->name, false);
        if (base.empty()) {
            base = "color";
        }
        std::string name = base;
        // A second "red" becomes "red2" and a third "red3".
        for (int suffix = 2; names.contains(name); ++suffix) {
            name = base + std::to_string(suffix);
        }
        names.insert(name);
        written.names[entry->color] = name;

        char symbol = entry->symbol;
        // An entry without a usable symbol takes the first free spare. That may be the one a later
        // entry wanted, which then gets a spare in turn: if the first takes 'a', a later entry
        // with 'a' is written with 'b'.
        if (!usable_symbol(symbol) || symbols.contains(symbol)) {
            symbol = 0;
            for (char spare : spare_symbols) {
                if (!symbols.contains(spare)) {
                    symbol = spare;
                    break;
                }
            }
        }
        // With the spares used up the colour is written without a symbol, and write then leaves
        // out the solution picture.
        if (symbol != 0) {
            symbols.insert(symbol);
            written.symbols[entry->color] = symbol;
        }
    }
    return written;
}

// Whether the filled cells are a solution of the clues, so that they may be kept as the
// author's picture. Progress of a game in play is not.
bool cells_solve_clues(const Puzzle& puzzle) {
    // A puzzle without lines would pass both loops untested.
    if (puzzle.width() == 0 || puzzle.height() == 0) {
        return false;
    }
    for (int y = 0; y < puzzle.height(); ++y) {
        if (!line_matches_clues(puzzle.grid, LineOrientation::ROW, y, puzzle.row_clues[y])) {
            return false;
        }
    }
    for (int x = 0; x < puzzle.width(); ++x) {
        if (!line_matches_clues(puzzle.grid, LineOrientation::COLUMN, x, puzzle.column_clues[x])) {
            return false;
        }
    }
    return true;
}

// An empty line is written as a <line> without counts, which read_clue_block turns back into a
// default clue. The colour attribute is left out when it equals the default; names are never
// empty, so an empty default_color makes each count carry its colour.
void write_clue_block(pugi::xml_node puzzle, const char* type, const std::vector<ClueList>& lists,
                      const WrittenColors& colors, const std::string& default_color) {
    pugi::xml_node block = puzzle.append_child("clues");
    block.append_attribute("type") = type;
    for (const ClueList& clues : lists) {
        pugi::xml_node line = block.append_child("line");
        for (const Clue& clue : clues) {
            if (clue.length == 0) {
                continue;
            }
            pugi::xml_node count = line.append_child("count");
            // at() throws for a colour outside the palette, so the palette must hold each colour
            // the clues use.
            const std::string& name = colors.names.at(clue.color);
            if (name != default_color) {
                count.append_attribute("color") = name.c_str();
            }
            count.text() = clue.length;
        }
    }
}

// A 2 by 2 diagonal gives "|X.|" and "|.X|" on lines of their own. Cells that are not filled are
// written as background, whatever their state. Needs a symbol for each colour, since at() throws
// otherwise; write checks this before the call.
std::string goal_image(const Puzzle& puzzle, const WrittenColors& colors) {
    const char background = colors.symbols.at(puzzle.palette.at(background_name).color);
    std::string image = "\n";
    for (int y = 0; y < puzzle.height(); ++y) {
        image += '|';
        for (int x = 0; x < puzzle.width(); ++x) {
            const Cell& cell = puzzle.grid.at(x, y);
            image += cell.is_filled() ? colors.symbols.at(cell.color) : background;
        }
        image += "|\n";
    }
    return image;
}

void read_puzzle_element(pugi::xml_node puzzle, const SourceLines& lines, PuzzleData& data) {
    const std::string type = attribute_or(puzzle, "type", "grid");
    if (type != "grid") {
        refuse("puzzles of type \"" + type + "\" are not supported");
    }
    PaletteBuilder colors(colors_of(puzzle, lines),
                          attribute_or(puzzle, "backgroundcolor", white_name), data.palette);
    // Looked up only when a count has no colour of its own, so an undefined default that nothing
    // uses is not refused.
    const std::string default_color = attribute_or(puzzle, "defaultcolor", black_name);
    // Rows are read before columns, which settles the order of first use in the palette.
    data.row_clues = read_clue_block(puzzle, "rows", default_color, colors, lines);
    data.column_clues = read_clue_block(puzzle, "columns", default_color, colors, lines);
    colors.arrange_as_declared(puzzle);
    // The size is stated nowhere else than in the number of lines. read_clue_block has kept both
    // within max_puzzle_side, so the casts cannot overflow.
    data.height = static_cast<int>(data.row_clues.size());
    data.width = static_cast<int>(data.column_clues.size());
    for (const auto& [element, key] : property_elements) {
        // An element that is present but empty still sets its property, to an empty text.
        if (const pugi::xml_node node = puzzle.child(element)) {
            data.properties[key] = xml_text(trim(node.child_value()), true);
        }
    }
    // The picture is checked against the size, so it is read after the clues and skipped for a
    // puzzle without rows or columns.
    if (data.width > 0 && data.height > 0) {
        data.goal = read_goal(puzzle, data, colors, lines);
    }
}

} // namespace

void read(std::istream& in, PuzzleData& data) {
    // Kept in a local variable, because the SourceLines below refers to it for as long as the
    // puzzle is read.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const pugi::xml_document document = parse(text);
    const std::vector<pugi::xml_node> puzzles = puzzles_of(document);
    if (puzzles.empty()) {
        refuse("the file holds no <puzzle>");
    }
    const SourceLines lines(text);
    // The outermost call: a refusal that no inner element has claimed gets the line of the puzzle.
    lines.within(puzzles.front(), [&] { read_puzzle_element(puzzles.front(), lines, data); });
}

void read_summary(std::istream& in, PuzzleSummary& summary) {
    try {
        pugi::xml_document document;
        // Read straight from the stream, as no line numbers are needed here. A document that does
        // not parse leaves the summary as it was.
        if (!document.load(in)) {
            return;
        }
        const std::vector<pugi::xml_node> puzzles = puzzles_of(document);
        if (puzzles.empty()) {
            return;
        }
        const pugi::xml_node puzzle = puzzles.front();
        summary.puzzle_count = static_cast<int>(puzzles.size());
        summary.title = trim(puzzle.child_value("title"));
        summary.by = trim(puzzle.child_value("author"));
        summary.id = trim(puzzle.child_value("id"));
        summary.collection = trim(puzzle.child_value("source"));
        // Counts the lines of a block; a missing block gives 0.
        const auto lines = [&](const char* type) {
            const auto children = clue_block(puzzle, type).children("line");
            return static_cast<int>(std::distance(children.begin(), children.end()));
        };
        summary.height = lines("rows");
        summary.width = lines("columns");
        const std::string background = attribute_or(puzzle, "backgroundcolor", white_name);
        const std::string default_color = attribute_or(puzzle, "defaultcolor", black_name);
        std::set<std::string> used;
        for (const char* type : {"rows", "columns"}) {
            for (pugi::xml_node line : clue_block(puzzle, type).children("line")) {
                for (pugi::xml_node count : line.children("count")) {
                    used.insert(attribute_or(count, "color", default_color.c_str()));
                }
            }
        }
        // Colours are compared by name. Counts naming black, red and a white background leave two
        // names, so the puzzle is multicolour; black alone leaves one.
        used.erase(background);
        summary.multicolor = used.size() > 1;
    } catch (const std::exception&) {
        // Whatever was filled in stays; the browser shows a damaged file as far as it reads.
    }
}

namespace {

pugi::xml_document document_of(const Puzzle& puzzle) {
    const WrittenColors colors = written_colors(puzzle.palette);
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value("pbn SYSTEM \"https://webpbn.com/pbn-0.3.dtd\"");
    pugi::xml_node element = document.append_child("puzzleset").append_child("puzzle");
    element.append_attribute("type") = "grid";

    std::string default_color;
    if (const PaletteEntry* black = puzzle.palette.find_color(colors::black);
        black != nullptr && black->name != background_name) {
        default_color = colors.names.at(black->color);
        element.append_attribute("defaultcolor") = default_color.c_str();
    }
    element.append_attribute("backgroundcolor") = colors.background.c_str();

    // The order of the site's document type: source, id, title, author, copyright,
    // description, then the colours, the clues and the picture.
    for (const char* key : {"collection", "id", "title", "by", "copyright", "description"}) {
        if (const auto value = puzzle.property(key)) {
            for (const auto& [name, property] : property_elements) {
                if (std::string(property) == key) {
                    element.append_child(name).text() = xml_text(*value, true).c_str();
                }
            }
        }
    }
    for (const PaletteEntry& entry : puzzle.palette) {
        pugi::xml_node color = element.append_child("color");
        color.append_attribute("name") = colors.names.at(entry.color).c_str();
        if (const auto symbol = colors.symbols.find(entry.color); symbol != colors.symbols.end()) {
            color.append_attribute("char") = std::string(1, symbol->second).c_str();
        }
        color.text() = to_hex(entry.color).c_str();
    }
    write_clue_block(element, "columns", puzzle.column_clues, colors, default_color);
    write_clue_block(element, "rows", puzzle.row_clues, colors, default_color);
    if (cells_solve_clues(puzzle) && colors.symbols.size() == puzzle.palette.size()) {
        pugi::xml_node solution = element.append_child("solution");
        solution.append_attribute("type") = "goal";
        solution.append_child("image").text() = goal_image(puzzle, colors).c_str();
    }
    return document;
}

// Everything of a document as it stands, so that it is written back as it was: the white
// space between elements, comments, the document type, line ends, and entities left as
// they are written (entities the parser does not know, such as &copy;, would otherwise be
// written back as text).
constexpr unsigned int keep_everything =
    (pugi::parse_full | pugi::parse_ws_pcdata) &
    ~(pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute);

} // namespace

void write(std::ostream& out, const Puzzle& puzzle) {
    document_of(puzzle).save(out, "  ", pugi::format_default, pugi::encoding_utf8);
}

int puzzle_count(const std::string& document) {
    pugi::xml_document parsed;
    if (!parsed.load_buffer(document.data(), document.size())) {
        return 0;
    }
    return static_cast<int>(puzzles_of(parsed).size());
}

void write_in_place_of_first(std::ostream& out, const Puzzle& puzzle, const std::string& document) {
    pugi::xml_document set;
    if (!set.load_buffer(document.data(), document.size(), keep_everything)) {
        refuse("the file is not valid XML");
    }
    const std::vector<pugi::xml_node> puzzles = puzzles_of(set);
    if (puzzles.empty()) {
        refuse("the file holds no <puzzle>");
    }
    // The new puzzle as it is written on its own, indented, with the white space kept as
    // text: within the set it then reads as the others do.
    std::ostringstream alone;
    write(alone, puzzle);
    pugi::xml_document indented;
    indented.load_string(alone.str().c_str(), keep_everything);
    const pugi::xml_node replaced = puzzles.front();
    replaced.parent().insert_copy_before(puzzles_of(indented).front(), replaced);
    replaced.parent().remove_child(replaced);
    std::ostringstream written;
    set.save(written, "", pugi::format_raw | pugi::format_no_declaration | pugi::format_no_escapes,
             pugi::encoding_utf8);
    // What the file held went back unparsed; should some of it not survive that (an
    // attribute in single quotes that holds a double quote), nothing is written.
    if (puzzle_count(written.str()) != static_cast<int>(puzzles.size())) {
        refuse("the other puzzles of the set could not be kept");
    }
    out << written.str();
    if (!document.empty() && document.back() == '\n') {
        out << '\n'; // the white space outside the set is not kept, but for this
    }
}

} // namespace xml_format
