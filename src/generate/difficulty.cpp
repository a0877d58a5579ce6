// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/difficulty.hpp"

#include <cctype>
#include <string>

// Maps each difficulty to a lower-case name and back, the reverse lookup comparing against these
// same names so that the two directions agree.
const char* difficulty_name(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::easy:
        return "easy";
    case Difficulty::medium:
        return "medium";
    case Difficulty::hard:
        return "hard";
    case Difficulty::expert:
        return "expert";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "expert";
}

std::optional<Difficulty> difficulty_from_name(std::string_view name) {
    std::string lower;
    for (char c : name) {
        // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (Difficulty difficulty : all_difficulties) {
        if (lower == difficulty_name(difficulty)) {
            return difficulty;
        }
    }
    return std::nullopt;
}
