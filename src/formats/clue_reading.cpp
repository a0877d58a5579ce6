// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/clue_reading.hpp"

#include "formats/format_errors.hpp"
#include "formats/text_helpers.hpp"

#include <algorithm>
#include <limits>

// Scans clue numbers by hand and tidies finished clue lists. read_clue_number works on its own
// index and sets number and pos only on success, so a caller can loop until it returns false and
// then pass the collected list to normalize_clues.
ClueList normalize_clues(ClueList clues) {
    if (clues.size() > 1) {
        std::erase_if(clues, [](const Clue& clue) { return clue.length == 0; });
    }
    if (clues.empty()) {
        clues.push_back(Clue{});
    }
    return clues;
}

bool read_clue_number(const std::string& text, std::size_t& pos, int& number,
                      const std::string& where) {
    std::size_t i = pos;
    while (i < text.size() && is_space(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size() || !is_digit(text[i])) {
        return false;
    }
    long long value = 0;
    while (i < text.size() && is_digit(text[i])) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so value stays far below the long long limit however many
        // digits follow.
        if (value > std::numeric_limits<int>::max()) {
            throw InvalidPuzzleFile(where + ": clue number too large");
        }
        ++i;
    }
    // "-0" passes as 0, and a leading '+' is accepted.
    if (negative && value != 0) {
        throw InvalidPuzzleFile(where + ": negative clue number");
    }
    number = static_cast<int>(value);
    pos = i;
    return true;
}

std::string clues_too_long_message(const std::string& where, const std::string& line_name,
                                   int line_length) {
    return where + ": the clues of " + line_name + " need more than the " +
           std::to_string(line_length) + (line_length == 1 ? " cell" : " cells") + " it has";
}
