// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_state.hpp"

#include "paths/user_folders.hpp"
#include "save/settings.hpp"

#include <algorithm>
#include <limits>

namespace {

// Enough of the window to grab its title bar and drag it back.
constexpr int reachable_width = 64;
constexpr int reachable_height = 32;
// Larger than any display: a damaged file must not ask for a window of a billion pixels.
constexpr int largest_side = 16384;
// Further out than any arrangement of displays reaches; a position beyond it is not kept,
// so that adding the window's size to it stays far from the end of the int range.
constexpr int farthest_position = 1 << 20;

// Reading and writing share these keys; changing one orphans the value in files already saved.
const std::string x_key = "x";
const std::string y_key = "y";
const std::string width_key = "width";
const std::string height_key = "height";
const std::string maximised_key = "maximised";
const std::string fullscreen_key = "fullscreen";

// A side that makes no sense gives the fallback, while one that is merely too small is raised.
// With 640 and 800 as smallest and fallback, 300 becomes 640, but 0 and 20000 become 800.
int side_within(int value, int smallest, int fallback) {
    if (value <= 0 || value > largest_side) {
        return fallback;
    }
    return std::max(value, smallest);
}

} // namespace

std::string window_state_path() {
    const std::string folder = user_folder(UserFolder::STATE);
    // Without the test an empty folder would turn into "/window", a path in the root folder.
    return folder.empty() ? "" : folder + "/window";
}

WindowState read_window_state(const Settings& file) {
    WindowState state;
    // Lies outside the accepted range, so no valid coordinate can be mistaken for it.
    constexpr int missing = std::numeric_limits<int>::min();
    const int x = file.get_int(x_key, missing, -farthest_position, farthest_position);
    const int y = file.get_int(y_key, missing, -farthest_position, farthest_position);
    // One coordinate alone is no position; the window is then centred.
    if (x != missing && y != missing) {
        state.position = Point{x, y};
    }
    // The 0 for a missing width is no valid side, so side_within turns it into the default.
    state.width = side_within(file.get_int(width_key, 0, 1, largest_side),
                              WindowState::minimum_width, WindowState::default_width);
    state.height = side_within(file.get_int(height_key, 0, 1, largest_side),
                               WindowState::minimum_height, WindowState::default_height);
    state.maximised = file.get_bool(maximised_key, false);
    state.fullscreen = file.get_bool(fullscreen_key, false);
    return state;
}

void write_window_state(Settings& file, const WindowState& state) {
    if (state.position) {
        file.set_int(x_key, state.position->x);
        file.set_int(y_key, state.position->y);
    } else {
        // A position left from an earlier write would otherwise be read back as the current one.
        file.remove(x_key);
        file.remove(y_key);
    }
    file.set_int(width_key, state.width);
    file.set_int(height_key, state.height);
    file.set_bool(maximised_key, state.maximised);
    file.set_bool(fullscreen_key, state.fullscreen);
}

void track_window(WindowState& state, const WindowGeometry& now) {
    state.maximised = now.maximised;
    state.fullscreen = now.fullscreen;
    // Empty bounds are skipped as well, since they would overwrite the last usable size.
    if (!now.maximised && !now.fullscreen && now.bounds.width > 0 && now.bounds.height > 0) {
        state.position = Point{now.bounds.x, now.bounds.y};
        state.width = now.bounds.width;
        state.height = now.bounds.height;
    }
}

bool reachable_on_a_display(const Rect& bounds, const std::vector<Rect>& displays) {
    // A window smaller than the handle need only show its full side.
    const int needed_width = std::min(bounds.width, reachable_width);
    const int needed_height = std::min(bounds.height, reachable_height);
    // One display must show enough by itself; strips on two are not added up. On a display 1920
    // wide, an 800 wide window at x 1856 shares 64 pixels and passes, at 1900 only 20 and fails.
    // Without displays the answer is false.
    return std::any_of(displays.begin(), displays.end(), [&](const Rect& display) {
        const Rect shared = intersect(bounds, display);
        return shared.width >= needed_width && shared.height >= needed_height;
    });
}

WindowSettings window_settings_for(const WindowState& state, const std::vector<Rect>& displays) {
    WindowSettings settings;
    // track_window stores sizes unchecked, so the minimum is applied again here, before the
    // reachability test uses the result.
    settings.width = std::max(state.width, WindowState::minimum_width);
    settings.height = std::max(state.height, WindowState::minimum_height);
    settings.minimum_width = WindowState::minimum_width;
    settings.minimum_height = WindowState::minimum_height;
    settings.centred = true;
    if (state.position &&
        reachable_on_a_display(
            {state.position->x, state.position->y, settings.width, settings.height}, displays)) {
        settings.centred = false;
        settings.x = state.position->x;
        settings.y = state.position->y;
    }
    // Fullscreen wins when both flags are set, as the mode holds only one of them.
    if (state.fullscreen) {
        settings.mode = WINDOW_DESKTOP_FULLSCREEN;
    } else if (state.maximised) {
        settings.mode = WINDOW_MAXIMISED;
    } else {
        settings.mode = WINDOW_NORMAL;
    }
    return settings;
}
