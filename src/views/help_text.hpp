// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// One block of the help page: a heading and its lines. A line with a key names the key or
// mouse gesture on the left and what it does on the right; a line without one is a
// paragraph of its own.
struct HelpLine {
    std::string key;
    std::string text;
};

struct HelpSection {
    std::string heading;
    std::vector<HelpLine> lines;
    // Shown only while a gamepad is plugged in: the page keeps to the window without one.
    bool only_with_gamepad = false;
};

// The rules of the puzzle, the mouse controls, the gamepad and the keys, in the order shown.
const std::vector<HelpSection>& help_sections();
