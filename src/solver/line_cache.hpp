// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/color_set.hpp"

#include <cstdint>
#include <span>
#include <vector>

// Results of the exact line deduction keyed by the line and its cells' contents. A search
// meets the same line states again and again (after every undo, in every probe), so most
// deductions become one lookup. A line always has the same length.
//
// The key is the line's cells packed into 64-bit words, as many to a word as the puzzle's
// colour count allows (32 for a single-colour puzzle), so that it is hashed and compared a
// word at a time; a caller can keep it up to date cell by cell instead of packing it anew.
// Results are packed the same way. The table starts small and grows with use up to a fixed
// size; when it is full, everything is dropped.
class LineCache {
public:
    enum class Lookup { MISS, SOLVED, CONTRADICTION };
    struct Found {
        Lookup lookup = Lookup::MISS;
        const uint64_t* result = nullptr; // on SOLVED, as many words as the key
    };

    // Cells hold values of colour numbers up to color_count (and blank).
    explicit LineCache(int color_count = max_solver_colors);

    Found find(int line, std::span<const uint64_t> key) const;
    // Records the result for the key; result is ignored for a contradiction.
    void store(int line, std::span<const uint64_t> key, std::span<const ColorSet> result,
               bool contradiction);

    // Bits one cell takes in a word: a power of two, so that no cell straddles two words.
    int bits_per_cell() const { return bits_per_cell_; }
    std::size_t cells_per_word() const { return cells_per_word_; }
    std::size_t words_for(std::size_t cells) const {
        return (cells + cells_per_word_ - 1) / cells_per_word_;
    }
    // Cell i goes into word i / cells_per_word at bit (i % cells_per_word) * bits_per_cell.
    void pack(std::span<const ColorSet> cells, uint64_t* words) const;
    ColorSet cell_of(const uint64_t* words, std::size_t i) const {
        return static_cast<ColorSet>(
            (words[i / cells_per_word_] >> ((i % cells_per_word_) * bits_per_cell_)) &
            cell_mask_);
    }

    static constexpr std::size_t max_stored_words = std::size_t{1} << 19;
    static constexpr std::size_t max_slot_count = std::size_t{1} << 17;

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t line = 0;
        uint32_t offset = 0; // into words_: a header, the key, then the result; 0 = empty
    };

    static uint64_t hash_of(int line, std::span<const uint64_t> key);
    std::size_t find_slot(uint64_t hash, int line, std::span<const uint64_t> key) const;
    void grow_slots();
    void clear();

    int bits_per_cell_ = 32;
    std::size_t cells_per_word_ = 2;
    uint64_t cell_mask_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint64_t> words_;
    std::size_t used_slots_ = 0;
};
