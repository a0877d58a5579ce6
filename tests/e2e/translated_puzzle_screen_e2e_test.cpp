// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle screen in the language of the settings: a hint's caption and the side bar's
// tooltips come from the catalogue, with the numbers filled into the translated sentence.
#include "formats/puzzle_format.hpp"
#include "harness.hpp"
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "ui/notice.hpp"
#include "ui/side_bar.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int side = 20;
// The one line that line logic settles on a fresh board, so the first hint is about it.
constexpr int full_row = 12;

fs::path write_puzzle_file(const fs::path& path) {
    Puzzle puzzle(default_palette());
    puzzle.resize(side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const bool sparse =
                row != full_row - 1 && row != full_row + 1 && (column + row) % 6 == 0;
            if (row == full_row || sparse) {
                puzzle.set_filled(column, row, Color{0, 0, 0});
            }
        }
    }
    puzzle.update_lines(true);
    puzzle.clear_cells();
    std::ofstream out(path);
    write_puzzle(out, puzzle, PuzzleFormat::NON);
    return path;
}

struct TranslatedScreenCase {
    const char* language;
    const char* hint_caption;
    const char* zoom_in_tooltip;
};

class TranslatedPuzzleScreen : public testing::TestWithParam<TranslatedScreenCase> {};

TEST_P(TranslatedPuzzleScreen, TheHintAndTheTooltipsAreInTheChosenLanguage) {
    const TranslatedScreenCase& c = GetParam();
    const fs::path folder = Harness::make_temporary_folder("tavlo-translated-screen");
    fs::create_directories(folder / "config" / "tavlo");
    std::ofstream(folder / "config" / "tavlo" / "settings")
        << "language \"" << c.language << "\"\n";
    {
        Harness harness(folder);
        harness.step(5);
        const fs::path file = write_puzzle_file(folder / "line.non");
        harness.game().view_manager().set_action(ViewManager::OPEN_PUZZLE, file.string());
        harness.step(30);
        PuzzleView* view = harness.top<PuzzleView>();
        ASSERT_NE(view, nullptr);
        constexpr int zoom_in_slot = 1;
        constexpr int hints_slot = 3;
        EXPECT_EQ(view->info_panel().tooltip(zoom_in_slot), c.zoom_in_tooltip);

        const Rect hints = view->info_panel().button(hints_slot)->rect();
        harness.click(hints.x + hints.width / 2, hints.y + hints.height / 2);
        harness.step(3);
        EXPECT_EQ(view->hint_caption().text(), c.hint_caption);
        EXPECT_TRUE(view->hint_caption().is_shown());

        // The caption and a tooltip together, for a look at how the texts fit.
        const Rect zoom = view->info_panel().button(zoom_in_slot)->rect();
        harness.push_motion(zoom.x + zoom.width / 2, zoom.y + zoom.height / 2);
        harness.step(60);
        harness.keep_screenshot(std::string("puzzle-screen-hint-") + c.language);
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslatedPuzzleScreen,
    testing::Values(TranslatedScreenCase{"de", "Zeile 13: Diese 20 Felder müssen gefüllt werden",
                                         "Vergrößern (+)"},
                    TranslatedScreenCase{"ja", "13行目：この20マスは塗りつぶします", "拡大（+）"},
                    // No catalogue: the English texts.
                    TranslatedScreenCase{"sv", "Row 13: these 20 cells must be filled",
                                         "Zoom in (+)"}),
    [](const testing::TestParamInfo<TranslatedScreenCase>& info) {
        return std::string(info.param.language);
    });

} // namespace
