// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the puzzle screen's keys: every command has keys, no key does two things
// at once, Ctrl decides where a binding asks for it, and tooltips and help read the table.
#include "platform/gamepad.hpp"
#include "support/scripted_input.hpp"
#include "ui/puzzle_keymap.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

TEST(PuzzleKeymap, EveryCommandHasKeysAndNoKeyServesTwoCommandsWithTheSameCtrl) {
    std::map<std::pair<Key, bool>, PuzzleCommand> owner;
    std::set<PuzzleCommand> commands;
    for (const KeyBinding& binding : puzzle_keymap()) {
        EXPECT_TRUE(commands.insert(binding.command).second) << binding.label;
        EXPECT_FALSE(binding.keys.empty()) << binding.label;
        EXPECT_FALSE(binding.label.empty());
        for (Key key : binding.keys) {
            for (bool ctrl : {false, true}) {
                const bool applies =
                    binding.ctrl == CtrlRule::EITHER || (binding.ctrl == CtrlRule::HELD) == ctrl;
                if (applies) {
                    const auto [where, fresh] =
                        owner.emplace(std::pair{key, ctrl}, binding.command);
                    EXPECT_TRUE(fresh) << binding.label << " shares a key";
                }
            }
        }
    }
    EXPECT_EQ(commands.size(), static_cast<std::size_t>(PuzzleCommand::OPEN_MENU) + 1);
}

TEST(PuzzleKeymap, CtrlDecidesOnlyWhereTheBindingAsksForIt) {
    const struct {
        Key key;
        bool ctrl;
        PuzzleCommand command;
        bool pressed;
    } cases[] = {
        {KEY_S, true, PuzzleCommand::SAVE, true},
        {KEY_S, false, PuzzleCommand::SAVE, false},
        {KEY_F, false, PuzzleCommand::FIT, true},
        {KEY_F, true, PuzzleCommand::FIT, false},
        {KEY_KP_PLUS, true, PuzzleCommand::ZOOM_IN, true},
        {KEY_Z, true, PuzzleCommand::REDO, false},
        {KEY_KP_0, false, PuzzleCommand::FILL, true},
        {KEY_ESCAPE, true, PuzzleCommand::OPEN_MENU, true},
        {KEY_LEFT, false, PuzzleCommand::CURSOR_LEFT, true},
        {KEY_LEFT, true, PuzzleCommand::CURSOR_LEFT, false},
        {KEY_KP_2, true, PuzzleCommand::JUMP_DOWN, true},
        {KEY_HOME, true, PuzzleCommand::ROW_START, true},
    };
    for (const auto& c : cases) {
        ScriptedInput input;
        input.next_frame();
        if (c.ctrl) {
            input.press(KEY_LEFT_CTRL);
        }
        input.press(c.key);
        EXPECT_EQ(command_pressed(input, c.command), c.pressed)
            << binding_of(c.command).label << (c.ctrl ? " with Ctrl" : "");
    }
}

// Held arrows repeat: each repeat counts for the command that Ctrl chose when it came.
TEST(PuzzleKeymap, RepeatedPressesCountForTheCommandOfTheirCtrl) {
    ScriptedInput input;
    input.next_frame();
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    input.press(KEY_LEFT_CTRL);
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    input.press(KEY_RIGHT);
    EXPECT_EQ(command_press_count(input, PuzzleCommand::CURSOR_RIGHT), 2);
    EXPECT_EQ(command_press_count(input, PuzzleCommand::JUMP_RIGHT), 3);
}

TEST(PuzzleKeymap, TooltipsAndHelpNameTheKeysOfTheTable) {
    EXPECT_EQ(with_keys("Save puzzle", PuzzleCommand::SAVE), "Save puzzle (Ctrl+S)");
    std::map<std::string, std::string> help;
    for (const KeyHelpLine& line : key_help_lines()) {
        help[line.text] = key_help_label(line);
    }
    EXPECT_EQ(help["Undo, redo"], "Ctrl+Z, Ctrl+Y");
    EXPECT_EQ(help["Zoom in, out; fit all"], "+, -, F");
    EXPECT_EQ(help["Move the cursor"], "Arrow keys");
    EXPECT_EQ(help["Ends of the row"], "Home, End");
    // Every command with a keyboard key is on the help page's key lines; the pad's own
    // commands have the gamepad section.
    std::set<PuzzleCommand> helped;
    for (const KeyHelpLine& line : key_help_lines()) {
        helped.insert(line.commands.begin(), line.commands.end());
    }
    for (const KeyBinding& binding : puzzle_keymap()) {
        const bool keyboard = std::any_of(binding.keys.begin(), binding.keys.end(),
                                          [](Key key) { return !is_pad_key(key); });
        EXPECT_EQ(helped.count(binding.command) == 1, keyboard) << binding.label;
    }
}

} // namespace

namespace {

// On the puzzle screen the pad means its own commands, never the keys it stands for in menus:
// B marks empty and does not open the menu, A fills once, the shoulders zoom, not Tab.
TEST(PuzzleKeymap, PadControlsMeanThePuzzleCommandsNotTheirMenuKeys) {
    const struct {
        Key pad_key;
        PuzzleCommand command;
        bool pressed;
    } cases[] = {
        {KEY_PAD_B, PuzzleCommand::BLANK, true},
        {KEY_PAD_B, PuzzleCommand::OPEN_MENU, false},
        {KEY_PAD_START, PuzzleCommand::OPEN_MENU, true},
        {KEY_PAD_A, PuzzleCommand::FILL, true},
        {KEY_PAD_RIGHT_SHOULDER, PuzzleCommand::ZOOM_IN, true},
        {KEY_PAD_RIGHT_SHOULDER, PuzzleCommand::TOGGLE_SIDE_BAR, false},
        {KEY_PAD_LEFT_SHOULDER, PuzzleCommand::ZOOM_OUT, true},
        {KEY_PAD_RIGHT_TRIGGER, PuzzleCommand::NEXT_COLOUR, true},
        {KEY_PAD_LEFT_TRIGGER, PuzzleCommand::PREVIOUS_COLOUR, true},
        {KEY_PAD_BACK, PuzzleCommand::HELP, true},
    };
    for (const auto& c : cases) {
        ScriptedInput input;
        input.next_frame();
        input.set_pad_key(c.pad_key, true);
        EXPECT_EQ(command_pressed(input, c.command), c.pressed) << binding_of(c.command).label;
    }
    // A held D-pad moves the cursor once per press and repeat, not twice for its arrow key.
    ScriptedInput input;
    input.next_frame();
    input.set_pad_key(KEY_PAD_RIGHT, true);
    input.set_pad_key(KEY_PAD_RIGHT, true);
    input.press(KEY_RIGHT);
    EXPECT_EQ(command_press_count(input, PuzzleCommand::CURSOR_RIGHT), 3);
}

} // namespace
