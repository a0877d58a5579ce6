#pragma once

#include <string>

// The largest width and height any reader accepts. Real puzzles stay far below it; the limit
// keeps a damaged or hostile file from asking for gigabytes of cells.
inline constexpr int max_puzzle_side = 1024;

// Throws InvalidPuzzleFile "<where>: puzzle <what> exceeds the limit of 1024" when the value
// is above the limit, and "<where>: invalid puzzle <what>" when it is negative.
void check_puzzle_side(long long value, const std::string& where, const std::string& what);
