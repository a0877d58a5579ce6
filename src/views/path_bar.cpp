#include "views/path_bar.hpp"

#include "platform/font.hpp"

#include <filesystem>

namespace {

constexpr int separator_gap = 8;

int measured_width(Font& font, const std::string& text) {
    int width = 0;
    font.text_size(text, &width, nullptr);
    return width;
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

PathBarMetrics measure_path_bar(Font& font, const std::vector<std::string>& components) {
    PathBarMetrics metrics;
    metrics.component_widths.reserve(components.size());
    for (const std::string& component : components) {
        metrics.component_widths.push_back(measured_width(font, component));
    }
    metrics.separator_width = measured_width(font, path_bar_separator);
    metrics.ellipsis_width = measured_width(font, path_bar_ellipsis);
    font.text_size(path_bar_separator, nullptr, &metrics.line_height);
    return metrics;
}

int path_bar_width(const PathBarMetrics& metrics, int hide_start, int hide_end) {
    int total = 0;
    const int count = static_cast<int>(metrics.component_widths.size());
    for (int i = 0; i < count; ++i) {
        int width = 0;
        if (i == hide_start && hide_start < hide_end) {
            width = metrics.ellipsis_width;
        } else if (i < hide_start || i >= hide_end) {
            width = metrics.component_widths[i];
        }
        if (width > 0) {
            total += width + separator_gap;
            if (i != 0) {
                total += metrics.separator_width + separator_gap;
            }
        }
    }
    return total;
}

std::pair<int, int> choose_hidden_range(const PathBarMetrics& metrics, int available) {
    const int n = static_cast<int>(metrics.component_widths.size());
    int hide_start = n / 2;
    int hide_end = n / 2;
    if (available == 0) {
        return {0, n};
    }
    while (path_bar_width(metrics, hide_start, hide_end) > available && hide_end - hide_start < n) {
        const int s = hide_start;
        const int e = hide_end;
        if ((e + 1 < n || s <= 0) && ((s <= 1 && e < n) || s % 2 == 1 || s <= 0)) {
            hide_end = e + 1;
        } else {
            hide_start = s - 1;
        }
    }
    return {hide_start, hide_end};
}
