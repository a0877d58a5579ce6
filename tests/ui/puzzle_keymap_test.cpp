// SPDX-License-Identifier: GPL-3.0-or-later
// The one table of the puzzle screen's keys: every command has keys, no key does two things
// at once, Ctrl decides where a binding asks for it, and tooltips and help read the table.
#include "support/scripted_input.hpp"
#include "ui/puzzle_keymap.hpp"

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
    // Every command is on the help page.
    std::set<PuzzleCommand> helped;
    for (const KeyHelpLine& line : key_help_lines()) {
        helped.insert(line.commands.begin(), line.commands.end());
    }
    EXPECT_EQ(helped.size(), puzzle_keymap().size());
}

} // namespace
