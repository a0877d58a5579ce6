// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_font.hpp"
#include "support/scripted_input.hpp"
#include "ui/button.hpp"
#include "ui/dialog.hpp"
#include "ui/menu.hpp"
#include "ui/option_dialog.hpp"
#include "ui/static_text.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Focus state of every child: 'F' focused focusable, 'f' unfocused focusable, '-' label.
std::string focus_map(const Dialog& dialog) {
    std::string map;
    for (const auto& control : dialog.children()) {
        map += !control->can_focus() ? '-' : control->has_focus() ? 'F' : 'f';
    }
    return map;
}

// Builds a dialog from a pattern: 'b' a button, 't' a label. Buttons are 56 x 36, in a
// column 50 pixels apart from y = 0.
template <typename D> void fill(D& dialog, FakeFont& font, const std::string& pattern) {
    // A 36-pixel button in a 50-pixel step leaves gaps: the second one covers y 50 to 86, which is
    // where a later test presses at y = 60.
    int top = 0;
    for (char c : pattern) {
        std::shared_ptr<Control> control;
        if (c == 'b') {
            control = std::make_shared<Button>(&font, "Play");
        } else {
            control = std::make_shared<StaticText>(&font, "Text");
        }
        dialog.add(control);
        control->set_position(0, top);
        top += 50;
    }
}

// Each helper makes one change to the input and runs one update, so a test reads as a list of user
// actions. The font stands before the dialog because the controls in it keep using the font's
// address.
struct FocusTest : ::testing::Test {
    void tap(Key key, bool shift = false) {
        // Set on every call, so that Shift does not stay down for the next plain tap.
        input.set_key(KEY_LEFT_SHIFT, shift);
        input.tap(key);
        dialog.update(16, input, {0, 0, 800, 600});
    }
    void press_mouse_at(int x, int y) {
        // Lets go of an earlier press first, so that the one below is a new press even when a test
        // uses this helper repeatedly.
        input.release_mouse_button(MOUSE_LEFT);
        input.next_frame();
        input.move_mouse(x, y);
        input.press_mouse(MOUSE_LEFT);
        dialog.update(16, input, {0, 0, 800, 600});
    }

    FakeFont font{10, 20};
    ScriptedInput input;
    Dialog dialog;
};

// Labels at 0 and 3 are stepped over, so Tab visits 1, 2, 4 and then 1 again.
TEST_F(FocusTest, TabCyclesForwardAndShiftTabBackOverFocusableControls) {
    fill(dialog, font, "tbbtb");
    const char* forward[] = {"-Ff-f", "-fF-f", "-ff-F", "-Ff-f"};
    for (const char* expected : forward) {
        tap(KEY_TAB);
        EXPECT_EQ(focus_map(dialog), expected);
    }
    tap(KEY_TAB, true);
    EXPECT_EQ(focus_map(dialog), "-ff-F") << "Shift+Tab from the first wraps to the last";
    tap(KEY_TAB, true);
    EXPECT_EQ(focus_map(dialog), "-fF-f");
}

// With no focus yet, going backwards begins at the end; the label at 2 cannot take the focus, so
// the button at 1 gets it.
TEST_F(FocusTest, ShiftTabFromNothingStartsAtTheLast) {
    fill(dialog, font, "bbt");
    tap(KEY_TAB, true);
    EXPECT_EQ(focus_map(dialog), "fF-");
}

TEST_F(FocusTest, TabWithoutFocusableControlsFocusesNothing) {
    fill(dialog, font, "tt");
    tap(KEY_TAB);
    EXPECT_EQ(focus_map(dialog), "--");
    tap(KEY_TAB, true);
    EXPECT_EQ(focus_map(dialog), "--");

    // Both directions must come to an end without any child to stop at, and the index stays 0
    // although there is no child 0.
    Dialog empty;
    empty.focus_next();
    empty.focus_previous();
    EXPECT_EQ(empty.current_index(), 0u);
}

// The cycle comes back to its only member instead of dropping the focus.
TEST_F(FocusTest, ALoneFocusedControlKeepsTheFocus) {
    fill(dialog, font, "tbt");
    tap(KEY_TAB);
    tap(KEY_TAB);
    EXPECT_EQ(focus_map(dialog), "-F-");
    tap(KEY_TAB, true);
    EXPECT_EQ(focus_map(dialog), "-F-");
}

// The press changes the focus without Tab, so the dialog has to take its current index from the
// control that was hit; otherwise the next Tab would go to the first button and not the third.
TEST_F(FocusTest, AMousePressRederivesTheCurrentControl) {
    fill(dialog, font, "bbb");
    press_mouse_at(10, 60); // the second button
    EXPECT_EQ(focus_map(dialog), "fFf");
    EXPECT_EQ(dialog.current_index(), 1u);
    tap(KEY_TAB);
    EXPECT_EQ(focus_map(dialog), "ffF");
}

