#pragma once

#include "solver/color_set.hpp"

#include <cstdint>
#include <span>
#include <vector>

// Results of the exact line deduction keyed by the line and its cells' contents. A search
// meets the same line states again and again (after every undo, in every probe), so most
// deductions become one lookup. The memory is fixed: when it fills up, everything is dropped.
class LineCache {
public:
    enum class Lookup { MISS, SOLVED, CONTRADICTION };

    // On SOLVED the result is copied into cells.
    Lookup find(int line, std::span<ColorSet> cells) const;
    // Records the result for the input cells; result is ignored for a contradiction.
    void store(int line, std::span<const ColorSet> input, std::span<const ColorSet> result,
               bool contradiction);

    static constexpr std::size_t max_stored_cells = std::size_t{1} << 21;
    static constexpr std::size_t slot_count = std::size_t{1} << 17;

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t line = 0;
        uint32_t offset = 0; // into cells_; the input, then the result; 0 means empty
        uint32_t length = 0;
        bool contradiction = false;
    };

    static uint64_t hash_of(int line, std::span<const ColorSet> cells);
    void clear();

    std::vector<Slot> slots_;
    std::vector<ColorSet> cells_;
    std::size_t used_slots_ = 0;
};
