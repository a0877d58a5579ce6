// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_scale.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double largest_scale = 4.0;
// Desktops draw at 96 dots per inch at scale 1; below one and a half times that, text and
// controls at scale 1 are still comfortable.
constexpr double base_dpi = 96.0;
constexpr double smallest_scaled_dpi = 144.0;

} // namespace

UiScale display_scale(const DisplayFacts& facts) {
    if (facts.forced) {
        char* end = nullptr;
        const double forced = std::strtod(facts.forced, &end);
        if (end != facts.forced && *end == '\0' && forced >= 1.0 && forced <= largest_scale) {
            return UiScale{forced};
        }
    }
    if (facts.window_width > 0 && facts.pixel_width > facts.window_width) {
        const double ratio = static_cast<double>(facts.pixel_width) / facts.window_width;
        return UiScale{std::min(ratio, largest_scale)};
    }
    if (facts.dpi >= smallest_scaled_dpi) {
        const double halves = std::floor(facts.dpi / base_dpi * 2.0) / 2.0;
        return UiScale{std::clamp(halves, 1.0, largest_scale)};
    }
    return UiScale{};
}
