// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A line is a row (its cells run along x) or a column (its cells run along y).
enum class LineOrientation : int32_t {
    ROW = 0,
    COLUMN = 1,
};
