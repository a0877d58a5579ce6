// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_scale.hpp"
#include "app/window_state.hpp"
#include "save/settings.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

const std::vector<Rect> two_displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};

} // namespace

TEST(WindowState, RoundTripsThroughTheStateFileAndRefusesDamagedValues) {
    Settings file;
    WindowState state;
    state.position = Point{-40, 25};
    state.width = 1024;
    state.height = 700;
    state.maximised = true;
    write_window_state(file, state);
    EXPECT_EQ(read_window_state(file), state);

    // Too small is raised to the minimum; nonsense gives the default.
    file.set_int("width", 300);
    file.set_string("height", "tall");
    file.remove("y");
    const WindowState damaged = read_window_state(file);
    EXPECT_EQ(damaged.width, WindowState::minimum_width);
    EXPECT_EQ(damaged.height, WindowState::default_height);
    EXPECT_FALSE(damaged.position.has_value()); // half a position is none
    file.set_int("width", 1 << 30);
    EXPECT_EQ(read_window_state(file).width, WindowState::default_width);

    // A position near the end of the int range would overflow once the size is added to it
    // (the sanitizer build stopped every start on such a file): it is dropped when read.
    for (const int far : {2147483000, -2147483000}) {
        file.set_int("x", far);
        file.set_int("y", 10);
        const WindowState crafted = read_window_state(file);
        EXPECT_FALSE(crafted.position.has_value()) << far;
        EXPECT_TRUE(window_settings_for(crafted, two_displays).centred);
    }
}

TEST(WindowState, RemembersTheNormalBoundsBehindMaximisedAndFullscreen) {
    WindowState state;
    track_window(state, {{100, 50, 900, 650}, false, false});
    track_window(state, {{0, 0, 1920, 1080}, true, false});
    EXPECT_TRUE(state.maximised);
    EXPECT_EQ(state.position, (Point{100, 50}));
    EXPECT_EQ(state.width, 900);
    track_window(state, {{0, 0, 1920, 1080}, false, true});
    EXPECT_TRUE(state.fullscreen);
    EXPECT_FALSE(state.maximised);
    EXPECT_EQ(state.height, 650);
}

TEST(WindowState, APositionOffEveryDisplayIsDropped) {
    struct Case {
        Point position;
        bool kept;
    };
    const Case cases[] = {
        {{100, 100}, true},    {{2000, 300}, true}, // on the second display
        {{-700, 10}, true},    // mostly off the left edge, but 100 pixels still show
        {{-780, 10}, false},   // only 20 pixels left: too little to grab
        {{3300, 100}, false},  // right of both displays: a display since unplugged
        {{1950, 1050}, false}, // below the shorter second display
        {{100, 1060}, false},  // only 20 pixels above the bottom edge
    };
    WindowState state;
    for (const Case& c : cases) {
        state.position = c.position;
        const WindowSettings settings = window_settings_for(state, two_displays);
        EXPECT_EQ(!settings.centred, c.kept) << c.position.x << "," << c.position.y;
        if (c.kept) {
            EXPECT_EQ(settings.x, c.position.x);
            EXPECT_EQ(settings.y, c.position.y);
        }
    }
    // No display known: nothing to check against, so the desktop places the window.
    state.position = Point{100, 100};
    EXPECT_TRUE(window_settings_for(state, {}).centred);
}

TEST(WindowState, SettingsCarryTheModeAndTheMinimumSize) {
    WindowState state;
    WindowSettings settings = window_settings_for(state, two_displays);
    EXPECT_TRUE(settings.centred);
    EXPECT_EQ(settings.width, 800);
    EXPECT_EQ(settings.height, 600);
    EXPECT_EQ(settings.minimum_width, 640);
    EXPECT_EQ(settings.minimum_height, 480);
    EXPECT_EQ(settings.mode, WINDOW_NORMAL);
    state.maximised = true;
    EXPECT_EQ(window_settings_for(state, two_displays).mode, WINDOW_MAXIMISED);
    state.fullscreen = true;
    EXPECT_EQ(window_settings_for(state, two_displays).mode, WINDOW_DESKTOP_FULLSCREEN);
}

TEST(DisplayScale, ComesFromTheOverrideThePixelRatioOrTheDensity) {
    struct Case {
        DisplayFacts facts;
        double expected;
    };
    const Case cases[] = {
        {{nullptr, 800, 800, 0}, 1.0},
        {{nullptr, 800, 1600, 96}, 2.0}, // the desktop doubles every window
        {{nullptr, 800, 1200, 0}, 1.5},
        {{nullptr, 800, 800, 110}, 1.0}, // an ordinary laptop screen
        {{nullptr, 800, 800, 160}, 1.5},
        {{nullptr, 800, 800, 200}, 2.0},
        {{nullptr, 800, 800, 2000}, 4.0}, // a display that reports nonsense
        {{"2", 800, 800, 96}, 2.0},
        {{"1.25", 800, 1600, 96}, 1.25}, // the override wins
        {{"0.5", 800, 800, 96}, 1.0},    // out of range: ignored
        {{"big", 800, 800, 96}, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(display_scale(c.facts).factor, c.expected)
            << (c.facts.forced ? c.facts.forced : "-") << " " << c.facts.pixel_width << " "
            << c.facts.dpi;
    }
}
