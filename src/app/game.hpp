// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window_state.hpp"
#include "paths/paths.hpp"
#include "platform/platform_backend.hpp"
#include "platform/renderer.hpp"
#include "platform/window.hpp"
#include "save/settings.hpp"
#include "views/view_manager.hpp"

#include <cstdint>
#include <memory>

// The application: owns the platform objects and the view stack and runs the frame loop.
class Game {
public:
    static constexpr int initial_width = WindowState::default_width;
    static constexpr int initial_height = WindowState::default_height;

    // Opens the window as the last run left it (see WindowState), in the remembered theme,
    // or in theme_choice (a name of the "theme" setting), which is then remembered.
    explicit Game(const std::string& theme_choice = "");
    // Remembers the window's size, position and state for the next run.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs frames until the view stack is empty. While nothing animates it sleeps until the
    // next input or the next timed change; animated frames come no faster than the display
    // refreshes.
    void run();
    // The loop of run with the given input state and event source.
    void run_loop(InputHandler& input, EventHandler& events);
    // One frame: input roll-over, events, clear, update, draw, present; nothing is drawn
    // while the window is minimised or hidden. Returns whether the view stack still holds a
    // view afterwards.
    bool run_frame(uint32_t elapsed_ms, InputHandler& input, EventHandler& events);

    VideoSystem& video_system() { return *platform.video; }
    InputHandler& input_handler() { return *platform.input; }
    EventHandler& event_handler() { return *platform.events; }
    Window& window() { return *main_window; }
    Renderer& renderer() { return *main_renderer; }
    ViewManager& view_manager() { return *views; }
    const Paths& paths() const { return resource_paths; }

private:
    // The scale the display the window is on asks for now.
    UiScale current_display_scale() const;
    // Sizes fonts and controls afresh when the window has gone to a display of another scale
    // (or the desktop changed the scale); a resize reported with it is then done as well.
    void follow_display_scale(PlatformEvents& happened);
    // How long the loop may sleep before the next frame; tick_every_frame for not at all.
    uint32_t idle_time_ms(const InputHandler& input) const;
    // An update without input that lets the views' clocks run on over a sleep.
    void pass_idle_time(uint32_t elapsed_ms, InputHandler& input);
    void draw_views();

    // Kept apart from the settings: this is state the program keeps, not a choice the user
    // made, and it changes on every run.
    Settings window_state_file;
    WindowState window_state;

    // Declared in construction order; destruction runs in reverse, so every view (and the
    // fonts and textures it owns) is gone before the renderer and the media libraries.
    PlatformBackend platform;
    std::unique_ptr<Window> main_window;
    std::unique_ptr<Renderer> main_renderer;
    std::unique_ptr<ViewManager> views;
    // The view manager and the save manager point at it, so it never moves.
    Paths resource_paths;
};
