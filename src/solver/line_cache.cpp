/*
 * Remembers line deductions in an open-addressing hash table whose slots point into one shared
 * array of cells. A lookup hashes the line number and cells, then compares the full input, so a
 * hash collision cannot return a wrong result. Storing appends the input and, unless it was a
 * contradiction, the result behind it. Nothing is allocated until the first store.
 */
#include "solver/line_cache.hpp"

#include <algorithm>

uint64_t LineCache::hash_of(int line, std::span<const ColorSet> cells) {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(line);
    for (ColorSet cell : cells) {
        hash = (hash ^ cell) * 0xFF51AFD7ED558CCDull;
        // The slot index comes from the low bits, and multiplication carries only upwards; this
        // shift brings the high bits back down.
        hash ^= hash >> 32;
    }
    return hash;
}

LineCache::Lookup LineCache::find(int line, std::span<ColorSet> cells) const {
    if (slots_.empty()) {
        return Lookup::MISS;
    }
    const uint64_t hash = hash_of(line, cells);
    // Probing ends at an empty slot, which exists because store() keeps at most half of them in
    // use.
    for (std::size_t at = hash & (slot_count - 1);; at = (at + 1) & (slot_count - 1)) {
        const Slot& slot = slots_[at];
        if (slot.offset == 0) {
            return Lookup::MISS;
        }
        if (slot.hash != hash || slot.line != static_cast<uint32_t>(line) ||
            slot.length != cells.size() ||
            !std::equal(cells.begin(), cells.end(), cells_.begin() + slot.offset)) {
            continue;
        }
        if (slot.contradiction) {
            return Lookup::CONTRADICTION;
        }
        const auto result = cells_.begin() + slot.offset + slot.length;
        std::copy(result, result + slot.length, cells.begin());
        return Lookup::SOLVED;
    }
}

void LineCache::store(int line, std::span<const ColorSet> input, std::span<const ColorSet> result,
                      bool contradiction) {
    const std::size_t needed = input.size() * (contradiction ? 1 : 2);
    if (needed > max_stored_cells / 4) {
        return;
    }
    if (slots_.empty()) {
        slots_.resize(slot_count);
        cells_.reserve(max_stored_cells);
        cells_.push_back(0); // offset 0 marks an empty slot
    }
    // Clearing before the hash is probed keeps both limits; afterwards the entry fits, being at
    // most a quarter of the capacity.
    if (cells_.size() + needed > max_stored_cells || used_slots_ * 2 >= slot_count) {
        clear();
    }
    const uint64_t hash = hash_of(line, input);
    std::size_t at = hash & (slot_count - 1);
    while (slots_[at].offset != 0) {
        at = (at + 1) & (slot_count - 1);
    }
    Slot& slot = slots_[at];
    slot = Slot{hash, static_cast<uint32_t>(line), static_cast<uint32_t>(cells_.size()),
                static_cast<uint32_t>(input.size()), contradiction};
    cells_.insert(cells_.end(), input.begin(), input.end());
    if (!contradiction) {
        cells_.insert(cells_.end(), result.begin(), result.end());
    }
    ++used_slots_;
}

void LineCache::clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    cells_.resize(1);
    used_slots_ = 0;
}
