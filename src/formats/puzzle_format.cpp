// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/puzzle_format.hpp"

#include "formats/file_names.hpp"
#include "formats/g_format.hpp"
#include "formats/line_counting_buffer.hpp"
#include "formats/mk_format.hpp"
#include "formats/nin_format.hpp"
#include "formats/non_format.hpp"
#include "formats/puzzle_limits.hpp"
#include "formats/xml_format.hpp"
#include "model/clues.hpp"

#include <istream>
#include <ostream>
#include <set>
#include <string>
#include <utility>

namespace {

const PuzzleCodec codecs[] = {
    {PuzzleFormat::NON, ".non", non_format::read, non_format::write, non_format::read_summary},
    {PuzzleFormat::G, ".g", g_format::read, g_format::write, g_format::read_summary},
    {PuzzleFormat::MK, ".mk", mk_format::read, mk_format::write, mk_format::read_summary},
    {PuzzleFormat::NIN, ".nin", nin_format::read, nin_format::write, nin_format::read_summary},
    {PuzzleFormat::XML, ".xml", xml_format::read, xml_format::write, xml_format::read_summary},
};

} // namespace

const PuzzleCodec* codec_with_extension(const std::string& path) {
    const std::string extension = extension_of(path);
    for (const PuzzleCodec& codec : codecs) {
        if (codec.extension == extension) {
            return &codec;
        }
    }
    return nullptr;
}

std::span<const PuzzleCodec> puzzle_codecs() {
    return codecs;
}

const PuzzleCodec& codec_of(PuzzleFormat format) {
    for (const PuzzleCodec& codec : codecs) {
        if (codec.format == format) {
            return codec;
        }
    }
    return codecs[0];
}

PuzzleFormat format_of(const std::string& path) {
    const PuzzleCodec* codec = codec_with_extension(path);
    return codec == nullptr ? PuzzleFormat::NON : codec->format;
}

