// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/help_text.hpp"

#include "ui/puzzle_keymap.hpp"

namespace {

// From the keymap, so that the page names the keys the handlers read.
std::vector<HelpLine> key_lines() {
    std::vector<HelpLine> lines;
    for (const KeyHelpLine& line : key_help_lines()) {
        lines.push_back({key_help_label(line), line.text});
    }
    return lines;
}

} // namespace

const std::vector<HelpSection>& help_sections() {
    static const std::vector<HelpSection> sections = {
        {"Rules",
         {
             {"", "Paint the picture that the numbers describe. Each number is the length of a "
                  "run of painted cells in its row or column, in the order given."},
             {"", "Runs of one colour are separated by at least one empty cell; runs of "
                  "different colours may touch."},
             {"", "The puzzle is solved when every row and column matches its numbers."},
         }},
        {"Mouse",
         {
             {"Left button", "Paint; drag for a line"},
             {"Right button", "Mark empty; drag for a line"},
             {"On a marked cell", "Either button clears it"},
             {"Other colour", "Left button paints it over"},
             {"Middle button", "Drag the puzzle around"},
             {"Space+drag", "Drag the puzzle too"},
             {"Wheel", "Scroll; with Shift sideways"},
             {"Ctrl+Wheel", "Zoom at the pointer"},
             {"Pinch", "Zoom with two fingers"},
         }},
        {"Gamepad",
         {
             {"D-pad, stick", "Move the cursor"},
             {"A, B", "Paint, mark empty; hold"},
             {"LB, RB", "Zoom out, in"},
             {"LT, RT", "Previous, next colour"},
             {"Start, Back", "Menu; this help"},
             {"In menus", "A chooses, B goes back"},
         },
         true},
        {"Keys", key_lines()},
        {"Editor",
         {
             {"Left, right button", "Draw, erase with the tool"},
             {"Title", "Click to edit properties"},
             {"Palette", "Double-click to edit colours"},
             {"Ctrl+Left/Right", "Move a colour while editing"},
         }},
    };
    return sections;
}
