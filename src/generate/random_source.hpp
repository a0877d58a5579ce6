// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A small random number generator (SplitMix64) with integer helpers. Written out here rather
// than taken from <random>, whose distributions differ between standard libraries: a seed
// must give the same puzzle on every machine and with every compiler.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // A whole number in [0, count); count > 0.
    int below(int count) {
        return static_cast<int>(((next() >> 32) * static_cast<std::uint64_t>(count)) >> 32);
    }
    // A whole number in [lowest, highest].
    int between(int lowest, int highest) { return lowest + below(highest - lowest + 1); }
    // True in `percent` cases out of a hundred.
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t state_;
};
