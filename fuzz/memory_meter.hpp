// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Counts the bytes held through operator new, for checking how much memory reading a file
// costs. Linked into the fuzz targets and the test that replays their inputs; where it is
// not linked the counts stay 0.

// The most held at once since the meter was made, above what was held when it was made.
class MemoryPeak {
public:
    MemoryPeak();
    std::size_t bytes() const;

private:
    std::size_t start;
};
