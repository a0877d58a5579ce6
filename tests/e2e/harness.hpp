#pragma once

#include "app/game.hpp"
#include "model/color.hpp"
#include "platform/sdl/sdl_event_handler.hpp"
#include "platform/sdl/sdl_input_handler.hpp"

#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// Drives the real program headless: SDL's offscreen video driver with the software renderer
// (exact, repeatable pixels), the real Game and its frame, real SDL events pushed between
// frames, and the pixels of the presented frame read back. The per-user directory lives in
// a temporary folder that is removed afterwards.
class Harness {
  public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs frames with a fixed elapsed time; false once the view stack is empty.
    bool step(int frames = 1, uint32_t elapsed_ms = 16);

    void push(SDL_Event event);
    void push_quit();
    void push_resize(int width, int height);
    void push_key(SDL_Scancode scancode, bool down);
    // A press and release at (x, y) in one frame, with a preceding motion event.
    void push_click(int x, int y, int sdl_button = SDL_BUTTON_LEFT);
    void push_motion(int x, int y);

    Color pixel(int x, int y);
    // Counts the pixels of the last frame that are not white.
    int non_white_pixels();
    // Saves the last frame as a PNG, for looking at a failing test.
    void screenshot(const std::string& path);

    Game& game() { return *app; }
    SDL_Window* window();
    SDL_Renderer* renderer();
    const std::filesystem::path& user_root() const { return user_folder; }

    // The temporary folder XDG_DATA_HOME points at during the test.
    static std::filesystem::path make_temporary_folder(const std::string& prefix);

  private:
    SDL_Surface* read_frame();

    std::filesystem::path user_folder;
    std::unique_ptr<Game> app;
    std::unique_ptr<SDLInputHandler> input;
    std::unique_ptr<SDLEventHandler> events;
};
