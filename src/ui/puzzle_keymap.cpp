// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_keymap.hpp"

#include "text/translate.hpp"

#include <algorithm>
#include <cassert>
#include <stdexcept>

// Made on first use, once the language is chosen: the labels are in the player's language.
const std::vector<KeyBinding>& puzzle_keymap() {
    using C = PuzzleCommand;
    constexpr CtrlRule any = CtrlRule::EITHER;
    constexpr CtrlRule ctrl = CtrlRule::HELD;
    constexpr CtrlRule no_ctrl = CtrlRule::NOT_HELD;
    // The rows are built once and never changed, so references into them stay valid until static
    // objects are destroyed, and the labels keep the language of the first call. An arrow key
    // stands in two rows, with no_ctrl for the cursor and ctrl for the jump, so that one press
    // cannot do both.
    static const std::vector<KeyBinding> keymap = {
        {C::CURSOR_LEFT, {KEY_LEFT, KEY_KP_4, KEY_PAD_LEFT}, no_ctrl, tr_context("key", "Left")},
        {C::CURSOR_RIGHT,
         {KEY_RIGHT, KEY_KP_6, KEY_PAD_RIGHT},
         no_ctrl,
         tr_context("key", "Right")},
        {C::CURSOR_UP, {KEY_UP, KEY_KP_8, KEY_PAD_UP}, no_ctrl, tr_context("key", "Up")},
        {C::CURSOR_DOWN, {KEY_DOWN, KEY_KP_2, KEY_PAD_DOWN}, no_ctrl, tr_context("key", "Down")},
        {C::JUMP_LEFT, {KEY_LEFT, KEY_KP_4}, ctrl, tr_context("key", "Ctrl+Left")},
        {C::JUMP_RIGHT, {KEY_RIGHT, KEY_KP_6}, ctrl, tr_context("key", "Ctrl+Right")},
        {C::JUMP_UP, {KEY_UP, KEY_KP_8}, ctrl, tr_context("key", "Ctrl+Up")},
        {C::JUMP_DOWN, {KEY_DOWN, KEY_KP_2}, ctrl, tr_context("key", "Ctrl+Down")},
        {C::ROW_START, {KEY_HOME}, any, tr_context("key", "Home")},
        {C::ROW_END, {KEY_END}, any, tr_context("key", "End")},
        {C::FILL,
         {KEY_SPACE, KEY_RETURN, KEY_KP_ENTER, KEY_INSERT, KEY_KP_0, KEY_PAD_A},
         any,
         tr_context("key", "Space, Return")},
        {C::BLANK,
         {KEY_BACKSPACE, KEY_DELETE, KEY_KP_PERIOD, KEY_PAD_B},
         any,
         tr_context("key", "Backspace, Delete")},
        {C::UNDO, {KEY_Z}, ctrl, tr_context("key", "Ctrl+Z")},
        {C::REDO, {KEY_Y}, ctrl, tr_context("key", "Ctrl+Y")},
        {C::SAVE, {KEY_S}, ctrl, tr_context("key", "Ctrl+S")},
        {C::ZOOM_IN, {KEY_EQUALS, KEY_KP_PLUS, KEY_PAD_RIGHT_SHOULDER}, any, "+"},
        {C::ZOOM_OUT, {KEY_MINUS, KEY_KP_MINUS, KEY_PAD_LEFT_SHOULDER}, any, "-"},
        {C::FIT, {KEY_F}, no_ctrl, "F"},
        {C::CHOOSE_COLOUR,
         {KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9},
         any,
         tr_context("key", "1 to 9")},
        {C::NEXT_COLOUR, {KEY_PAD_RIGHT_TRIGGER}, any, "RT"},
        {C::PREVIOUS_COLOUR, {KEY_PAD_LEFT_TRIGGER}, any, "LT"},
        {C::TOGGLE_SIDE_BAR, {KEY_TAB}, any, "Tab"},
        {C::HELP, {KEY_F1, KEY_PAD_BACK}, any, "F1"},
        {C::FULL_SCREEN, {KEY_F11}, any, "F11"},
        {C::OPEN_MENU, {KEY_ESCAPE, KEY_PAD_START}, any, "Esc"},
    };
    return keymap;
}

// Searches the rows from the top and stops at the first match. A second row for the same command
// would never be reached, so all keys of a command belong in one row and share its Ctrl rule.
const KeyBinding& binding_of(PuzzleCommand command) {
    const std::vector<KeyBinding>& keymap = puzzle_keymap();
    const auto found = std::find_if(keymap.begin(), keymap.end(), [command](const KeyBinding& b) {
        return b.command == command;
    });
    // With NDEBUG defined the assert is gone, and the throw below keeps end() from being
    // dereferenced.
    assert(found != keymap.end());
    if (found == keymap.end()) {
        throw std::out_of_range("binding_of: a command without keys");
    }
    return *found;
}

