// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/stable_hash.hpp"

#include <cstdint>
#include <cstdio>

// Hashes the text byte by byte as unsigned values, so bytes above 127 never sign-extend; zero
// padding keeps every result sixteen digits long.
std::string stable_hash_of(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}
