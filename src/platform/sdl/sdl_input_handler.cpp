// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_input_handler.hpp"

#include <SDL.h>

namespace {

SDL_SystemCursor system_cursor_for(Cursor kind) {
    switch (kind) {
    case CURSOR_TEXT:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case CURSOR_CROSSHAIR:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case CURSOR_RESIZE_HORIZONTAL:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case CURSOR_RESIZE_VERTICAL:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case CURSOR_NOT_ALLOWED:
        return SDL_SYSTEM_CURSOR_NO;
    case CURSOR_HAND:
        return SDL_SYSTEM_CURSOR_HAND;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

} // namespace

SDLInputHandler::~SDLInputHandler() {
    release_cursor();
}

void SDLInputHandler::capture_mouse() {
    // While captured, SDL keeps reporting the mouse outside the window's borders, so a drag can go
    // on there until release_mouse.
    SDL_CaptureMouse(SDL_TRUE);
}

void SDLInputHandler::release_mouse() {
    SDL_CaptureMouse(SDL_FALSE);
}

void SDLInputHandler::set_cursor(Cursor kind) {
    // The previous cursor goes before the next is made, so at most one handle is owned at a time.
    release_cursor();
    cursor_handle = SDL_CreateSystemCursor(system_cursor_for(kind));
    if (cursor_handle) {
        SDL_SetCursor(cursor_handle);
    }
    // Stored even if SDL could not make the cursor: cursor() then names the kind asked for while
    // the default arrow shows.
    cursor_kind = kind;
}

void SDLInputHandler::reset_cursor() {
    release_cursor();
    cursor_kind = CURSOR_ARROW;
}

// Freeing the active cursor makes SDL fall back to its default arrow.
void SDLInputHandler::release_cursor() {
    // Null when no cursor was set or it is already freed, so a repeated call does nothing.
    if (cursor_handle) {
        SDL_FreeCursor(cursor_handle);
        cursor_handle = nullptr;
    }
}