namespace {

// The modifiers as they were when the key went down, not at the end of the frame.
bool pressed_as_wanted(const InputHandler& input, const KeyBinding& binding, Key key) {
    // Table keys that the pad stands in for are turned away here: pad B has its own entry under
    // BLANK, and would otherwise also open the menu as Escape.
    if (input.key_pressed_by_pad(key)) {
        return false;
    }
    switch (binding.ctrl) {
    case CtrlRule::HELD:
        return input.key_pressed_with(key, MODIFIER_CTRL);
    case CtrlRule::NOT_HELD:
        return input.key_pressed_with(key, MODIFIER_NONE, MODIFIER_CTRL);
    case CtrlRule::EITHER:
        break;
    }
    // Only EITHER gets here, and Ctrl is not asked about: Ctrl with the plus key still zooms in.
    return input.key_pressed(key);
}

} // namespace

// Ctrl is judged for each key separately, and one match is enough. Two presses in a frame still
// give a single true; command_press_count tells them apart.
bool command_pressed(const InputHandler& input, PuzzleCommand command) {
    const KeyBinding& binding = binding_of(command);
    return std::any_of(binding.keys.begin(), binding.keys.end(),
                       [&](Key key) { return pressed_as_wanted(input, binding, key); });
}

// Adds up the presses of all the command's keys, so Left and keypad 4 going down in the same frame
// move the count by two.
int command_press_count(const InputHandler& input, PuzzleCommand command) {
    const KeyBinding& binding = binding_of(command);
    int count = 0;
    for (Key key : binding.keys) {
        // Presses by the pad are taken off first. With 3 presses, 1 of them by the pad and 1 with
        // Ctrl, all is 2: HELD adds 1, NOT_HELD adds 1 and EITHER adds 2.
        const int all = input.key_press_count(key) - input.pad_press_count(key);
        const int with_ctrl = input.key_press_count_with_ctrl(key);
        switch (binding.ctrl) {
        case CtrlRule::HELD:
            count += with_ctrl;
            break;
        case CtrlRule::NOT_HELD:
            // The Ctrl count is not reduced by the pad's presses and can exceed all: 0 - 1 would
            // give -1 and eat a press of another key, hence the floor at zero.
            count += std::max(0, all - with_ctrl);
            break;
        case CtrlRule::EITHER:
            count += all;
            break;
        }
    }
    return count;
}

// True for more than one command where they share a key: KEY_LEFT belongs to both CURSOR_LEFT and
// JUMP_LEFT.
bool is_command_key(PuzzleCommand command, Key key) {
    const std::vector<Key>& keys = binding_of(command).keys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Shows the row's label, not its key list: the keypad plus also zooms in, but the tooltip says
// only "+".
std::string with_keys(const std::string& caption, PuzzleCommand command) {
    // TRANSLATORS: a button's tooltip and the key that does the same: "Zoom in (+)".
    return fill_in(tr("{0} ({1})"), {caption, binding_of(command).label});
}

const std::vector<KeyHelpLine>& key_help_lines() {
    using C = PuzzleCommand;
    // This list is kept by hand: a command new to the keymap appears in the help only once a line
    // here names it, and NEXT_COLOUR and PREVIOUS_COLOUR have none. A line of several commands
    // needs either a joiner or a collective label, or its labels run together.
    static const std::vector<KeyHelpLine> lines = {
        {{C::CURSOR_LEFT, C::CURSOR_RIGHT, C::CURSOR_UP, C::CURSOR_DOWN},
         "",
         tr("Move the cursor"),
         tr_context("key", "Arrow keys")},
        {{C::JUMP_LEFT, C::JUMP_RIGHT, C::JUMP_UP, C::JUMP_DOWN},
         "",
         tr("Next unknown or block"),
         tr_context("key", "Ctrl+Arrow keys")},
        {{C::ROW_START, C::ROW_END}, ", ", tr("Ends of the row"), ""},
        {{C::FILL}, "", tr("Paint; hold for a line"), ""},
        {{C::BLANK}, "", tr("Mark empty"), ""},
        {{C::UNDO, C::REDO}, ", ", tr("Undo, redo"), ""},
        {{C::SAVE}, "", tr("Save"), ""},
        {{C::ZOOM_IN, C::ZOOM_OUT, C::FIT}, ", ", tr("Zoom in, out; fit all"), ""},
        {{C::CHOOSE_COLOUR}, "", tr("Choose a colour"), ""},
        {{C::TOGGLE_SIDE_BAR}, "", tr("Hide or show the side bar"), ""},
        {{C::HELP, C::FULL_SCREEN}, ", ", tr("This help; full screen"), ""},
        {{C::OPEN_MENU}, "", tr("Menu; close a window"), ""},
    };
    return lines;
}

std::string key_help_label(const KeyHelpLine& line) {
    // A collective label wins outright; the commands' own labels and the joiner are then unused.
    if (!line.collective_label.empty()) {
        return line.collective_label;
    }
    std::string label;
    for (std::size_t i = 0; i < line.commands.size(); ++i) {
        // The joiner goes before every label but the first: the zoom line grows from "+" to "+, -"
        // to "+, -, F".
        label += (i > 0 ? line.joiner : "") + binding_of(line.commands[i]).label;
    }
    return label;
}
