// SPDX-License-Identifier: GPL-3.0-or-later
// The gestures of a person at the keyboard and mouse, each spread over the frames it spans.
#include "harness.hpp"
#include "ui/button.hpp"
#include "ui/puzzle_panel.hpp"
#include "views/file_view.hpp"
#include "views/menu_view.hpp"
#include "views/message_box_view.hpp"
#include "views/puzzle_view.hpp"
#include "views/view_manager.hpp"

#include <cctype>
#include <cstring>
#include <gtest/gtest.h>

// Both events are queued before the frame runs. The input handler holds the release back, so the
// key still counts as down for one frame, and step_through_releases runs the next to let it go.
void Harness::tap(SDL_Scancode key) {
    push_key(key, true);
    push_key(key, false);
    step_through_releases();
}

// Ctrl encloses the key on both sides, so it is already down when the key's press is handled.
void Harness::ctrl_tap(SDL_Scancode key) {
    push_key(SDL_SCANCODE_LCTRL, true);
    push_key(key, true);
    push_key(key, false);
    push_key(SDL_SCANCODE_LCTRL, false);
    step_through_releases();
}

// Sends the text as one event with no key presses. One frame is enough, as there is no release to
// wait for.
void Harness::type_text(const std::string& text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event was zeroed and the last byte is never written, so the text stays terminated; what
    // does not fit the event's fixed buffer is cut off.
    std::strncpy(event.text.text, text.c_str(), sizeof(event.text.text) - 1);
    push(event);
    step();
}

void Harness::type_keys(const std::string& text) {
    for (const char c : text) {
        // The cctype functions are undefined for negative values, which a plain char can hold.
        const auto u = static_cast<unsigned char>(c);
        const bool shifted = c == '#' || std::isupper(u);
        SDL_Scancode key = SDL_SCANCODE_SPACE;
        if (c == '#') {
            key = SDL_SCANCODE_3;
        } else if (c == '0') {
            // SDL numbers the digit keys 1 to 9 and then 0, so zero cannot be reached by the
            // offset used for the others: '7' gives SDL_SCANCODE_1 + 6.
            key = SDL_SCANCODE_0;
        } else if (std::isdigit(u)) {
            key = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'));
        } else if (std::isalpha(u)) {
            // Letter scancodes follow the alphabet and know no case: 'C' becomes 'c', offset 2,
            // and the Shift pushed below makes the capital.
            key = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (std::tolower(u) - 'a'));
        }
        if (shifted) {
            push_key(SDL_SCANCODE_LSHIFT, true);
        }
        push_key(key, true);
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        typed.text.text[0] = c;
        push(typed);
        push_key(key, false);
        if (shifted) {
            push_key(SDL_SCANCODE_LSHIFT, false);
        }
        step_through_releases();
    }
}

void Harness::click(int x, int y, int sdl_button) {
    // The motion comes first so that the control under the pointer is known before the button goes
    // down.
    push_motion(x, y);
    push_mouse_button(x, y, true, sdl_button);
    push_mouse_button(x, y, false, sdl_button);
    step_through_releases();
}

void Harness::click_menu(const std::string& caption) {
    step(60);
    MenuView* menu = top<MenuView>();
    // A failed assertion leaves only this function; the calling test goes on and has to check the
    // view it expects.
    ASSERT_NE(menu, nullptr);
    for (const auto& control : menu->menu().children()) {
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption() == caption) {
            click(button->x + button->width / 2, button->y + button->height / 2);
            step(2);
            // The click may have replaced the menu, so its children must not be iterated any
            // further.
            return;
        }
    }
    FAIL() << "no menu button " << caption;
}

void Harness::click_box_button(const std::string& caption) {
    auto* box = top<MessageBoxView>();
    ASSERT_NE(box, nullptr) << "no message box for " << caption;
    for (const auto& control : box->message_box().children()) {
        const auto* button = dynamic_cast<const Button*>(control.get());
        if (button && button->caption() == caption) {
            click(button->x + button->width / 2, button->y + button->height / 2);
            step(2);
            return;
        }
    }
    FAIL() << "no button " << caption << " in " << box->message_box().message();
}

// Presses one key a round and reads the cursor again, rows before columns: from (0, 0) to (2, 1)
// it goes down, right, right. While the cursor is hidden, Down is pressed to bring it up. The
// limit of 100 turns a stuck cursor into a failure instead of an endless loop.
void Harness::move_cursor_to(PuzzlePanel& panel, int column, int row) {
    for (int i = 0; i < 100; ++i) {
        const GridPoint at = panel.controller().cursor();
        if (panel.controller().cursor_shown() && at.x == column && at.y == row) {
            return;
        }
        if (!panel.controller().cursor_shown() || at.y < row) {
            tap(SDL_SCANCODE_DOWN);
        } else if (at.y > row) {
            tap(SDL_SCANCODE_UP);
        } else if (at.x < column) {
            tap(SDL_SCANCODE_RIGHT);
        } else {
            tap(SDL_SCANCODE_LEFT);
        }
    }
    FAIL() << "the cursor did not reach " << column << ", " << row;
}

void Harness::fill_with_keyboard(PuzzlePanel& panel, const std::vector<Point>& cells) {
    for (const Point& cell : cells) {
        move_cursor_to(panel, cell.x, cell.y);
        tap(SDL_SCANCODE_SPACE);
    }
}

// The last view of the stack is the one on top. The pointer is borrowed from the view manager and
// holds only while that view stays open.
View* Harness::top_view() {
    const auto& views = app->view_manager().views();
    return views.empty() ? nullptr : views.back().get();
}

PuzzleView* Harness::play_puzzle(const std::filesystem::path& file) {
    // From the main menu's "Play", or from the browser that a puzzle left returns to.
    if (top<FileView>() == nullptr) {
        click_menu("Play");
    }
    // The file is handed straight to the view manager, without a click in the browser's list; the
    // frames that follow carry the request out.
    game().view_manager().set_action(ViewManager::OPEN_PUZZLE, file.string());
    // The side bar slides open in about 256 ms.
    step(30);
    return top<PuzzleView>();
}
