// SPDX-License-Identifier: GPL-3.0-or-later
// The game in the language of its settings: the main menu's captions come from the
// catalogue, a language FreeSans cannot write gets a font that can, and the buttons work.
#include "harness.hpp"
#include "views/file_view.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct LanguageCase {
    const char* language;
    const char* play_caption;
    bool needs_own_font;
};

class LanguageE2E : public testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageE2E, TheMainMenuSpeaksTheChosenLanguage) {
    const LanguageCase& c = GetParam();
    const std::filesystem::path folder = Harness::make_temporary_folder("tavlo-language");
    std::filesystem::create_directories(folder / "config" / "tavlo");
    // The settings have to be on the disk before the Harness starts the game. The stream is a
    // temporary, so it is flushed and closed at the end of this statement.
    std::ofstream(folder / "config" / "tavlo" / "settings")
        << "language \"" << c.language << "\"\n";
    {
        // The inner scope ends the game before its folder is removed.
        Harness harness(folder);
        harness.step(60);
        harness.keep_screenshot(std::string("main-menu-") + c.language);
        const Paths& paths = *harness.game().view_manager().paths();
        EXPECT_EQ(!paths.language_font_file.empty(), c.needs_own_font) << paths.language_font_file;
        // The button is looked for by its translated caption, so a menu left in English would fail
        // here for "Spielen"; the file view then shows that the button acts.
        harness.click_menu(c.play_caption);
        harness.step(30);
        EXPECT_NE(harness.top<FileView>(), nullptr) << c.language;
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageE2E,
                         testing::Values(LanguageCase{"de", "Spielen", false},
                                         LanguageCase{"fr", "Jouer", false},
                                         LanguageCase{"es", "Jugar", false},
                                         LanguageCase{"ja", "遊ぶ", true},
                                         // No catalogue: English.
                                         LanguageCase{"sv", "Play", false}),
                         [](const testing::TestParamInfo<LanguageCase>& info) {
                             // The language code becomes the end of the test's name, as in "/de".
                             // GoogleTest takes only letters, digits and underscores there and
                             // wants each name once, so a code with a hyphen would need
                             // converting.
                             return std::string(info.param.language);
                         });

} // namespace
