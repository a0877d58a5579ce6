#include "model/color_palette.hpp"

#include <algorithm>
#include <stdexcept>

bool operator<(const PaletteEntry& x, const PaletteEntry& y) {
    if (x.color != y.color) {
        return x.color < y.color;
    }
    if (x.name == y.name) {
        return static_cast<signed char>(x.symbol) < static_cast<signed char>(y.symbol);
    }
    return x.name < y.name;
}

void ColorPalette::set_color(const Color& color, const std::string& name, char symbol) {
    auto existing = std::find_if(entries_.begin(), entries_.end(), [&](const PaletteEntry& e) {
        return e.color == color || e.name == name;
    });
    if (existing != entries_.end()) {
        *existing = PaletteEntry{color, name, symbol};
        std::stable_sort(entries_.begin(), entries_.end());
        return;
    }
    PaletteEntry entry{color, name, symbol};
    auto position = std::upper_bound(entries_.begin(), entries_.end(), entry);
    entries_.insert(position, std::move(entry));
}

const PaletteEntry& ColorPalette::at(const std::string& name) const {
    if (const PaletteEntry* entry = find(name)) {
        return *entry;
    }
    throw std::out_of_range("ColorPalette::at: " + name + " is not defined");
}

const PaletteEntry& ColorPalette::operator[](char symbol) const {
    if (const PaletteEntry* entry = find_symbol(symbol)) {
        return *entry;
    }
    throw std::out_of_range(std::string("ColorPalette::operator[]: color symbol ") + symbol +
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
    return palette;
}
