// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The player's choices of help on the puzzle screen, kept for every puzzle played.
struct PlayAssists {
    // Clue numbers of a line that can no longer match them are drawn in red.
    bool show_contradictions = true;
    // A line whose clues are satisfied gets its unknown cells made blank.
    bool auto_cross = false;
    // Cells that differ from the unique solution are marked.
    bool check = false;
    // Colour-blind aid: every palette colour carries a symbol on cells and swatches.
    bool color_symbols = false;
};
