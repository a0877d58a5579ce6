#pragma once

#include "solver/color_set.hpp"

#include <cstdint>
#include <span>
#include <vector>

// Results of the exact line deduction keyed by the line and its cells' contents. A search
// meets the same line states again and again (after every undo, in every probe), so most
// deductions become one lookup. A line always has the same length.
//
// Cells are packed into 64-bit words, as many to a word as the puzzle's colour count allows
// (32 for a single-colour puzzle), and the key is hashed and compared a word at a time. The
// table starts small and grows with use up to a fixed size; when it is full, everything is
// dropped.
class LineCache {
public:
    enum class Lookup { MISS, SOLVED, CONTRADICTION };

    // Cells hold values of colour numbers up to color_count (and blank).
    explicit LineCache(int color_count = max_solver_colors);

    // On SOLVED the result is copied into cells.
    Lookup find(int line, std::span<ColorSet> cells);
    // Records the result for the input cells; result is ignored for a contradiction.
    void store(int line, std::span<const ColorSet> input, std::span<const ColorSet> result,
               bool contradiction);

    static constexpr std::size_t max_stored_words = std::size_t{1} << 19;
    static constexpr std::size_t max_slot_count = std::size_t{1} << 17;

    // Bits one cell takes in a word: a power of two, so that no cell straddles two words.
    int bits_per_cell() const { return bits_per_cell_; }

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t line = 0;
        uint32_t offset = 0; // into words_: a header, the input, then the result; 0 = empty
    };

    std::size_t words_for(std::size_t cells) const {
        return (cells + cells_per_word_ - 1) / cells_per_word_;
    }
    // Packs cells into key_ and returns the hash of the line with them.
    uint64_t pack_key(int line, std::span<const ColorSet> cells);
    void pack(std::span<const ColorSet> cells, uint64_t* words) const;
    void unpack(const uint64_t* words, std::span<ColorSet> cells) const;
    std::size_t find_slot(uint64_t hash, int line, std::size_t cell_count) const;
    void grow_slots();
    void clear();

    int bits_per_cell_ = 32;
    std::size_t cells_per_word_ = 2;
    uint64_t cell_mask_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint64_t> words_;
    std::vector<uint64_t> key_;
    std::size_t used_slots_ = 0;
};
