// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class Font;

// The text, or its longest start followed by "…" that fits into max_width pixels of font.
std::string fitted_text(Font& font, const std::string& text, int max_width);
