// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <string>
#include <vector>

class ColorPalette;

// How colours look with the common colour-vision deficiencies, and which colours of a
// palette become hard to tell apart.

enum class ColorDeficiency { PROTANOPIA, DEUTERANOPIA, TRITANOPIA };
inline constexpr ColorDeficiency all_color_deficiencies[] = {
    ColorDeficiency::PROTANOPIA, ColorDeficiency::DEUTERANOPIA, ColorDeficiency::TRITANOPIA};

// The colour as seen with the deficiency at full severity.
Color simulate_deficiency(const Color& color, ColorDeficiency deficiency);

struct LabColor {
    double l = 0;
    double a = 0;
    double b = 0;
};

// CIE L*a*b* of an sRGB colour, D65 white.
LabColor to_lab(const Color& color);
// CIE76 colour difference: the distance in L*a*b*.
double delta_e76(const Color& x, const Color& y);

// Colours closer than this (CIE76 ΔE) after simulation are reported as looking alike. About
// 2.3 is a just noticeable difference side by side; cells of a puzzle are small and are
// compared across the grid, not side by side, so the margin is several times that: red and
// orange seen with deuteranopia (about 14.7) are confused in play, while red and blue with
// any deficiency (above 100) never are.
inline constexpr double alike_distance = 15.0;

struct AlikeColors {
    std::string first_name;
    std::string second_name;
    ColorDeficiency deficiency;

    friend bool operator==(const AlikeColors&, const AlikeColors&) = default;
};

// Every pair of the palette's colours, the background among them, that a deficiency brings
// within alike_distance although normal vision sees them further apart; pairs in palette
// order, each with the first deficiency (in all_color_deficiencies order) that merges them.
std::vector<AlikeColors> alike_colors(const ColorPalette& palette);

// "Red and Green look alike with red-green colour blindness (deuteranopia)".
std::string alike_warning(const AlikeColors& alike);
