// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/theme_colors.hpp"

// The colours of the file browser's list, shared by its rows and its cards: the current
// theme's.
namespace file_list_colors {

inline const Color& row_background = theme_detail::active.row_background;
inline const Color& row_text = theme_detail::active.row_text;
inline const Color& selected_background = theme_detail::active.selected_background;
inline const Color& selected_text = theme_detail::active.selected_text;
inline const Color& outline = theme_detail::active.outline;
inline const Color& card_background = theme_detail::active.card_background;
inline const Color& card_frame = theme_detail::active.card_frame;
inline const Color& selected_card_frame = theme_detail::active.selected_card_frame;
// Completion, on the rows and on the selection, each kept readable on its background.
inline const Color& not_completed = theme_detail::active.not_completed;
inline const Color& not_completed_on_selection = theme_detail::active.not_completed_on_selection;
inline const Color& completed = theme_detail::active.completed;
inline const Color& completed_on_selection = theme_detail::active.completed_on_selection;
inline const Color& problem_background = theme_detail::active.problem_background;
inline const Color& problem = theme_detail::active.problem;
inline const Color& problem_on_selection = theme_detail::active.problem_on_selection;

} // namespace file_list_colors
