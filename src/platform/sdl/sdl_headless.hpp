// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// SDL's video drivers without a display: "offscreen" draws into memory, "dummy" nowhere.
// The tests and headless runs ask for them by name; SDL also falls back to them on its own
// when no display can be reached.
bool is_headless_driver(const std::string& driver);

// Whether SDL_VIDEODRIVER (or the hint of that name) asks for one of them.
bool headless_driver_requested();

// Shows the message of an error that ends the program in a message box, for a start from the
// desktop's menu, which shows no standard error. Nothing happens without a display, or when
// a headless driver was asked for (the tests: a box would wait for a click for ever).
void show_fatal_error_box(const std::string& message);
