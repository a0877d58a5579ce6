// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings page from the main menu and from the in-game menu: a theme and a toggle
// changed there take effect at once and are there again when the program starts anew on the
// same per-user folders; the page fits a 640 x 480 window. With TAVLO_SCREENSHOTS set the
// page is saved as settings-800x600.png and settings-640x480.png.
#include "harness.hpp"
#include "ui/button.hpp"
#include "ui/theme_colors.hpp"
#include "views/menu_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/settings_view.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path puzzles = fs::path(TAVLO_BINARY_DIR) / "puzzles";

// Captions hold the name and the current value, and rfind from position 0 matches only at the
// start. So "Theme:" finds the button whatever its value, while "Theme: Dark" finds it only with
// that value. The result is null when the page is not on top or no caption matches; the page owns
// the button.
const Button* settings_button(Harness& harness, const std::string& starting) {
    auto* page = harness.top<SettingsView>();
    if (!page) {
        return nullptr;
    }
    for (const auto& control : page->menu().children()) {
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption().rfind(starting, 0) == 0) {
            return button;
        }
    }
    return nullptr;
}

// The button is looked up anew for each press, since its caption and place may have changed, and
// is clicked in its centre. The frames afterwards let the press take effect before the caller
// checks it. A failed assertion leaves only this helper, not the calling test.
void press_setting(Harness& harness, const std::string& starting) {
    const Button* button = settings_button(harness, starting);
    ASSERT_NE(button, nullptr) << starting;
    harness.click(button->x + button->width / 2, button->y + button->height / 2);
    harness.step(3);
}

class SettingsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { folder = Harness::make_temporary_folder("tavlo-settings-e2e"); }
    void TearDown() override {
        // The current theme belongs to the whole process, not to a harness, so it is put back for
        // the tests that follow.
        set_current_theme(Theme::LIGHT);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
};

} // namespace

TEST_F(SettingsEndToEnd, ChoicesApplyAtOnceAndOutlastARestart) {
    {
        Harness harness(folder);
        harness.click_menu("Settings");
        ASSERT_NE(harness.top<SettingsView>(), nullptr);
        harness.step(10);
        harness.keep_screenshot("settings-800x600");
        // A pixel this close to the corner shows the page's background, clear of the controls, so
        // it tells whether the theme is really drawn.
        const Color before = harness.pixel(3, 3);
        // Each press moves to the next theme; the limit of four ends the loop even if Dark never
        // comes.
        for (int presses = 0; presses < 4 && current_theme_name() != Theme::DARK; ++presses) {
            press_setting(harness, "Theme:");
        }
        ASSERT_EQ(current_theme_name(), Theme::DARK);
        harness.step(3);
        EXPECT_NE(harness.pixel(3, 3), before);
        EXPECT_EQ(harness.pixel(3, 3), theme_colors(Theme::DARK).background);
        ASSERT_NE(settings_button(harness, "Theme: Dark"), nullptr);

        EXPECT_FALSE(harness.game().view_manager().play_assists().color_symbols);
        press_setting(harness, "Colour symbols:");
        EXPECT_TRUE(harness.game().view_manager().play_assists().color_symbols);
        ASSERT_NE(settings_button(harness, "Colour symbols: On"), nullptr);

        // The scale and the pad apply at once too.
        EXPECT_EQ(harness.game().view_manager().ui_scale().factor, 1.0);
        // Four presses go once round the choices. Automatic and 100 % both give the factor 1.0
        // here, so the caption tells them apart; the second press gives 1.5 and the fourth returns
        // to Automatic.
        press_setting(harness, "Display scale:");
        EXPECT_NE(settings_button(harness, "Display scale: 100 %"), nullptr);
        press_setting(harness, "Display scale:");
        EXPECT_EQ(harness.game().view_manager().ui_scale().factor, 1.5);
        press_setting(harness, "Display scale:");
        press_setting(harness, "Display scale:");
        EXPECT_NE(settings_button(harness, "Display scale: Automatic"), nullptr);
        EXPECT_EQ(harness.game().view_manager().ui_scale().factor, 1.0);
        press_setting(harness, "Gamepad:");
        // The fallback is true, so false can only come from a value that the press has stored.
        EXPECT_FALSE(harness.game().view_manager().settings().get_bool("gamepad", true));

        press_setting(harness, "Language:");
        // The caption itself says that this choice waits for the next start; the second run below
        // finds it stored as "en".
        EXPECT_NE(settings_button(harness, "Language: English (from the next start)"), nullptr);

        // The page fits a small window: every control inside it.
        harness.push_resize(640, 480);
        harness.step(10);
        harness.keep_screenshot("settings-640x480");
        // The far edges may touch the window's: a control at x 400 with a width of 240 ends at 640
        // and still fits.
        for (const auto& control : harness.top<SettingsView>()->menu().children()) {
            EXPECT_GE(control->x, 0);
            EXPECT_GE(control->y, 0);
            EXPECT_LE(control->x + control->width, 640);
            EXPECT_LE(control->y + control->height, 480);
        }
        harness.push_resize(800, 600);
        harness.step(5);

        harness.tap(SDL_SCANCODE_ESCAPE);
        harness.step(5);
        ASSERT_NE(harness.top<MenuView>(), nullptr);
        // Escape goes back to the menu the page was opened from: the main one here, the in-game
        // one in the second run.
        EXPECT_EQ(harness.top<MenuView>()->page(), MenuView::MAIN);
        EXPECT_EQ(harness.pixel(3, 3), theme_colors(Theme::DARK).background);
    }

    // Started again on the same folders, then the page from the in-game menu.
    Harness harness(folder);
    harness.step(40);
    EXPECT_EQ(current_theme_name(), Theme::DARK);
    EXPECT_EQ(harness.pixel(3, 3), theme_colors(Theme::DARK).background);
    EXPECT_TRUE(harness.game().view_manager().play_assists().color_symbols);
    EXPECT_EQ(harness.game().view_manager().settings().get_string("language"), "en");
    ASSERT_NE(harness.play_puzzle(puzzles / "classic" / "cat.non"), nullptr);
    // Escape during play opens the in-game menu, which has a Settings entry of its own.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.click_menu("Settings");
    ASSERT_NE(harness.top<SettingsView>(), nullptr);
    EXPECT_NE(settings_button(harness, "Theme: Dark"), nullptr);
    EXPECT_NE(settings_button(harness, "Colour symbols: On"), nullptr);
    EXPECT_NE(settings_button(harness, "Gamepad: Off"), nullptr);
    // From Dark, one press leads to High contrast, which shows that the page carries on from the
    // restored choice.
    press_setting(harness, "Theme:");
    EXPECT_EQ(current_theme_name(), Theme::HIGH_CONTRAST);
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(5);
    ASSERT_NE(harness.top<MenuView>(), nullptr);
    EXPECT_EQ(harness.top<MenuView>()->page(), MenuView::PLAYING);
    // The second Escape closes the in-game menu, and the puzzle left open below is on top again.
    harness.tap(SDL_SCANCODE_ESCAPE);
    harness.step(30);
    ASSERT_NE(harness.top<PuzzleView>(), nullptr);
    harness.keep_screenshot("settings-puzzle-after");
}

