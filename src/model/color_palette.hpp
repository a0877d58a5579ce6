// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/color.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// One colour a puzzle may use, with its name and the character that stands for it in grid
// text (0: no symbol).
struct PaletteEntry {
    Color color;
    std::string name;
    char symbol = 0;

    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// Entry order: colour order first; equal colours by name, equal names by symbol.
bool operator<(const PaletteEntry& x, const PaletteEntry& y);

// The entry named "background" stands for the colour of unfilled cells.
inline const std::string background_name = "background";

// The most colours a puzzle has besides the background: as many as the solver tells apart
// (one bit each beside blank in a 32-bit set), so every puzzle that reads can be analysed.
// The readers refuse more, and the editor adds no more.
inline constexpr std::size_t max_palette_colors = 31;

// A lookup by name or symbol that matched no entry. A type of its own, so that the message,
// which holds a name taken from a file, is told apart from the standard library's errors.
class UndefinedColor : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The colours of a puzzle in the author's order, which the side bar shows and the files
// keep. The entry named "background" is always the last one.
class ColorPalette {
public:
    using const_iterator = std::vector<PaletteEntry>::const_iterator;

    // Replaces the first entry with this colour or this name where it stands, else adds the
    // entry after the others.
    void set_color(const Color& color, const std::string& name, char symbol);
    // Drops every entry with this colour or this name, then adds the entry after the others:
    // a file's declarations build the palette in the order the file lists them.
    void declare_color(const Color& color, const std::string& name, char symbol);
    // Moves the entry at position from to position to; the background stays last. Throws
    // std::out_of_range for a position past the colours.
    void move_entry(std::size_t from, std::size_t to);
    // Puts the entries in entry order (by colour), the background last.
    void sort();

    // Lookups; both throw UndefinedColor when nothing matches.
    const PaletteEntry& at(const std::string& name) const;
    const PaletteEntry& operator[](char symbol) const;

    // Non-throwing lookups; nullptr when nothing matches.
    const PaletteEntry* find(const std::string& name) const;
    const PaletteEntry* find_symbol(char symbol) const;
    const PaletteEntry* find_color(const Color& color) const;
    bool contains(const std::string& name) const { return find(name) != nullptr; }

    // Removes the first entry of that name (nothing when there is none).
    void erase(const std::string& name);
    const_iterator erase(const_iterator position);
    void clear() { entries_.clear(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // The entries besides the background.
    std::size_t color_count() const { return size() - (contains(background_name) ? 1 : 0); }
    const PaletteEntry& entry(std::size_t position) const { return entries_.at(position); }
    const std::vector<PaletteEntry>& entries() const { return entries_; }

    friend bool operator==(const ColorPalette&, const ColorPalette&) = default;

private:
    void insert(PaletteEntry entry);
    void keep_background_last();

    std::vector<PaletteEntry> entries_;
};

// Black 'X' and background '.'.
ColorPalette default_palette();
// The default palette plus red '@', green '#', blue '$', orange '%', purple '!', in entry
// order: black, blue, purple, red, green, orange, background.
ColorPalette default_multicolor_palette();
