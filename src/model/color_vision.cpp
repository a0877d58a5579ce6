// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_vision.hpp"

#include "model/color_palette.hpp"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = double[3][3];

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", IEEE Transactions on Visualization and Computer Graphics 15(6), 2009:
// the matrices for severity 1.0, which act on linear RGB.
constexpr Matrix protanopia = {{0.152286, 1.052583, -0.204868},
                               {0.114503, 0.786281, 0.099216},
                               {-0.003882, -0.048116, 1.051998}};
// The entries of each row add up to about 1, here as in the other two matrices, so black, white
// and greys pass through practically unchanged. An edited coefficient must keep that sum.
constexpr Matrix deuteranopia = {{0.367322, 0.860646, -0.227968},
                                 {0.280085, 0.672501, 0.047413},
                                 {-0.011820, 0.042940, 0.968881}};
constexpr Matrix tritanopia = {{1.255528, -0.076749, -0.178779},
                               {-0.078411, 0.930809, 0.147602},
                               {0.004733, 0.691367, 0.303900}};

const Matrix& matrix_of(ColorDeficiency deficiency) {
    switch (deficiency) {
    case ColorDeficiency::PROTANOPIA:
        return protanopia;
    case ColorDeficiency::DEUTERANOPIA:
        return deuteranopia;
    case ColorDeficiency::TRITANOPIA:
        break;
    }
    return tritanopia;
}

// Undoes the sRGB encoding. Both the deficiency matrices and the conversion to XYZ mix amounts of
// light, so they need linear values, not the stored components.
double to_linear(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int to_srgb(double linear) {
    const double c = std::clamp(linear, 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(encoded * 255));
}

// The cube root of CIE L*a*b*, replaced by a straight line near zero, where the root is too steep.
// Both pieces give 6/29 at the join, t = (6/29)^3. At t = 0 the result is 4/29, which makes the
// lightness of black 116 * 4/29 - 16 = 0.
double lab_f(double t) {
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

const char* deficiency_text(ColorDeficiency deficiency) {
    switch (deficiency) {
    case ColorDeficiency::PROTANOPIA:
        return "red-green colour blindness (protanopia)";
    case ColorDeficiency::DEUTERANOPIA:
        return "red-green colour blindness (deuteranopia)";
    case ColorDeficiency::TRITANOPIA:
        break;
    }
    return "blue-yellow colour blindness (tritanopia)";
}

// Changes only a leading ASCII letter a to z. Other first characters, including the bytes of
// multi-byte text, stay as they are, and so does an empty name.
std::string capitalised(std::string name) {
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return name;
}

} // namespace

Color simulate_deficiency(const Color& color, ColorDeficiency deficiency) {
    const Matrix& m = matrix_of(deficiency);
    // Decode, mix, then encode: all three inputs are read before any output is formed, since each
    // output component depends on all of them.
    const double in[3] = {to_linear(color.r), to_linear(color.g), to_linear(color.b)};
    int out[3];
    for (int row = 0; row < 3; ++row) {
        out[row] = to_srgb(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
    }
    return {out[0], out[1], out[2]};
}

LabColor to_lab(const Color& color) {
    const double r = to_linear(color.r);
    const double g = to_linear(color.g);
    const double b = to_linear(color.b);
    // sRGB to XYZ, divided by the D65 white point.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = lab_f(x);
    const double fy = lab_f(y);
    const double fz = lab_f(z);
    // White has x, y and z near 1, so it comes out at about (100, 0, 0); any grey has a and b near
    // 0 because its three values are nearly equal.
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double delta_e76(const Color& x, const Color& y) {
    const LabColor p = to_lab(x);
    const LabColor q = to_lab(y);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

std::vector<AlikeColors> alike_colors(const ColorPalette& palette) {
    // The pointers lead into the palette, which stays unchanged during the call; the result copies
    // the names, so it may outlive the palette.
    std::vector<const PaletteEntry*> entries;
    for (const PaletteEntry& entry : palette) {
        entries.push_back(&entry);
    }
    std::vector<AlikeColors> found;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Starting at i + 1 visits each pair once and never compares an entry with itself.
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            const Color& first = entries[i]->color;
            const Color& second = entries[j]->color;
            // Pairs already this close to normal vision, equal colours with distance 0 among them,
            // are left out: no deficiency is needed to confuse them.
            if (delta_e76(first, second) < alike_distance) {
                continue;
            }
            for (ColorDeficiency deficiency : all_color_deficiencies) {
                if (delta_e76(simulate_deficiency(first, deficiency),
                              simulate_deficiency(second, deficiency)) < alike_distance) {
                    found.push_back({entries[i]->name, entries[j]->name, deficiency});
                    // One report per pair is enough; without the break, a pair merged by two
                    // deficiencies would be listed twice.
                    break;
                }
            }
        }
    }
    return found;
}

// The names keep the order of the pair, so the colour that comes first in the palette is named
// first.
std::string alike_warning(const AlikeColors& alike) {
    return capitalised(alike.first_name) + " and " + capitalised(alike.second_name) +
           " look alike with " + deficiency_text(alike.deficiency);
}
