// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/clue_extent_bounds.hpp"

#include "model/color.hpp"

#include <algorithm>
#include <cstdint>
#include <set>

// Sorts the clues of rows and columns by digit count, then uses the counts to bound the extent of
// each line, so that lines which cannot be the longest are not measured. summarize_clue_digits
// makes the counts; longest_clue_line takes one of its two lists with the text tables for a size.
// digit_count gives the index into those tables, from 1 to 10: 0 has one digit, and -12 has two
// because the sign is dropped.
int digit_count(int length) {
    int digits = 1;
    for (int64_t rest = length < 0 ? -static_cast<int64_t>(length) : length;
         rest >= 10 && digits < most_clue_digits; rest /= 10) {
        ++digits;
    }
    return digits;
}

namespace {

// Adds to lengths and summary besides returning the counts, so the calls for rows and for columns
// build up one common result.
std::vector<ClueLineDigits> line_digits(const std::vector<ClueList>& lines, std::set<int>& lengths,
                                        ClueDigitSummary& summary) {
    std::vector<ClueLineDigits> result(lines.size());
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (const Clue& clue : lines[line]) {
            ++result[line].clues;
            ++result[line].by_digits[digit_count(clue.length)];
            lengths.insert(clue.length);
            summary.multicolour = summary.multicolour || clue.color != colors::black;
            summary.longest_clue = std::max(summary.longest_clue, clue.length);
        }
    }
    return result;
}

// With gap 4, two one-digit clues of 6 and one two-digit clue of 11, the bound is 3 * 4 + 2 * 6 +
// 11 = 35. The products are made in 64 bits so that they cannot overflow an int.
int64_t bound(const ClueLineDigits& line, int gap, const DigitTable& text) {
    int64_t extent = static_cast<int64_t>(line.clues) * gap;
    for (int digits = 1; digits <= most_clue_digits; ++digits) {
        extent += static_cast<int64_t>(line.by_digits[digits]) * text[digits];
    }
    return extent;
}

} // namespace

ClueDigitSummary summarize_clue_digits(const std::vector<ClueList>& rows,
                                       const std::vector<ClueList>& columns) {
    ClueDigitSummary summary;
    std::set<int> lengths;
    summary.rows = line_digits(rows, lengths, summary);
    summary.columns = line_digits(columns, lengths, summary);
    // The set is already sorted and free of duplicates, which gives lengths its promised order.
    summary.lengths.assign(lengths.begin(), lengths.end());
    return summary;
}

int longest_clue_line(const std::vector<ClueLineDigits>& lines, int gap,
                      const DigitTable& narrowest, const DigitTable& widest,
                      const std::function<int(int line)>& exact) {
    // With bounds of 20 to 24, 30 to 36 and 28 to 31, best_lower is 30, and only the second and
    // third line are measured.
    int64_t best_lower = 0;
    for (const ClueLineDigits& line : lines) {
        best_lower = std::max(best_lower, bound(line, gap, narrowest));
    }
    int longest = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        // Equality must pass: where narrowest and widest agree, the longest line's upper bound is
        // exactly best_lower.
        if (bound(lines[line], gap, widest) >= best_lower) {
            longest = std::max(longest, exact(static_cast<int>(line)));
        }
    }
    return longest;
}
