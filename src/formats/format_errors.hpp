#pragma once

#include <stdexcept>
#include <string>

// A file's content cannot be turned into a puzzle or a grid.
class InvalidPuzzleFile : public std::logic_error {
public:
    explicit InvalidPuzzleFile(const std::string& message) : std::logic_error(message) {}
};

// A writer was asked to store something its format cannot express.
class UnsupportedFeature : public std::logic_error {
public:
    explicit UnsupportedFeature(const std::string& message) : std::logic_error(message) {}
};
