// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color.hpp"

#include <cctype>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <tuple>

namespace {

// Orders colours by brightness and converts them to and from six hexadecimal digits. Reading takes
// the components one after another through read_component, which share one end-of-input flag: once
// it is set, the remaining components become 0 without touching the stream. Writing goes through
// write_hex, which to_hex reuses on a string stream.
double luminance(const Color& c) {
    double y = 0.2126 * c.r + 0.7152 * c.g;
    return y + 0.0722 * c.b;
}

bool is_ascii_space(int ch) {
    return ch >= 0 && ch < 128 && std::isspace(ch);
}

int hex_digit_value(int ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

// One component: white space, then exactly two characters read as far as they are hexadecimal.
int read_component(std::istream& in, bool& hit_end) {
    while (!hit_end) {
        int ch = in.peek();
        if (ch == std::char_traits<char>::eof()) {
            hit_end = true;
        } else if (is_ascii_space(static_cast<unsigned char>(ch))) {
            in.get();
        } else {
            break;
        }
    }
    int value = 0;
    bool number_ended = false;
    for (int i = 0; i < 2 && !hit_end; ++i) {
        // Both characters are consumed even when the first is not hexadecimal, so the next
        // component starts in the right place. "1G" reads as 1 and "G1" as 0; input ending after
        // "FF8" gives 255, 8, 0.
        int ch = in.get();
        if (ch == std::char_traits<char>::eof()) {
            hit_end = true;
            break;
        }
        int digit = hex_digit_value(ch);
        if (digit < 0) {
            number_ended = true;
        }
        if (!number_ended) {
            value = value * 16 + digit;
        }
    }
    return value;
}

} // namespace

bool operator<(const Color& a, const Color& b) {
    double ya = luminance(a);
    double yb = luminance(b);
    if (ya != yb) {
        return ya < yb;
    }
    // The tie-break keeps the order consistent with ==: two colours rank as equivalent only when
    // all three components are equal.
    return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
}

void write_hex(std::ostream& out, const Color& color) {
    // setw holds for one output only and is repeated for each component; the base, case and fill
    // persist until they are reset below. The colour (0, 176, 0) becomes 00B000.
    out << std::hex << std::uppercase << std::setfill('0') << std::setw(2) << color.r
        << std::setw(2) << color.g << std::setw(2) << color.b;
    out << std::dec << std::nouppercase << std::setfill(' ');
}

void read_hex(std::istream& in, Color& color) {
    bool hit_end = false;
    color.r = read_component(in, hit_end);
    color.g = read_component(in, hit_end);
    color.b = read_component(in, hit_end);
    if (hit_end) {
        // Running out of input is not an error here; leave only the end-of-file mark.
        in.clear(std::ios::eofbit);
    }
}

std::string to_hex(const Color& color) {
    std::ostringstream out;
    write_hex(out, color);
    return out.str();
}
