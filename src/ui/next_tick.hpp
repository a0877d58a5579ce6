// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// How soon something on screen next changes on its own, in milliseconds from now. The frame
// loop sleeps that long when no input arrives: a panel or view that animates asks for every
// frame, one that only reacts to input needs no tick at all.
constexpr uint32_t tick_every_frame = 0;
constexpr uint32_t no_tick_due = UINT32_MAX;

constexpr uint32_t sooner_tick(uint32_t a, uint32_t b) {
    return a < b ? a : b;
}
