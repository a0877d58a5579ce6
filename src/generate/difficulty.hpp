// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

// How hard a puzzle with one solution is, by the weakest reasoning that solves it:
// easy by the simple line rules (overlap, edges, finished clues), medium by complete line
// logic, hard by probing (trying one cell and finding a contradiction) and expert only by
// search.
enum class Difficulty { easy, medium, hard, expert };

inline constexpr Difficulty all_difficulties[] = {Difficulty::easy, Difficulty::medium,
                                                  Difficulty::hard, Difficulty::expert};

// "easy", "medium", "hard" or "expert".
const char* difficulty_name(Difficulty difficulty);
// The difficulty of one of those names, case-insensitively; nothing for any other text.
std::optional<Difficulty> difficulty_from_name(std::string_view name);
