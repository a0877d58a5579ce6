// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/help_text.hpp"

#include "text/translate.hpp"
#include "ui/puzzle_keymap.hpp"

namespace {

// From the keymap, so that the page names the keys the handlers read.
std::vector<HelpLine> key_lines() {
    // Rebuilds the keymap's help lines in the form of the other sections. Their labels and texts
    // are translated later, with the rest, in HelpPanel::lay_out.
    std::vector<HelpLine> lines;
    for (const KeyHelpLine& line : key_help_lines()) {
        lines.push_back({key_help_label(line), line.text});
    }
    return lines;
}

} // namespace

// The table is built on the first call and shared by all callers through the reference, which
// stays valid until the program ends. HelpPanel translates copies of the sections and leaves the
// table as it is, so a later layout can start again from the same English source. The order
// matters: the page keeps it, and in two columns it is cut at one point into a left and a right
// part.
const std::vector<HelpSection>& help_sections() {
    // A function-local static is initialised once, so key_lines also runs once and the key section
    // keeps what the keymap gave at that moment.
    static const std::vector<HelpSection> sections = {
        {tr_noop("Rules"),
         {
             {"",
              tr_noop("Paint the picture that the numbers describe. Each number is the length of a "
                      "run of painted cells in its row or column, in the order given.")},
             {"", tr_noop("Runs of one colour are separated by at least one empty cell; runs of "
                          "different colours may touch.")},
             {"", tr_noop("The puzzle is solved when every row and column matches its numbers.")},
         }},
        {tr_noop("Mouse"),
         {
             {tr_noop("Left button"), tr_noop("Paint; drag for a line")},
             {tr_noop("Right button"), tr_noop("Mark empty; drag for a line")},
             {tr_noop("On a marked cell"), tr_noop("Either button clears it")},
             {tr_noop("Other colour"), tr_noop("Left button paints it over")},
             {tr_noop("Middle button"), tr_noop("Drag the puzzle around")},
             {tr_noop("Space+drag"), tr_noop("Drag the puzzle too")},
             {tr_noop("Wheel"), tr_noop("Scroll; with Shift sideways")},
             {tr_noop("Ctrl+Wheel"), tr_noop("Zoom at the pointer")},
             {tr_noop("Pinch"), tr_noop("Zoom with two fingers")},
         }},
        {tr_noop("Gamepad"),
         {
             {tr_noop("D-pad, stick"), tr_noop("Move the cursor")},
             {tr_noop("A, B"), tr_noop("Paint, mark empty; hold")},
             {tr_noop("LB, RB"), tr_noop("Zoom out, in")},
             {tr_noop("LT, RT"), tr_noop("Previous, next colour")},
             {tr_noop("Start, Back"), tr_noop("Menu; this help")},
             {tr_noop("In menus"), tr_noop("A chooses, B goes back")},
         },
         true},
        {tr_noop("Keys"), key_lines()},
        {tr_noop("Editor"),
         {
             {tr_noop("Left, right button"), tr_noop("Draw, erase with the tool")},
             {tr_noop("Title"), tr_noop("Click to edit properties")},
             {tr_noop("Palette"), tr_noop("Double-click to edit colours")},
             {tr_noop("Ctrl+Left/Right"), tr_noop("Move a colour while editing")},
         }},
    };
    return sections;
}
