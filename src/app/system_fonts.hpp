// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// Asks fontconfig for the font file of a family and style and returns the folder that holds
// it, when the file fontconfig picks has exactly this name (fontconfig offers a substitute
// for every family, which is not the font asked for).
std::optional<std::string> find_font_folder(const std::string& pattern,
                                            const std::string& file_name);
