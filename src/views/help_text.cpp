/*
 * Keeps the wording of the help page as plain data: section headings with lines of key and text,
 * for other code to lay out and draw. The table is text alone and binds no input, so a control
 * that changes elsewhere needs its line changed here too.
 */
#include "views/help_text.hpp"

const std::vector<HelpSection>& help_sections() {
    // Built on the first call, which C++ guarantees to happen once even with several threads, and
    // then kept until the program ends. The reference returned therefore stays valid for callers
    // that keep it, and the const stops them from changing the shared table.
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
             {"Wheel", "Zoom in and out"},
         }},
        {"Keys",
         {
             {"Arrow keys", "Move the cursor"},
             {"Space, Return", "Paint; hold for a line"},
             {"Backspace, Delete", "Mark empty"},
             {"Ctrl+Z, Ctrl+Y", "Undo, redo"},
             {"Ctrl+S", "Save"},
             {"+ and -", "Zoom in and out"},
             {"F", "Fit the puzzle to the window"},
             {"1 to 9", "Choose a colour"},
             {"Tab", "Hide or show the side bar"},
             {"F1", "Show or close this help"},
             {"F11", "Full screen"},
             {"Esc", "Menu; close a window"},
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
