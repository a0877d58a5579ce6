// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/nin_format.hpp"

#include "formats/format_errors.hpp"
#include "formats/mk_format.hpp"
#include "formats/puzzle_limits.hpp"
#include "formats/text_helpers.hpp"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace nin_format {

namespace {

// Colours are not written. Runs of different colours may touch, runs of one colour may not,
// so without their colours the clues of a line can need more cells than it has; such a file
// could never be read again.
void check_fits_without_colors(const std::vector<ClueList>& lists, int length,
                               const char* line_name) {
    for (std::size_t line = 0; line < lists.size(); ++line) {
        ClueList plain = lists[line];
        for (Clue& clue : plain) {
            clue.color = Color{0, 0, 0};
        }
        if (cells_needed(plain) > length) {
            throw UnsupportedFeature(std::string("nin_format::write: without its colors, ") +
                                     line_name + " " + std::to_string(line + 1) +
                                     " would need more cells than it has");
        }
    }
}

} // namespace

void write(std::ostream& out, const Puzzle& puzzle) {
    // Colours would be dropped without a word, and the single-colour puzzle left behind is
    // usually contradictory. A single-colour puzzle has black and the background (the
    // caller removed the unused colours).
    if (puzzle.palette.size() > 2) {
        throw UnsupportedFeature(
            "nin_format::write: multicolor puzzles are not supported by .nin format");
    }
    check_fits_without_colors(puzzle.row_clues, puzzle.width(), "row");
    check_fits_without_colors(puzzle.column_clues, puzzle.height(), "column");
    out << puzzle.width() << ' ' << puzzle.height() << '\n';
    mk_format::write_clue_lists(out, puzzle.row_clues);
    mk_format::write_clue_lists(out, puzzle.column_clues);
}

void read(std::istream& in, PuzzleData& data) {
    std::string line;
    read_line(in, line);
    mk_format::read_size_line(line, data.width, data.height);
    check_puzzle_side(data.width, "nin_format::read", "width");
    check_puzzle_side(data.height, "nin_format::read", "height");
    mk_format::read_clues(in, data, LineOrientation::ROW);
    mk_format::read_clues(in, data, LineOrientation::COLUMN);
}

void read_summary(std::istream& in, PuzzleSummary& summary) {
    std::string line;
    read_line(in, line);
    mk_format::read_size_line(line, summary.width, summary.height);
    summary.multicolor = false;
}

} // namespace nin_format
