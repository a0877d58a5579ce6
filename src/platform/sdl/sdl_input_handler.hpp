// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/input_handler.hpp"

struct SDL_Cursor;

// Adds the platform's cursor shapes and mouse capture to the input state.
class SDLInputHandler : public InputHandler {
public:
    SDLInputHandler() = default;
    ~SDLInputHandler() override;
    // A copy would free the same cursor a second time.
    SDLInputHandler(const SDLInputHandler&) = delete;
    SDLInputHandler& operator=(const SDLInputHandler&) = delete;

    void capture_mouse() override;
    void release_mouse() override;
    void set_cursor(Cursor kind) override;
    void reset_cursor() override;
    Cursor cursor() const override { return cursor_kind; }

private:
    void release_cursor();

    Cursor cursor_kind = CURSOR_ARROW;
    // Owned; null before the first set_cursor, after a reset, or when creation failed.
    SDL_Cursor* cursor_handle = nullptr;
};
