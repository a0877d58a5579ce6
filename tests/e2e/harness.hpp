// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/game.hpp"
#include "model/color.hpp"
#include "platform/geometry.hpp"
#include "views/view.hpp"

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PuzzlePanel;
class PuzzleView;

// Drives the real program headless: SDL's offscreen video driver with the software renderer
// (exact, repeatable pixels), the real Game and its frame, real SDL events pushed between
// frames, and the pixels of the presented frame read back. The per-user directory lives in
// a temporary folder that is removed afterwards.
//
// Every Harness is a fresh start of the program: the file browser's folders, remembered for
// the life of the process, are forgotten when it starts.
//
// The push_ functions only queue events for the next frame; the gestures below them (tap,
// click, ...) queue a whole gesture for one frame, as a quick hand or a slow frame delivers
// it, and run that frame and the one that reports the release.
class Harness {
public:
    Harness();
    // Starts the program on an existing per-user folder and leaves the folder in place, so
    // that a second Harness can start the program again on what the first one saved.
    explicit Harness(std::filesystem::path existing_user_folder);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs frames with a fixed elapsed time; false once the view stack is empty.
    bool step(int frames = 1, uint32_t elapsed_ms = 16);
    // Runs one frame, and another while a release held back from it waits to be reported,
    // as the program's own loop does.
    bool step_through_releases();
    // Runs frames, giving the worker thread a moment between them, while a large puzzle file
    // is still being read under the loading view.
    bool step_while_loading();

    void push(SDL_Event event);
    void push_quit();
    void push_resize(int width, int height);
    void push_key(SDL_Scancode scancode, bool down);
    void push_motion(int x, int y);
    void push_mouse_button(int x, int y, bool down, int sdl_button = SDL_BUTTON_LEFT);

    // The key goes down and up within one frame.
    void tap(SDL_Scancode key);
    // Ctrl and the key go down and up again within one frame.
    void ctrl_tap(SDL_Scancode key);
    void type_text(const std::string& text);
    // Types text as a keyboard sends it, a character a frame: the key going down, the
    // character as text, the key going up, with Shift around capitals and '#'. Digits,
    // letters, '#' and spaces.
    void type_keys(const std::string& text);
    // The pointer moves to (x, y) and the button goes down and up within one frame.
    void click(int x, int y, int sdl_button = SDL_BUTTON_LEFT);
    // Clicks the button with this caption of the menu on top, once the menu has settled.
    void click_menu(const std::string& caption);
    // Opens the puzzle file for play from the main menu (or the browser on top) and lets the
    // side bar slide open; the puzzle view, or null when the file did not open.
    PuzzleView* play_puzzle(const std::filesystem::path& file);
    // Clicks the button with this caption of the message box on top.
    void click_box_button(const std::string& caption);
    // Moves the keyboard cursor of the grid to (column, row) with the arrow keys.
    void move_cursor_to(PuzzlePanel& panel, int column, int row);
    // Fills every cell of the list with Space, in order.
    void fill_with_keyboard(PuzzlePanel& panel, const std::vector<Point>& cells);

    View* top_view();
    template <typename T> T* top() { return dynamic_cast<T*>(top_view()); }

    Color pixel(int x, int y);
    // Counts the pixels of the last frame that are not white.
    int non_white_pixels();
    // Counts the pixels of the last frame inside area that are not of this colour.
    int pixels_unlike(Color color, Rect area);
    // Counts the pixels of the last frame inside area for which wanted holds; the frame is
    // read once, where pixel reads it for every call.
    int pixels_where(Rect area, const std::function<bool(const Color&)>& wanted);
    // Saves the last frame as a PNG, for looking at a failing test.
    void screenshot(const std::string& path);
    // Saves the last frame as NAME.png in the folder TAVLO_SCREENSHOTS names; nothing
    // when it is unset.
    void keep_screenshot(const std::string& name);

    Game& game() { return *app; }
    SDL_Window* window();
    SDL_Renderer* renderer();
    const std::filesystem::path& user_root() const { return user_folder; }

    // The temporary folder XDG_DATA_HOME points at during the test.
    static std::filesystem::path make_temporary_folder(const std::string& prefix);

private:
    Harness(std::filesystem::path folder, bool remove_folder);
    SDL_Surface* read_frame();

    std::filesystem::path user_folder;
    bool remove_user_folder;
    std::unique_ptr<Game> app;
};
