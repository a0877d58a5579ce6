#include "platform/input_handler.hpp"

void InputHandler::begin_frame(uint32_t) {
    previous_keys_down = keys_down;
    previous_buttons_down = buttons_down;
    previous_mouse_x = mouse_x;
    previous_mouse_y = mouse_y;
    wheel_vertical = 0;
    wheel_horizontal = 0;
    double_clicks.fill(false);
    key_press_counts.fill(0);
    typed_text.clear();
}

void InputHandler::set_key(Key key, bool down) {
    keys_down[key] = down;
    if (down) {
        key_press_counts[key] += 1;
    }
}

void InputHandler::add_text(const std::string& typed) {
    typed_text += typed;
}

void InputHandler::set_mouse_button(MouseButton button, bool down, int clicks) {
    buttons_down[button] = down;
    if (down && clicks > 1) {
        double_clicks[button] = true;
    } else if (clicks == 1) {
        double_clicks[button] = false;
    }
}

void InputHandler::add_wheel(int vertical, int horizontal) {
    wheel_vertical += vertical;
    wheel_horizontal += horizontal;
}

void InputHandler::set_mouse_position(int x, int y) {
    mouse_x = x;
    mouse_y = y;
}

bool InputHandler::key_pressed(Key key) const {
    return keys_down[key] && !previous_keys_down[key];
}
bool InputHandler::key_released(Key key) const {
    return !keys_down[key] && previous_keys_down[key];
}
bool InputHandler::key_down(Key key) const {
    return keys_down[key];
}
int InputHandler::key_press_count(Key key) const {
    return key_press_counts[key];
}
bool InputHandler::ctrl_down() const {
    return key_down(KEY_LEFT_CTRL) || key_down(KEY_RIGHT_CTRL);
}
bool InputHandler::shift_down() const {
    return key_down(KEY_LEFT_SHIFT) || key_down(KEY_RIGHT_SHIFT);
}
bool InputHandler::alt_down() const {
    return key_down(KEY_LEFT_ALT) || key_down(KEY_RIGHT_ALT);
}

bool InputHandler::mouse_pressed(MouseButton button) const {
    return buttons_down[button] && !previous_buttons_down[button];
}
bool InputHandler::mouse_released(MouseButton button) const {
    return !buttons_down[button] && previous_buttons_down[button];
}
bool InputHandler::mouse_down(MouseButton button) const {
    return buttons_down[button];
}
bool InputHandler::double_clicked(MouseButton button) const {
    return double_clicks[button];
}
bool InputHandler::mouse_moved() const {
    return mouse_dx() != 0 || mouse_dy() != 0;
}
Point InputHandler::mouse_position() const {
    return {mouse_x, mouse_y};
}
Point InputHandler::previous_mouse_position() const {
    return {previous_mouse_x, previous_mouse_y};
}
int InputHandler::mouse_dx() const {
    return mouse_x - previous_mouse_x;
}
int InputHandler::mouse_dy() const {
    return mouse_y - previous_mouse_y;
}
int InputHandler::wheel_y() const {
    return wheel_vertical;
}
int InputHandler::wheel_x() const {
    return wheel_horizontal;
}