namespace {

// What every reader's record must satisfy before it becomes a puzzle. A clue block that is
// missing altogether means empty lines. Refused: a block of the wrong length, a clue colour
// the palette does not have (a colour redefined after the clues used it) or that is the
// background's, and a column colour no row uses (the writers keep only the row colours). The
// puzzle's lines, the writers and the solver's guesses rely on these.
void check_clue_lists(PuzzleData& data) {
    if (data.width <= 0 || data.height <= 0) {
        return;
    }
    std::set<Color> row_colors;
    for (auto [lists, count] :
         {std::pair{&data.row_clues, data.height}, std::pair{&data.column_clues, data.width}}) {
        if (lists->empty()) {
            lists->assign(static_cast<std::size_t>(count), ClueList{Clue{}});
        }
        if (lists->size() != static_cast<std::size_t>(count)) {
            throw InvalidPuzzleFile(
                "read_puzzle: number of clue lines does not match puzzle dimensions");
        }
        const bool rows = lists == &data.row_clues;
        const int line_length = rows ? data.width : data.height;
        for (std::size_t line = 0; line < lists->size(); ++line) {
            const ClueList& clues = (*lists)[line];
            const long long needed = cells_needed(clues);
            if (needed > line_length) {
                const std::string name = rows ? "row" : "column";
                throw InvalidPuzzleFile("read_puzzle: the clues of " + name + " " +
                                        std::to_string(line + 1) + " need " +
                                        std::to_string(needed) + " cells, but the " + name +
                                        " has only " + std::to_string(line_length));
            }
            for (const Clue& clue : clues) {
                if (clue.length == 0) {
                    continue;
                }
                const PaletteEntry* entry = data.palette.find_color(clue.color);
                if (entry == nullptr) {
                    throw InvalidPuzzleFile("read_puzzle: clue color not found in palette");
                }
                if (entry->name == background_name) {
                    // Such cells could not be told from unpainted ones.
                    throw InvalidPuzzleFile("read_puzzle: clue color is the background color");
                }
                if (rows) {
                    row_colors.insert(clue.color);
                    if (row_colors.size() > max_palette_colors) {
                        throw InvalidPuzzleFile("read_puzzle: too many colors");
                    }
                } else if (!row_colors.contains(clue.color)) {
                    throw InvalidPuzzleFile("read_puzzle: column clue color used by no row");
                }
            }
        }
    }
}

// Entries are told apart by colour (clues, cells and the writers' symbol tables) and by name
// (colour lines and clue text); a file that redefines one entry into another's colour or
// name would leave two entries that neither tells apart. A colour line that takes the
// background's value under another name leaves no background for the grid and the writers.
void check_palette(const ColorPalette& palette) {
    if (!palette.contains(background_name)) {
        throw InvalidPuzzleFile("read_puzzle: a color takes the background's value");
    }
    std::set<Color> colors;
    std::set<std::string> names;
    for (const PaletteEntry& entry : palette) {
        if (!colors.insert(entry.color).second || !names.insert(entry.name).second) {
            throw InvalidPuzzleFile("read_puzzle: two palette entries share a color or a name");
        }
    }
}

// The picture a file stores, when it is a whole solution of the puzzle's clues: checking a
// board against a picture that breaks them would call right cells wrong. Cells the picture
// leaves unknown are blank in the solution.
PuzzleGrid solution_of(PuzzleGrid goal, const Puzzle& puzzle) {
    if (goal.cells().empty() || goal.width() != puzzle.grid.width() ||
        goal.height() != puzzle.grid.height()) {
        return {};
    }
    for (Cell& cell : goal.edit_cells()) {
        if (cell.is_unknown()) {
            cell.state = CellState::BLANK;
        }
    }
    for (int y = 0; y < puzzle.height(); ++y) {
        if (!line_matches_clues(goal, LineOrientation::ROW, y, puzzle.row_clues[y])) {
            return {};
        }
    }
    for (int x = 0; x < puzzle.width(); ++x) {
        if (!line_matches_clues(goal, LineOrientation::COLUMN, x, puzzle.column_clues[x])) {
            return {};
        }
    }
    return goal;
}

// Runs the reader on a stream that counts lines, and gives its refusals the line it was on,
// unless the reader set one itself. A refusal after the reader ran out of lines is about
// what is missing, so it gets none.
void read_counting_lines(const PuzzleCodec& codec, std::istream& in, PuzzleData& data) {
    LineCountingBuffer counter(in.rdbuf());
    std::istream counted(&counter);
    try {
        codec.read(counted, data);
    } catch (ErrorLine& error) {
        const bool ran_out = counter.ran_out() || (counted.fail() && counted.eof());
        if (!error.line_known()) {
            error.set_line(ran_out ? 0 : counter.line());
        }
        in.setstate(counted.rdstate());
        throw;
    }
    in.setstate(counted.rdstate());
}

} // namespace

void read_summary(std::istream& in, PuzzleSummary& summary, PuzzleFormat format) {
    codec_of(format).read_summary(in, summary);
}

std::istream& read_puzzle(std::istream& in, Puzzle& target, PuzzleFormat format, PuzzleGrid* goal) {
    PuzzleData data;
    read_counting_lines(codec_of(format), in, data);
    check_palette(data.palette);
    check_clue_lists(data);
    Puzzle puzzle;
    // Without columns there are no rows either (the height is derived from the cells), so a
    // file with only one clue block gives a puzzle without lines, which the caller refuses.
    // Such a puzzle is 0 x 0: a width kept without rows would be written as a size line whose
    // column block is missing.
    if (data.width > 0 && data.height > 0) {
        puzzle.grid =
            PuzzleGrid(static_cast<uint32_t>(data.width), static_cast<uint32_t>(data.height));
        puzzle.row_clues = std::move(data.row_clues);
        puzzle.column_clues = std::move(data.column_clues);
    }
    puzzle.palette = std::move(data.palette);
    puzzle.properties = std::move(data.properties);
    puzzle.mark_all_dirty();
    if (goal != nullptr) {
        *goal = solution_of(std::move(data.goal), puzzle);
    }
    target = std::move(puzzle);
    return in;
}

std::ostream& write_puzzle(std::ostream& out, Puzzle puzzle, PuzzleFormat format) {
    puzzle.remove_unused_colors();
    codec_of(format).write(out, puzzle);
    return out;
}
