// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "formats/puzzle_format.hpp"

#include <sstream>
#include <string>

// Turns text into a puzzle and back through read_puzzle and write_puzzle for whichever format the
// caller names, and builds the clue lists to compare with. rejection_of goes through read_text and
// turns InvalidPuzzleFile into its message; other exceptions, such as std::out_of_range, pass on
// to the test.
inline Puzzle read_text(const std::string& text, PuzzleFormat format) {
    std::istringstream in(text);
    Puzzle puzzle;
    read_puzzle(in, puzzle, format);
    return puzzle;
}

inline std::string write_text(const Puzzle& puzzle, PuzzleFormat format) {
    std::ostringstream out;
    write_puzzle(out, puzzle, format);
    return out.str();
}

inline ClueList clues(std::initializer_list<std::pair<int, Color>> list) {
    ClueList result;
    for (const auto& [length, color] : list) {
        result.push_back(Clue{length, color});
    }
    return result;
}

// A length of 0 is kept as a clue, so black_clues({0}) has one element.
inline ClueList black_clues(std::initializer_list<int> lengths) {
    ClueList result;
    for (int length : lengths) {
        result.push_back(Clue{length, Color{0, 0, 0}});
    }
    return result;
}

// The message of the InvalidPuzzleFile that reading throws, or "" when it reads.
inline std::string rejection_of(const std::string& text, PuzzleFormat format) {
    try {
        read_text(text, format);
    } catch (const InvalidPuzzleFile& error) {
        return error.what();
    }
    return "";
}