namespace {

// A language code as it is written to the settings file, with the caption that the main menu's
// Settings entry has in that language.
struct TranslatedPage {
    const char* language;
    const char* settings_caption;
};

class SettingsTranslated : public ::testing::TestWithParam<TranslatedPage> {};

} // namespace

// The longest captions (German) and the wide glyphs (Japanese) still fit at 640 x 480: the
// buttons widen to their captions, and every control stays inside the window.
TEST_P(SettingsTranslated, EveryCaptionFitsItsButtonAt640x480) {
    const TranslatedPage& c = GetParam();
    const fs::path folder = Harness::make_temporary_folder("tavlo-settings-language");
    fs::create_directories(folder / "config" / "tavlo");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the harness starts and reads it.
    std::ofstream(folder / "config" / "tavlo" / "settings")
        << "language \"" << c.language << "\"\n";
    {
        Harness harness(folder);
        harness.push_resize(640, 480);
        harness.step(5);
        // Finding the entry by its translated caption also shows that the language was taken from
        // the file.
        harness.click_menu(c.settings_caption);
        harness.step(10);
        auto* page = harness.top<SettingsView>();
        ASSERT_NE(page, nullptr) << c.language;
        harness.keep_screenshot(std::string("settings-640x480-") + c.language);
        // The language is added to each message because the same checks run for all four.
        for (const auto& control : page->menu().children()) {
            EXPECT_GE(control->x, 0) << c.language;
            EXPECT_GE(control->y, 0) << c.language;
            EXPECT_LE(control->x + control->width, 640) << c.language;
            EXPECT_LE(control->y + control->height, 480) << c.language;
        }
    }
    // The harness is gone by now, so nothing can write to the folder while it is removed.
    fs::remove_all(folder);
}

// The last argument names each case by its language code, such as "de"; these names must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsTranslated,
                         ::testing::Values(TranslatedPage{"de", "Einstellungen"},
                                           TranslatedPage{"fr", "Paramètres"},
                                           TranslatedPage{"es", "Ajustes"},
                                           TranslatedPage{"ja", "設定"}),
                         [](const auto& info) { return std::string(info.param.language); });
