// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the real program inside a benchmark process: the Game with its window, renderer and
// views, brought to a screen by real SDL events pushed between frames, as a player would.
// The per-user folder is a temporary one, removed afterwards.
#include "app/game.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "views/view_manager.hpp"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

class ProgramDriver {
public:
    ProgramDriver() {
        std::random_device seed;
        user_folder = std::filesystem::temp_directory_path() /
                      ("tavlo-bench-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(user_folder);
        setenv("XDG_DATA_HOME", user_folder.c_str(), 1);
        // The settings file is read at start-up too; keep the player's own out of reach.
        setenv("XDG_CONFIG_HOME", (user_folder / "config").c_str(), 1);
        program = std::make_unique<Game>();
        last_ticks = events().ticks();
    }
    ~ProgramDriver() {
        program.reset();
        std::error_code ignored;
        std::filesystem::remove_all(user_folder, ignored);
    }
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    Game& game() { return *program; }
    ViewManager& views() { return program->view_manager(); }
    InputHandler& input() { return program->input_handler(); }
    EventHandler& events() { return program->event_handler(); }
    SDL_Window* window() { return dynamic_cast<SDLWindow&>(program->window()).handle(); }
    template <typename T> T* top() {
        const auto& stack = views().views();
        return stack.empty() ? nullptr : dynamic_cast<T*>(stack.back().get());
    }

    // One frame of the real loop with the real time since the last one; returns its length
    // in milliseconds.
    double frame() {
        const auto start = std::chrono::steady_clock::now();
        const uint32_t now = events().ticks();
        program->run_frame(now - last_ticks, input(), events());
        last_ticks = now;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // A frame, timed until the renderer has drawn all of it. A present that does not wait
    // (as without a display) lets drawing pile up behind the frames, to be waited for all at
    // once in a later frame; reading a pixel back waits for it in the frame that gave it.
    double finished_frame() {
        const auto start = std::chrono::steady_clock::now();
        frame();
        if (auto* sdl = dynamic_cast<SDLRenderer*>(&program->renderer())) {
            const SDL_Rect one{0, 0, 1, 1};
            uint32_t pixel = 0;
            SDL_RenderReadPixels(sdl->handle(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel,
                                 sizeof pixel);
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

    static void push(SDL_Event event) { SDL_PushEvent(&event); }
    static void push_key(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        push(event);
    }
    static void push_tap(SDL_Scancode scancode) {
        push_key(scancode, true);
        push_key(scancode, false);
    }
    static void push_text(const std::string& text) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, text.c_str(), sizeof(event.text.text));
        push(event);
    }
    static void push_motion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        push(event);
    }
    static void push_button(int x, int y, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        push(event);
    }
    static void push_wheel(int x, int y, int amount) {
        push_motion(x, y);
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = amount;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        push(event);
    }
    void resize_window(int width, int height) {
        SDL_SetWindowSize(window(), width, height);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_RESIZED;
        event.window.data1 = width;
        event.window.data2 = height;
        push(event);
    }

    // Opens a puzzle file the way the browser does when one is chosen.
    void open_puzzle(const std::string& path) {
        views().set_action(ViewManager::PLAY);
        frame();
        views().set_action(ViewManager::OPEN_PUZZLE, path);
    }

private:
    std::filesystem::path user_folder;
    std::unique_ptr<Game> program;
    uint32_t last_ticks = 0;
};
