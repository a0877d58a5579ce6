// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/line_cache.hpp"

#include <algorithm>
#include <bit>

namespace {

// A lookup table with open addressing: slots point by offset into one growing array of words,
// where an entry lies as a header, its packed key and, unless it is a contradiction, its packed
// result. Lookups and insertions share one probe, which ends at the matching slot or at the empty
// slot where the entry belongs. Entries are never removed singly: the table doubles while it may
// and is otherwise emptied as a whole.
constexpr std::size_t first_slot_count = 1024;

uint64_t mix(uint64_t hash, uint64_t word) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 32);
}

// The header word before an entry's key: its length in words and whether it is a
// contradiction.
uint64_t header_of(std::size_t key_words, bool contradiction) {
    // A solved entry with a key of 3 words gets 6, a contradiction 7.
    return (static_cast<uint64_t>(key_words) << 1) | (contradiction ? 1 : 0);
}

} // namespace

LineCache::LineCache(int color_count) {
    // The extra bit is for blank: 4 colours need 5 bits, rounded up to 8, which puts 8 cells in a
    // word.
    const int value_bits = std::clamp(color_count, 1, max_solver_colors) + 1;
    bits_per_cell_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(value_bits)));
    cells_per_word_ = static_cast<std::size_t>(64 / bits_per_cell_);
    cell_mask_ = (uint64_t{1} << bits_per_cell_) - 1;
}

void LineCache::pack(std::span<const ColorSet> cells, uint64_t* words) const {
    const std::size_t count = cells.size();
    for (std::size_t i = 0; i < count; ++words) {
        const std::size_t end = std::min(count, i + cells_per_word_);
        uint64_t word = 0;
        // The inner loop moves i on, so the outer one takes one word per round. Bits past the last
        // cell stay zero, so equal lines give equal words.
        for (int shift = 0; i < end; ++i, shift += bits_per_cell_) {
            word |= static_cast<uint64_t>(cells[i]) << shift;
        }
        *words = word;
    }
}

uint64_t LineCache::hash_of(int line, std::span<const uint64_t> key) {
    uint64_t hash = mix(0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(line), key.size());
    for (uint64_t word : key) {
        hash = mix(hash, word);
    }
    return hash;
}

// The slot that holds the key, or the empty slot where the search for it ended.
std::size_t LineCache::find_slot(uint64_t hash, int line, std::span<const uint64_t> key) const {
    // The slot count is a power of two, so the mask wraps the probe round to slot 0. An absent key
    // ends the loop only at an empty slot, which store guarantees by keeping the table at most
    // half full.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.offset == 0) {
            return at;
        }
        if (slot.hash == hash && slot.line == static_cast<uint32_t>(line)) {
            const uint64_t* entry = &words_[slot.offset];
            if ((entry[0] >> 1) == key.size() && std::equal(key.begin(), key.end(), entry + 1)) {
                return at;
            }
        }
    }
}

LineCache::Found LineCache::find(int line, std::span<const uint64_t> key) const {
    // Without slots the mask would underflow and the probe would read outside the vector.
    if (slots_.empty()) {
        return {};
    }
    const Slot& slot = slots_[find_slot(hash_of(line, key), line, key)];
    if (slot.offset == 0) {
        return {};
    }
    const uint64_t* entry = &words_[slot.offset];
    if ((entry[0] & 1) != 0) {
        return {Lookup::CONTRADICTION, nullptr};
    }
    // The pointer leads into words_, so it holds only until the next store, which may move or drop
    // the entries.
    return {Lookup::SOLVED, entry + 1 + key.size()};
}

void LineCache::store(int line, std::span<const uint64_t> key, std::span<const ColorSet> result,
                      bool contradiction) {
    const std::size_t needed = 1 + key.size() * (contradiction ? 1 : 2);
    if (needed > max_stored_words / 4) {
        return;
    }
    if (slots_.empty()) {
        slots_.resize(first_slot_count);
        words_.push_back(0); // offset 0 marks an empty slot
    }
    // Room is made before the slot is searched for, since growing or clearing would make the index
    // stale.
    if (used_slots_ * 2 >= slots_.size()) {
        if (slots_.size() < max_slot_count) {
            grow_slots();
        } else {
            clear();
        }
    }
    if (words_.size() + needed > max_stored_words) {
        clear();
    }
    const uint64_t hash = hash_of(line, key);
    const std::size_t at = find_slot(hash, line, key);
    if (slots_[at].offset != 0) {
        return; // already known
    }
    if (words_.capacity() < words_.size() + needed) {
        words_.reserve(
            std::min(max_stored_words, std::max(words_.capacity() * 2, words_.size() + needed)));
    }
    // The current size becomes the offset of the header pushed next.
    slots_[at] = Slot{hash, static_cast<uint32_t>(line), static_cast<uint32_t>(words_.size())};
    words_.push_back(header_of(key.size(), contradiction));
    words_.insert(words_.end(), key.begin(), key.end());
    if (!contradiction) {
        const std::size_t start = words_.size();
        words_.resize(start + key.size());
        pack(result, &words_[start]);
    }
    ++used_slots_;
}

void LineCache::grow_slots() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.offset == 0) {
            continue;
        }
        // Entries are distinct and carry their hash, so any empty slot on the probe path will do
        // and no key is compared.
        std::size_t at = slot.hash & mask;
        while (slots_[at].offset != 0) {
            at = (at + 1) & mask;
        }
        slots_[at] = slot;
    }
}

void LineCache::clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    // Word 0 stays, so that no entry can get offset 0.
    words_.resize(1);
    used_slots_ = 0;
}
