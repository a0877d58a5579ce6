// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/input_handler.hpp"

#include <string>
#include <vector>

// What a key does on the puzzle screen.
enum class PuzzleCommand {
    CURSOR_LEFT,
    CURSOR_RIGHT,
    CURSOR_UP,
    CURSOR_DOWN,
    // Ctrl+arrow: on to the next stretch of unknown cells, or the next block (cursor_jump.hpp).
    JUMP_LEFT,
    JUMP_RIGHT,
    JUMP_UP,
    JUMP_DOWN,
    ROW_START,
    ROW_END,
    FILL,
    BLANK,
    UNDO,
    REDO,
    SAVE,
    ZOOM_IN,
    ZOOM_OUT,
    FIT,
    CHOOSE_COLOUR,
    NEXT_COLOUR,
    PREVIOUS_COLOUR,
    TOGGLE_SIDE_BAR,
    HELP,
    FULL_SCREEN,
    OPEN_MENU,
};

// Whether a binding wants Ctrl held: Ctrl+S saves, while F fits only without Ctrl.
enum class CtrlRule { EITHER, HELD, NOT_HELD };

// One command's keys, any of which does it, and how they are written for the player in
// tooltips and on the help page.
struct KeyBinding {
    PuzzleCommand command;
    std::vector<Key> keys;
    CtrlRule ctrl = CtrlRule::EITHER;
    std::string label;
};

// The one table of the puzzle screen's keys, which the key handlers, the tooltips and the
// help page all read. The gamepad's controls are keys of their own here (A fills, B marks
// empty, the shoulders zoom): the keys that a pad stands in for elsewhere (B for Escape) are
// left out, so the puzzle screen reads a pad by its own meanings.
const std::vector<KeyBinding>& puzzle_keymap();
const KeyBinding& binding_of(PuzzleCommand command);

// A key of the command went down this frame, with Ctrl as the binding wants it.
bool command_pressed(const InputHandler& input, PuzzleCommand command);
// How often the command's keys went down this frame with Ctrl as the binding wants it, key
// repeat included.
int command_press_count(const InputHandler& input, PuzzleCommand command);
// A key of the command itself, Ctrl aside.
bool is_command_key(PuzzleCommand command, Key key);

// A button's caption with the command's keys, as its tooltip shows it: "Zoom in (+)".
std::string with_keys(const std::string& caption, PuzzleCommand command);

// A line of the help page's key section: the labels of its commands joined (or one name
// for all of them), and what they do.
struct KeyHelpLine {
    std::vector<PuzzleCommand> commands;
    std::string joiner;
    std::string text;
    std::string collective_label;
};
const std::vector<KeyHelpLine>& key_help_lines();
// The left column of a help line: "Ctrl+Z, Ctrl+Y".
std::string key_help_label(const KeyHelpLine& line);
