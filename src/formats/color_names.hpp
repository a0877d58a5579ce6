// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <optional>
#include <string>

// The colour of a colour word as puzzle files of other tools write it: "#RRGGBB" or a common
// X11/CSS colour name ("orange", "brown", "grey"), case-insensitively. Nothing for unknown words.
std::optional<Color> color_from_word(const std::string& word);

// The name of the named colour closest to a colour, white left out (it is the background's).
std::string nearest_color_name(const Color& color);
