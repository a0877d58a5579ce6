#include "formats/nin_format.hpp"

#include "formats/format_errors.hpp"
#include "formats/mk_format.hpp"
#include "formats/puzzle_limits.hpp"
#include "formats/text_helpers.hpp"

#include <istream>
#include <ostream>
#include <string>

namespace nin_format {

void write(std::ostream& out, const Puzzle& puzzle) {
    // Colours would be dropped without a word, and the single-colour puzzle left behind is
    // usually contradictory. A single-colour puzzle has black and the background (the
    // caller removed the unused colours).
    if (puzzle.palette.size() > 2) {
        throw UnsupportedFeature(
            "nin_format::write: multicolor puzzles are not supported by .nin format");
    }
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
