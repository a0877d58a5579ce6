// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/color_names.hpp"

#include "formats/text_helpers.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <sstream>

namespace {

// Names must be in lower case, since color_from_word lower-cases the word before it searches.
struct NamedColor {
    const char* name;
    Color color;
};

// Sorted by name for the binary search. Green, orange and purple are this program's own
// (as in the built-in palette); the other values are the X11/CSS ones.
constexpr NamedColor named_colors[] = {
    {"aqua", {0, 255, 255}},        {"beige", {245, 245, 220}},     {"black", {0, 0, 0}},
    {"blue", {0, 0, 255}},          {"brown", {165, 42, 42}},       {"crimson", {220, 20, 60}},
    {"cyan", {0, 255, 255}},        {"darkblue", {0, 0, 139}},      {"darkgray", {169, 169, 169}},
    {"darkgreen", {0, 100, 0}},     {"darkgrey", {169, 169, 169}},  {"darkred", {139, 0, 0}},
    {"gold", {255, 215, 0}},        {"gray", {190, 190, 190}},      {"green", {0, 176, 0}},
    {"grey", {190, 190, 190}},      {"indigo", {75, 0, 130}},       {"khaki", {240, 230, 140}},
    {"lightblue", {173, 216, 230}}, {"lightgray", {211, 211, 211}}, {"lightgreen", {144, 238, 144}},
    {"lightgrey", {211, 211, 211}}, {"lime", {0, 255, 0}},          {"magenta", {255, 0, 255}},
    {"maroon", {176, 48, 96}},      {"navy", {0, 0, 128}},          {"olive", {128, 128, 0}},
    {"orange", {255, 128, 0}},      {"pink", {255, 192, 203}},      {"purple", {128, 0, 128}},
    {"red", {255, 0, 0}},           {"salmon", {250, 128, 114}},    {"silver", {192, 192, 192}},
    {"tan", {210, 180, 140}},       {"teal", {0, 128, 128}},        {"turquoise", {64, 224, 208}},
    {"violet", {238, 130, 238}},    {"white", {255, 255, 255}},     {"yellow", {255, 255, 0}},
};

bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::optional<Color> color_from_word(const std::string& word) {
    if (!word.empty() && word[0] == '#') {
        // Exactly six hex digits must follow the '#', so "#fff" gives nothing and read_hex sees
        // only digits it can use.
        if (word.size() != 7 || !std::all_of(word.begin() + 1, word.end(), is_hex_digit)) {
            return std::nullopt;
        }
        std::istringstream in(word.substr(1));
        Color color;
        read_hex(in, color);
        return color;
    }
    std::string name = to_lower(word);
    // Finds the first entry not less than the word, which need not be equal: "grea" lands on
    // "green", and the comparison below turns it down.
    auto it = std::lower_bound(std::begin(named_colors), std::end(named_colors), name,
                               [](const NamedColor& entry, const std::string& key) {
                                   return std::strcmp(entry.name, key.c_str()) < 0;
                               });
    if (it == std::end(named_colors) || name != it->name) {
        return std::nullopt;
    }
    return it->color;
}

std::string nearest_color_name(const Color& color) {
    const char* best = "black";
    // A negative value means no entry has been measured yet, so the first one is taken whatever
    // its distance.
    long best_distance = -1;
    for (const NamedColor& named : named_colors) {
        // Skipped even on an exact match: 255, 255, 255 gives "beige", the closest of the rest.
        if (named.color == colors::white) {
            continue;
        }
        const long dr = named.color.r - color.r;
        const long dg = named.color.g - color.g;
        const long db = named.color.b - color.b;
        // A weighted squared distance in which green counts most and red least. For 250, 10, 10
        // the entry "red" is off by 5, 10 and 10: 50 + 400 + 300 = 750, against 9700 for
        // "crimson".
        const long distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        // Strictly less, so the earlier entry wins a tie: 0, 255, 255 gives "aqua", not "cyan",
        // and 190, 190, 190 gives "gray", not "grey".
        if (best_distance < 0 || distance < best_distance) {
            best_distance = distance;
            best = named.name;
        }
    }
    return best;
}
