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
             {"Middle button", "Drag the puzzle around"},
             {"Wheel", "Scroll; with Shift sideways"},
             {"Ctrl+Wheel", "Zoom at the pointer"},
         }},
        {"Keys", key_lines()},
        {"New puzzles",
         {
             {"New puzzle...", "Makes a puzzle of the size, colours and difficulty chosen, "
                               "with one solution, and saves it under \"Generated\" in your "
                               "puzzles"},
             {"Easy", "Solved by overlaps, edges and finished clues"},
             {"Medium", "Needs every deduction a single line allows"},
             {"Hard", "Needs trying a cell and finding a contradiction"},
             {"Expert", "Needs deeper search"},
             {"Daily puzzle", "The same puzzle for everybody on a date. Monday 15\u00d715 easy, "
                              "Tuesday 15\u00d715 medium, Wednesday 20\u00d720 medium, Thursday "
                              "20\u00d720 hard, Friday 25\u00d725 medium in two colours, Saturday "
                              "25\u00d725 hard, Sunday 30\u00d730 hard"},
             {"Daily streak", "The days in a row on which you solved the day's puzzle that "
                              "day"},
         }},
        {"Editor",
         {
             {"Left, right button", "Draw, erase with the tool"},
             {"Title", "Click it to edit the properties"},
             {"Palette", "Double-click to edit colours"},
             {"Ctrl+Left/Right", "Move a colour while editing"},
         }},
    };
    return sections;
}
