// SPDX-License-Identifier: GPL-3.0-or-later
// The dark and high-contrast themes, chosen in the settings file, on the file browser and a
// 40 x 30 puzzle half played, at 800 x 600. With TAVLO_SCREENSHOTS set the frames are saved
// as browser-THEME.png and puzzle-THEME.png.
#include "harness.hpp"
#include "solution_cells.hpp"
#include "ui/puzzle_panel.hpp"
#include "ui/theme_colors.hpp"
#include "views/file_view.hpp"
#include "views/help_view.hpp"
#include "views/puzzle_view.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path puzzles = fs::path(TAVLO_BINARY_DIR) / "puzzles";
const Rect whole_window{0, 0, 800, 600};

bool dark(const Color& color) {
    return color_luminance(color) < 0.05;
}
bool light(const Color& color) {
    return color_luminance(color) > 0.6;
}

struct ThemeCase {
    const char* setting;
    Theme theme;
};

class ThemeEndToEnd : public ::testing::TestWithParam<ThemeCase> {
protected:
    void SetUp() override {
        folder = Harness::make_temporary_folder("tavlo-theme-e2e");
        fs::create_directories(folder / "config" / "tavlo");
        std::ofstream(folder / "config" / "tavlo" / "settings")
            << "theme \"" << GetParam().setting << "\"\n";
    }
    void TearDown() override {
        set_current_theme(Theme::LIGHT);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

} // namespace

TEST_P(ThemeEndToEnd, TheBrowserAndAPuzzleAreDarkWithLightText) {
    const ThemeColors& colors = theme_colors(GetParam().theme);
    const std::string name = GetParam().setting;
    Harness harness(folder);
    harness.step(40);
    ASSERT_EQ(current_theme_name(), GetParam().theme);
    // The menu's background, in a corner no button reaches.
    EXPECT_EQ(harness.pixel(3, 3), colors.background);
    harness.keep_screenshot("menu-" + name);

    harness.game().view_manager().remember_open_directory((puzzles / "classic").string());
    harness.game().view_manager().set_action(ViewManager::PLAY);
    harness.step(40);
    ASSERT_NE(harness.top<FileView>(), nullptr);
    harness.keep_screenshot("browser-" + name);
    EXPECT_EQ(harness.pixel(3, 3), colors.background);
    EXPECT_GT(harness.pixels_where(whole_window, dark), 800 * 600 / 2) << name;
    // The names of the rows and the captions of the buttons.
    EXPECT_GT(harness.pixels_where(whole_window, light), 1500) << name;
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(30);

    harness.game().view_manager().set_action(ViewManager::OPEN_FILE,
                                             (puzzles / "large" / "whale.non").string());
    harness.step(3);
    auto* player = harness.top<PuzzleView>();
    ASSERT_NE(player, nullptr);
    std::vector<Point> top_half;
    for (const Point& cell : solution_cells(player->puzzle())) {
        if (cell.y < player->puzzle().height() / 2) {
            top_half.push_back(cell);
        }
    }
    harness.fill_with_keyboard(player->puzzle_panel(), top_half);
    // The whole puzzle with its clues, without the side bar.
    harness.tap(SDL_SCANCODE_TAB);
    harness.step(30);
    harness.tap(SDL_SCANCODE_F);
    harness.step(30);
    harness.keep_screenshot("puzzle-" + name);
    EXPECT_GT(harness.pixels_where(whole_window, dark), 800 * 600 / 3) << name;
    // The clue numbers.
    EXPECT_GT(harness.pixels_where(whole_window, light), 1500) << name;
    // Unknown cells in the theme's checker, the grid lines and the puzzle's own black fill.
    for (const Color& color : {colors.cell_even, colors.cell_odd, colors.grid_line}) {
        EXPECT_GT(harness.pixels_where(whole_window, [&](const Color& c) { return c == color; }),
                  100)
            << name;
    }
    EXPECT_GT(harness.pixels_where(whole_window,
                                   [](const Color& c) {
                                       return c == Color{0, 0, 0};
                                   }),
              1000)
        << name;

    // The help over the puzzle: its box in the theme, its text light.
    harness.tap(SDL_SCANCODE_F1);
    harness.step(10);
    ASSERT_NE(harness.top<HelpView>(), nullptr);
    harness.keep_screenshot("help-" + name);
    EXPECT_GT(harness.pixels_where(whole_window,
                                   [&](const Color& c) { return c == colors.box_background; }),
              800 * 600 / 4)
        << name;
    EXPECT_GT(harness.pixels_where(whole_window, light), 1500) << name;
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeEndToEnd,
                         ::testing::Values(ThemeCase{"dark", Theme::DARK},
                                           ThemeCase{"high-contrast", Theme::HIGH_CONTRAST}),
                         [](const auto& info) {
                             return std::string(info.param.theme == Theme::DARK ? "Dark"
                                                                                : "HighContrast");
                         });
