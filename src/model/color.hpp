#pragma once

#include <stdexcept>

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
