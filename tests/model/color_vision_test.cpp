// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"
#include "model/color_vision.hpp"

#include <gtest/gtest.h>

namespace {

// Checks the simulation of colour blindness, the conversion to L*a*b* with its distance, and the
// search for palette colours that a deficiency makes alike. The first two are compared with
// reference numbers within a tolerance. The search runs on small palettes built here from a list,
// and the expected pairs name the earlier entry of the list first.
ColorPalette palette_of(const std::vector<std::pair<Color, std::string>>& colours) {
    ColorPalette palette;
    // Symbols run on from 'a', so each entry gets its own: a list of four takes a, b, c and d.
    char symbol = 'a';
    for (const auto& [color, name] : colours) {
        palette.set_color(color, name, symbol++);
    }
    return palette;
}

} // namespace

// Pure red through each matrix: the first column of the published matrices, brought back to
// sRGB. Greys and the primaries' sums (black, white) stay as they are, since each matrix's
// rows sum to one.
TEST(ColorVisionTest, SimulationMatchesTheMatricesOnKnownColours) {
    struct Case {
        Color in;
        ColorDeficiency deficiency;
        Color expected;
    };
    const Case cases[] = {
        {{255, 0, 0}, ColorDeficiency::PROTANOPIA, {109, 95, 0}},
        {{255, 0, 0}, ColorDeficiency::DEUTERANOPIA, {163, 144, 0}},
        {{255, 0, 0}, ColorDeficiency::TRITANOPIA, {255, 0, 15}},
        {{0, 0, 255}, ColorDeficiency::PROTANOPIA, {0, 89, 255}},
        {{0, 176, 0}, ColorDeficiency::TRITANOPIA, {0, 170, 149}},
        {{128, 128, 128}, ColorDeficiency::DEUTERANOPIA, {128, 128, 128}},
        {{255, 255, 255}, ColorDeficiency::TRITANOPIA, {255, 255, 255}},
        {{0, 0, 0}, ColorDeficiency::PROTANOPIA, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Color out = simulate_deficiency(c.in, c.deficiency);
        // Each channel may be off by one step, which leaves room for rounding on the way back to
        // whole sRGB values. Comparing the channels one by one shows which of them drifted.
        EXPECT_NEAR(out.r, c.expected.r, 1) << to_hex(c.in);
        EXPECT_NEAR(out.g, c.expected.g, 1) << to_hex(c.in);
        EXPECT_NEAR(out.b, c.expected.b, 1) << to_hex(c.in);
    }
}

TEST(ColorVisionTest, LabAndDistanceMatchKnownValues) {
    // Reference values of sRGB primaries in L*a*b* (D65).
    const LabColor red = to_lab({255, 0, 0});
    EXPECT_NEAR(red.l, 53.24, 0.05);
    EXPECT_NEAR(red.a, 80.09, 0.05);
    EXPECT_NEAR(red.b, 67.20, 0.05);
    const LabColor white = to_lab({255, 255, 255});
    EXPECT_NEAR(white.l, 100, 0.01);
    EXPECT_NEAR(white.a, 0, 0.01);
    EXPECT_NEAR(white.b, 0, 0.01);
    // Black and white differ in lightness alone, 0 against 100, with a and b at 0 for both. The
    // distance is Euclidean, so it comes to the square root of 100 * 100, which is 100.
    EXPECT_NEAR(delta_e76({0, 0, 0}, {255, 255, 255}), 100, 0.01);
    EXPECT_DOUBLE_EQ(delta_e76({10, 20, 30}, {10, 20, 30}), 0);
}

TEST(ColorVisionTest, AlikePairsNameTheFirstDeficiencyThatMergesThem) {
    const ColorPalette palette = palette_of({{colors::red, "red"},
                                             {colors::green, "green"},
                                             {colors::blue, "blue"},
                                             {colors::black, "black"},
                                             {colors::white, background_name}});
    // Five entries make ten pairs. Comparing the whole vector also demands that the other nine are
    // not reported.
    const std::vector<AlikeColors> expected = {{"red", "green", ColorDeficiency::DEUTERANOPIA}};
    EXPECT_EQ(alike_colors(palette), expected);
    // The names are stored in lower case; the warning puts a capital on each.
    EXPECT_EQ(alike_warning(expected[0]),
              "Red and Green look alike with red-green colour blindness (deuteranopia)");
}

TEST(ColorVisionTest, AlikePairsCoverEachDeficiencyAndTheBackground) {
    const ColorPalette palette = palette_of({{colors::green, "green"},
                                             {colors::orange, "orange"},
                                             {{255, 255, 0}, "yellow"},
                                             {colors::white, background_name}});
    // The background takes part like any other entry, here as the partner of yellow. Vectors
    // compare element by element, so the order of the two pairs counts as well.
    const std::vector<AlikeColors> expected = {
        {"green", "orange", ColorDeficiency::PROTANOPIA},
        {"yellow", background_name, ColorDeficiency::TRITANOPIA}};
    EXPECT_EQ(alike_colors(palette), expected);
    EXPECT_EQ(alike_warning(expected[1]),
              "Yellow and Background look alike with blue-yellow colour blindness (tritanopia)");
}

// Colours that everyone sees as nearly the same are not a colour-blindness warning, and
// distinct colours that stay distinct give none.
TEST(ColorVisionTest, NoWarningForSafeOrAlreadyAlikeColours) {
    // Black and ink, two steps apart in each channel, are the pair that is alike to begin with;
    // the remaining entries are the ones that stay distinct.
    EXPECT_TRUE(alike_colors(palette_of({{colors::black, "black"},
                                         {{2, 2, 2}, "ink"},
                                         {colors::blue, "blue"},
                                         {colors::orange, "orange"},
                                         {colors::white, background_name}}))
                    .empty());
    EXPECT_TRUE(alike_colors(ColorPalette()).empty());
}
