// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/color_palette.hpp"

#include <algorithm>
#include <stdexcept>

// Keeps a puzzle's colours in a plain vector whose order is meaningful, with the background entry
// at the end. New entries go in through insert, which places them before the background, while
// set_color and sort may disturb that place and so finish with keep_background_last. Lookups scan
// from the front and return the first match. The references and pointers they return lead into the
// vector, so use them before the palette is next changed.
bool operator<(const PaletteEntry& x, const PaletteEntry& y) {
    if (x.color != y.color) {
        return x.color < y.color;
    }
    if (x.name == y.name) {
        // Comparing as signed char gives the same order on platforms where plain char is unsigned;
        // symbols above 127 sort before the ASCII ones.
        return static_cast<signed char>(x.symbol) < static_cast<signed char>(y.symbol);
    }
    return x.name < y.name;
}

void ColorPalette::set_color(const Color& color, const std::string& name, char symbol) {
    auto existing = std::find_if(entries_.begin(), entries_.end(), [&](const PaletteEntry& e) {
        return e.color == color || e.name == name;
    });
    if (existing == entries_.end()) {
        insert(PaletteEntry{color, name, symbol});
        return;
    }
    *existing = PaletteEntry{color, name, symbol};
    // The replacement may take or lose the background name, so the entry's old position may no
    // longer suit it.
    keep_background_last();
}

void ColorPalette::declare_color(const Color& color, const std::string& name, char symbol) {
    // Unlike set_color, a repeated declaration loses its old position: declaring red, green, then
    // red again leaves green, red.
    std::erase_if(entries_,
                  [&](const PaletteEntry& e) { return e.color == color || e.name == name; });
    insert(PaletteEntry{color, name, symbol});
}

void ColorPalette::move_entry(std::size_t from, std::size_t to) {
    const std::size_t colours = contains(background_name) ? entries_.size() - 1 : entries_.size();
    if (from >= colours || to >= colours) {
        throw std::out_of_range("ColorPalette::move_entry: there is no colour at that position");
    }
    const auto first = entries_.begin();
    // Rotating the range between the two positions shifts the entries in it by one and leaves the
    // rest alone. With A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D.
    // Equal positions change nothing.
    if (from < to) {
        std::rotate(first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        std::rotate(first + static_cast<std::ptrdiff_t>(to),
                    first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

void ColorPalette::sort() {
    std::stable_sort(entries_.begin(), entries_.end());
    // Sorting ranks the background by its colour like the others, so it can land among them and
    // has to be moved back.
    keep_background_last();
}

void ColorPalette::insert(PaletteEntry entry) {
    auto background = std::find_if(entries_.begin(), entries_.end(),
                                   [](const PaletteEntry& e) { return e.name == background_name; });
    // A background entry goes to the very end. For other entries the search result serves as it
    // is: without a background it is already end(), so the entry is appended.
    if (entry.name == background_name) {
        background = entries_.end();
    }
    entries_.insert(background, std::move(entry));
}

void ColorPalette::keep_background_last() {
    // The partition must be stable, or the author's order of the other colours would be lost.
    std::stable_partition(entries_.begin(), entries_.end(),
                          [](const PaletteEntry& e) { return e.name != background_name; });
}

const PaletteEntry& ColorPalette::at(const std::string& name) const {
    if (const PaletteEntry* entry = find(name)) {
        return *entry;
    }
    throw UndefinedColor("ColorPalette::at: " + name + " is not defined");
}

const PaletteEntry& ColorPalette::operator[](char symbol) const {
    if (const PaletteEntry* entry = find_symbol(symbol)) {
        return *entry;
    }
    throw UndefinedColor(std::string("ColorPalette::operator[]: color symbol ") + symbol +
                         " is not defined");
}

const PaletteEntry* ColorPalette::find(const std::string& name) const {
    for (const PaletteEntry& entry : entries_) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const PaletteEntry* ColorPalette::find_symbol(char symbol) const {
    for (const PaletteEntry& entry : entries_) {
        if (entry.symbol == symbol) {
            return &entry;
        }
    }
    return nullptr;
}

const PaletteEntry* ColorPalette::find_color(const Color& color) const {
    for (const PaletteEntry& entry : entries_) {
        if (entry.color == color) {
            return &entry;
        }
    }
    return nullptr;
}

void ColorPalette::erase(const std::string& name) {
    auto position = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const PaletteEntry& e) { return e.name == name; });
    if (position != entries_.end()) {
        entries_.erase(position);
    }
}

// Returns the position after the removed entry, so a loop that erases can go on from there.
ColorPalette::const_iterator ColorPalette::erase(const_iterator position) {
    return entries_.erase(position);
}

ColorPalette default_palette() {
    ColorPalette palette;
    palette.set_color(colors::black, "black", 'X');
    palette.set_color(colors::background, background_name, '.');
    return palette;
}

ColorPalette default_multicolor_palette() {
    ColorPalette palette = default_palette();
    palette.set_color(colors::red, "red", '@');
    palette.set_color(colors::green, "green", '#');
    palette.set_color(colors::blue, "blue", '$');
    palette.set_color(colors::orange, "orange", '%');
    palette.set_color(colors::purple, "purple", '!');
    // The calls above append in their own order; sorting by luminance puts blue (about 18) before
    // purple (36), red (54), green (126) and orange (146).
    palette.sort();
    return palette;
}
