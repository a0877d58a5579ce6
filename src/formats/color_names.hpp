#pragma once

#include "model/color.hpp"

#include <optional>
#include <string>

// The colour of a colour word as puzzle files of other tools write it: "#RRGGBB" or a common
// X11/CSS colour name ("orange", "brown", "grey"), case-insensitively. Nothing for unknown words.
std::optional<Color> color_from_word(const std::string& word);
