// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_error.hpp"

#include <stdexcept>
#include <string>

// A file's content cannot be turned into a puzzle or a grid.
class InvalidPuzzleFile : public std::logic_error, public ErrorLine {
public:
    explicit InvalidPuzzleFile(const std::string& message) : std::logic_error(message) {}
};

// A file refers to something out of reach: a colour it does not define, a number too large.
class PuzzleFileOutOfRange : public std::out_of_range, public ErrorLine {
public:
    explicit PuzzleFileOutOfRange(const std::string& message) : std::out_of_range(message) {}
};

// A writer was asked to store something its format cannot express.
class UnsupportedFeature : public std::logic_error {
public:
    explicit UnsupportedFeature(const std::string& message) : std::logic_error(message) {}
};
