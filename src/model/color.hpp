// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>

// A colour as three 0..255 components. Ordering, text form and the named colours
// live beside it in this module.
class BadColor : public std::logic_error {
public:
    BadColor() : std::logic_error("invalid color value") {}
};

struct Color {
    int r = 0;
    int g = 0;
    int b = 0;

    constexpr Color() = default;
    constexpr Color(int red, int green, int blue) : r(red), g(green), b(blue) {
        if (red > 255 || green > 255 || blue > 255) {
            throw BadColor();
        }
    }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

// Colour order: by luminance (0.2126 r + 0.7152 g + 0.0722 b), ties broken by (r, g, b).
// Black sorts first and white last; palettes are kept in this order.
bool operator<(const Color& a, const Color& b);

// Writes six upper-case hexadecimal digits RRGGBB; the stream is left decimal, lower-case,
// with a space as fill character.
void write_hex(std::ostream& out, const Color& color);

// Reads r, g and b as two characters each, skipping white space before each pair. Never
// throws: a pair that is not hexadecimal reads as far as it is (possibly 0).
void read_hex(std::istream& in, Color& color);

// The RRGGBB text of write_hex as a string.
std::string to_hex(const Color& color);

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
// Unfilled cells and the window clear colour.
inline constexpr Color background = white;
inline constexpr Color red{255, 0, 0};
inline constexpr Color green{0, 176, 0};
inline constexpr Color blue{0, 0, 255};
inline constexpr Color orange{255, 128, 0};
inline constexpr Color purple{128, 0, 128};
} // namespace colors