TEST_F(FocusTest, AfterAPressOutsideTheFirstTabRefocusesTheCurrentControl) {
    fill(dialog, font, "bbb");
    tap(KEY_TAB);
    tap(KEY_TAB);
    ASSERT_EQ(focus_map(dialog), "fFf");
    press_mouse_at(500, 500);
    EXPECT_EQ(focus_map(dialog), "fff");
    // The press leaves no current control, so the cycle starts again at the first.
    tap(KEY_TAB);
    EXPECT_EQ(focus_map(dialog), "Fff");

    // A control that lost the focus some other way gets it back first.
    dialog.children()[0]->unfocus();
    tap(KEY_TAB);
    EXPECT_EQ(focus_map(dialog), "Fff");
    // The Tab before only gave the focus back to control 0; from here on Tab advances again.
    tap(KEY_TAB);
    EXPECT_EQ(focus_map(dialog), "fFf");
}

// In a menu of two buttons a step forward from the first and a step backward, which wraps, both
// end on the second. That is why all eight keys expect "fF". The option dialog starts without a
// focus and the arrows must not give it one.
TEST(DialogKeys, ArrowKeysMoveTheFocusOnlyInMenusAndMessageBoxes) {
    FakeFont font{10, 20};
    struct Case {
        Key key;
        const char* in_menu;
    };
    // The menu starts with its first button focused.
    const Case cases[] = {
        {KEY_DOWN, "fF"}, {KEY_RIGHT, "fF"}, {KEY_KP_2, "fF"}, {KEY_KP_6, "fF"},
        {KEY_UP, "fF"},   {KEY_LEFT, "fF"},  {KEY_KP_8, "fF"}, {KEY_KP_4, "fF"},
    };
    for (const Case& c : cases) {
        Menu menu;
        fill(menu, font, "bb");
        ScriptedInput input;
        menu.update(16, input);
        ASSERT_EQ(focus_map(menu), "Ff");
        input.tap(c.key);
        menu.update(16, input);
        EXPECT_EQ(focus_map(menu), c.in_menu) << c.key;

        OptionDialog form(&font, &font);
        fill(form, font, "bb");
        ScriptedInput form_input;
        form_input.tap(c.key);
        form.update(16, form_input);
        EXPECT_EQ(focus_map(form), "ff") << c.key;
    }
}

// The button starts at (0, 0) and the label at (0, 50). Both moves reach the children: x is 0 + 30
// + 5 = 35 and the label's y is 50 + 40 - 10 = 80.
TEST(DialogPosition, MovesEveryControlWithIt) {
    FakeFont font{10, 20};
    Dialog dialog;
    fill(dialog, font, "bt");
    dialog.set_position(30, 40);
    dialog.move_by(5, -10);
    EXPECT_EQ(dialog.rect().x, 35);
    EXPECT_EQ(dialog.children()[0]->rect().x, 35);
    EXPECT_EQ(dialog.children()[1]->rect().y, 80);
}

// The widest control sets the width of 150, and the height is a gap of 16 followed by each control
// with its own gap. The title is 11 * 10 = 110 wide, so centring puts it at 10 + 75 - 55 = 30. Its
// y is 20 + 16 = 36, and the first button follows at 36 + 14 + 16 = 66. The title cannot take the
// focus, so the first button has it, at index 1.
TEST(MenuLayout, StacksCentredControlsSixteenPixelsApartAndFocusesTheFirst) {
    FakeFont font{10, 14}; // buttons 30 high
    Menu menu;
    auto title = std::make_shared<StaticText>(&font, "Tavlo title");
    menu.add(title);
    std::vector<std::shared_ptr<Button>> buttons;
    for (const char* caption : {"Play", "Create", "Quit"}) {
        auto button = std::make_shared<Button>(&font, caption);
        button->set_size(150, button->height);
        buttons.push_back(button);
        menu.add(button);
    }
    menu.set_position(10, 20);
    ScriptedInput input;
    menu.update(16, input);

    EXPECT_EQ(menu.width, 150);
    EXPECT_EQ(menu.height, 16 + (14 + 16) + 3 * (30 + 16));
    EXPECT_EQ(title->rect(), (Rect{10 + 75 - 55, 36, 110, 14}));
    EXPECT_EQ(buttons[0]->rect(), (Rect{10, 66, 150, 30}));
    EXPECT_EQ(buttons[1]->rect().y, 112);
    EXPECT_EQ(buttons[2]->rect().y, 158);
    EXPECT_EQ(focus_map(menu), "-Fff");
    EXPECT_EQ(menu.current_index(), 1u);
}

TEST(MenuLayout, ThreeButtonsOfHeightThirtyMakeAMenu154High) {
    FakeFont font{10, 14};
    Menu menu;
    fill(menu, font, "bbb");
    ScriptedInput input;
    menu.update(16, input);
    // 16 + 3 * (30 + 16) = 154.
    EXPECT_EQ(menu.height, 154);
    EXPECT_EQ(focus_map(menu), "Fff");
}

} // namespace
