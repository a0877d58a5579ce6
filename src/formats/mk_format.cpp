// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/mk_format.hpp"

#include "formats/clue_reading.hpp"
#include "formats/format_errors.hpp"
#include "formats/puzzle_limits.hpp"
#include "formats/text_helpers.hpp"

#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace mk_format {

namespace {

// Reads and writes a plain text format for single-colour puzzles: a line with height and width,
// one line of clue lengths per row, a '#' line, then one line per column. The size line must be
// read first, because it tells read_clues how many lines to take and how long a clue line may get.
// The summary needs nothing beyond that first line.
const char* const mismatch_message =
    "mk_format::read_clues: number of clue lines does not match puzzle dimensions";

// A size field as a stream reads a signed int: a value beyond the int range fails the read.
bool read_size_field(std::istream& in, int& value) {
    long long number = 0;
    if (!(in >> number)) {
        return false;
    }
    // Clamped values still count as read: 5000000000 becomes the largest int and -5 becomes 0.
    if (number > std::numeric_limits<int>::max()) {
        value = std::numeric_limits<int>::max();
    } else {
        value = number < 0 ? 0 : static_cast<int>(number);
    }
    return true;
}

} // namespace

// A field that is missing or not a number stays 0, and a bad first field leaves the second unread.
void read_size_line(const std::string& line, int& first, int& second) {
    std::istringstream in(line);
    first = 0;
    second = 0;
    if (read_size_field(in, first)) {
        read_size_field(in, second);
    }
}

// An empty list still writes its line ending, since read_clues counts lines.
void write_clue_lists(std::ostream& out, const std::vector<ClueList>& lists) {
    for (const ClueList& clues : lists) {
        bool first = true;
        for (const Clue& clue : clues) {
            out << (first ? "" : " ") << clue.length;
            first = false;
        }
        out << '\n';
    }
}

void write(std::ostream& out, const Puzzle& puzzle) {
    // Clues are written as lengths alone, so further colours would be lost. The test comes before
    // any output.
    if (puzzle.palette.size() > 2) {
        throw UnsupportedFeature(
            "mk_format::write: multicolor puzzles are not supported by .mk format");
    }
    out << puzzle.height() << ' ' << puzzle.width() << '\n';
    write_clue_lists(out, puzzle.row_clues);
    out << "#\n";
    write_clue_lists(out, puzzle.column_clues);
}

void read(std::istream& in, PuzzleData& data) {
    std::string line;
    read_line(in, line);
    read_size_line(line, data.height, data.width);
    check_puzzle_side(data.height, "mk_format::read", "height");
    check_puzzle_side(data.width, "mk_format::read", "width");
    read_clues(in, data, LineOrientation::ROW);
    // The separator is optional: without it the column clues start right here.
    if (in.peek() == '#') {
        read_line(in, line);
    }
    read_clues(in, data, LineOrientation::COLUMN);
}

void read_clues(std::istream& in, PuzzleData& data, LineOrientation orientation) {
    bool rows = orientation == LineOrientation::ROW;
    int count = rows ? data.height : data.width;
    const int line_length = rows ? data.width : data.height;
    auto& lists = rows ? data.row_clues : data.column_clues;
    std::string line;
    for (int i = 0; i < count; ++i) {
        // A '#' or the end of input before count lines means the block is too short.
        if (!read_line(in, line) || (!line.empty() && line[0] == '#')) {
            throw InvalidPuzzleFile(mismatch_message);
        }
        ClueList clues;
        std::size_t pos = 0;
        int number = 0;
        // Each clue after the first needs a gap before it. Reading stops as soon as the line
        // cannot hold them: millions of clues would cost far more memory than the file.
        long long needed = -1;
        while (read_clue_number(line, pos, number, "mk_format::read_clues")) {
            if (number > 0) {
                needed += number + 1;
            }
            // With length 10, "3 4 1" needs 10 and passes, while "3 4 2" needs 11 and is refused.
            if (needed > line_length) {
                throw InvalidPuzzleFile(clues_too_long_message(
                    "mk_format::read_clues", (rows ? "row " : "column ") + std::to_string(i + 1),
                    line_length));
            }
            clues.push_back(Clue{number, Color{0, 0, 0}});
        }
        lists.push_back(normalize_clues(std::move(clues)));
    }
}

void read_summary(std::istream& in, PuzzleSummary& summary) {
    std::string line;
    read_line(in, line);
    read_size_line(line, summary.height, summary.width);
    summary.multicolor = false;
}

} // namespace mk_format
