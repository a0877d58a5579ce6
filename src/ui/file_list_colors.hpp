// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

// The colours of the file browser's list, shared by its rows and its cards.
namespace file_list_colors {

inline constexpr Color row_background{255, 255, 255};
inline constexpr Color row_text{0, 0, 0};
inline constexpr Color selected_background{0, 0, 255};
inline constexpr Color selected_text{255, 255, 255};
inline constexpr Color outline{0, 0, 0};
inline constexpr Color card_background{244, 246, 250};
inline constexpr Color card_frame{186, 192, 206};
inline constexpr Color selected_card_frame{0, 0, 150};
// Completion, on white and on the blue of the selection, where plain red or green would be
// hard to read.
inline constexpr Color not_completed{255, 0, 0};
inline constexpr Color not_completed_on_selection{255, 190, 190};
inline constexpr Color completed{0, 128, 0};
inline constexpr Color completed_on_selection{190, 255, 190};
inline constexpr Color problem_background{255, 228, 228};
inline constexpr Color problem{200, 0, 0};
inline constexpr Color problem_on_selection{255, 200, 200};

} // namespace file_list_colors
