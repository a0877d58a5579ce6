// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/path_bar.hpp"

#include "platform/font.hpp"

#include <algorithm>
#include <filesystem>

namespace {

// Splits a path into components, measures them once in the bar's font, and works out which middle
// run must give way to an ellipsis for the bar to fit. Running totals built during measuring let
// each trial range be priced by subtraction, so the search never touches the font. The metrics
// must therefore come from measure_path_bar with the same font the bar is drawn in.
constexpr int separator_gap = 8;

int measured_width(Font& font, const std::string& text) {
    int width = 0;
    font.text_size(text, &width, nullptr);
    return width;
}

// A shown piece of the bar: its text and gap, and the separator before it unless it comes
// first; nothing when the text has no width.
int piece_width(const PathBarMetrics& metrics, int index, int text_width) {
    // An empty component, such as the one a trailing slash yields, must not leave a stray
    // separator.
    if (text_width <= 0) {
        return 0;
    }
    return text_width + separator_gap + (index != 0 ? metrics.separator_width + separator_gap : 0);
}

} // namespace

const std::string path_bar_separator = ">";
const std::string path_bar_ellipsis = "...";

std::vector<std::string> path_components(const std::string& path) {
    std::vector<std::string> components;
    for (const std::filesystem::path& component : std::filesystem::path(path)) {
        components.push_back(component.string());
    }
    return components;
}

PathBarMetrics measure_path_bar(Font& font, const std::vector<std::string>& components,
                                std::unordered_map<std::string, int>* cache) {
    PathBarMetrics metrics;
    metrics.separator_width = measured_width(font, path_bar_separator);
    metrics.ellipsis_width = measured_width(font, path_bar_ellipsis);
    font.text_size(path_bar_separator, nullptr, &metrics.line_height);
    metrics.component_widths.reserve(components.size());
    metrics.shown_width_before.reserve(components.size() + 1);
    // The leading zero gives the totals one entry more than there are components, so index count
    // is valid even for an empty path.
    metrics.shown_width_before.push_back(0);
    for (std::size_t i = 0; i < components.size(); ++i) {
        int width = 0;
        if (cache) {
            // The key is the text alone, so a cache only holds good for one font at one size.
            const auto known = cache->find(components[i]);
            width = known != cache->end()
                        ? known->second
                        : (*cache)[components[i]] = measured_width(font, components[i]);
        } else {
            width = measured_width(font, components[i]);
        }
        metrics.component_widths.push_back(width);
        metrics.shown_width_before.push_back(metrics.shown_width_before.back() +
                                             piece_width(metrics, static_cast<int>(i), width));
    }
    return metrics;
}

int path_bar_width(const PathBarMetrics& metrics, int hide_start, int hide_end) {
    const int count = static_cast<int>(metrics.component_widths.size());
    if (hide_start >= hide_end) {
        return metrics.shown_width_before[count];
    }
    const int before = metrics.shown_width_before[std::clamp(hide_start, 0, count)];
    const int after = metrics.shown_width_before[count] -
                      metrics.shown_width_before[std::clamp(hide_end, 0, count)];
    // The ellipsis counts as a piece standing at hide_start. With totals 0, 18, 59, 110, a
    // separator of 5 and an ellipsis of 12, hiding [1, 2) gives 18 + 33 + 51 = 102.
    const int ellipsis =
        hide_start < count ? piece_width(metrics, hide_start, metrics.ellipsis_width) : 0;
    return before + ellipsis + after;
}

std::pair<int, int> choose_hidden_range(const PathBarMetrics& metrics, int available) {
    const int n = static_cast<int>(metrics.component_widths.size());
    int hide_start = n / 2;
    int hide_end = n / 2;
    if (available == 0) {
        return {0, n};
    }
    // The size check ends the loop when even the lone ellipsis is too wide.
    while (path_bar_width(metrics, hide_start, hide_end) > available && hide_end - hide_start < n) {
        const int s = hide_start;
        const int e = hide_end;
        // The last component goes last: the end stops at n - 1 until the start reaches 0. Five
        // components go (2,2), (1,2), (1,3), (1,4), (0,4), (0,5).
        if ((e + 1 < n || s <= 0) && ((s <= 1 && e < n) || s % 2 == 1 || s <= 0)) {
            hide_end = e + 1;
        } else {
            hide_start = s - 1;
        }
    }
    return {hide_start, hide_end};
}
