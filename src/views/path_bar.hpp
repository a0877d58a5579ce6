// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class Font;

// The path bar of the file view: a path's components (root name, root directory, then each
// directory name) separated by ">", with the range [hide_start, hide_end) replaced by "...".
std::vector<std::string> path_components(const std::string& path);

// The widths of a path's components and of the separator and ellipsis in the bar's font,
// measured once per path, so that laying out a deep path costs no text measuring.
struct PathBarMetrics {
    std::vector<int> component_widths;
    int separator_width = 0;
    int ellipsis_width = 0;
    int line_height = 0;
    // shown_width_before[i]: the width of components 0 to i - 1 with their separators, so
    // that the width of any hidden range takes constant time.
    std::vector<int> shown_width_before;
};

// Widths already measured may be kept in cache (component text to width), so that stepping
// down a deep path measures only the new component.
PathBarMetrics measure_path_bar(Font& font, const std::vector<std::string>& components,
                                std::unordered_map<std::string, int>* cache = nullptr);
int path_bar_width(const PathBarMetrics& metrics, int hide_start, int hide_end);
// Widens the hidden range from the middle until the bar fits into available pixels; with
// nothing available every component is hidden.
std::pair<int, int> choose_hidden_range(const PathBarMetrics& metrics, int available);

extern const std::string path_bar_separator;
extern const std::string path_bar_ellipsis;
