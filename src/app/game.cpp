// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game.hpp"

#include "app/display_scale.hpp"
#include "app/frame_pacer.hpp"
#include "app/game_language.hpp"
#include "app/path_discovery.hpp"
#include "app/system_color_scheme.hpp"
#include "app/termination_signals.hpp"
#include "app/theme_setting.hpp"
#include "app/visible_views.hpp"
#include "model/color.hpp"
#include "ui/puzzle_keymap.hpp"
#include "ui/theme_colors.hpp"

#include <cstdlib>
#include <utility>

Game::Game(const std::string& theme_choice)
    : window_state_file(Settings::load(window_state_path())) {
    // Before the media libraries start: SDL leaves a handler that is already there alone,
    // and would otherwise turn SIGTERM into a quit request, which asks about unsaved work
    // that nobody is left to answer.
    install_termination_handlers();
    std::string user_dir_problem;
    resource_paths = discover_paths(user_dir_problem);
    Settings user_settings = Settings::load(Settings::default_path());
    choose_game_language(user_settings, resource_paths);
    platform = create_platform_backend();

    window_state = read_window_state(window_state_file);
    WindowSettings settings = window_settings_for(window_state, platform.video->display_bounds());
    settings.title = "Tavlo";
    settings.icon = resource_paths.images_dir() + resource_paths.separator + "tavlo.png";
    main_window = platform.video->create_window(settings);
    main_renderer = platform.video->create_renderer(*main_window);

    // The views work in the drawing surface's pixels, which on a high-density display are
    // more than the window's size in desktop units.
    const int height = main_window->pixel_height();
    const int width = main_window->pixel_width();
    if (!theme_choice.empty()) {
        user_settings.set_string(theme_setting_key, theme_choice);
    }
    // Before the first view is made, so that everything is drawn in it from the start.
    apply_theme_choice(theme_choice_in(user_settings),
                       [] { return read_system_color_scheme() == SystemColorScheme::PREFER_DARK; });
    views = std::make_unique<ViewManager>(platform.video.get(), main_renderer.get(),
                                          &resource_paths, width, height, std::move(user_settings));
    views->set_ui_scale(current_display_scale());
    views->set_user_folder_problem(user_dir_problem);
    views->set_action(ViewManager::SHOW_MENU);
}

Game::~Game() {
    // The views go first, as the members would go; then the window is remembered as it was.
    views.reset();
    track_window(window_state, main_window->geometry());
    write_window_state(window_state_file, window_state);
    window_state_file.save_if_changed();
}

UiScale Game::current_display_scale() const {
    return display_scale({std::getenv("TAVLO_SCALE"), main_window->width(),
                          main_window->pixel_width(), main_window->display_dpi()});
}

void Game::follow_display_scale(PlatformEvents& happened) {
    if (!happened.display_changed && !happened.resized) {
        return;
    }
    const UiScale scale = current_display_scale();
    if (scale.factor == views->ui_scale().factor) {
        return;
    }
    // The new size goes with the new scale, so that the views lay out once.
    views->rescale(scale, main_window->pixel_width(), main_window->pixel_height());
    happened.resized.reset();
}

void Game::run() {
    run_loop(*platform.input, *platform.events);
}

void Game::run_loop(InputHandler& input, EventHandler& events) {
    FramePacer pacer;
    uint32_t last = events.ticks();
    bool running = true;
    while (running) {
        if (const uint32_t idle_ms = idle_time_ms(input); idle_ms != tick_every_frame) {
            events.wait_for_event(idle_ms, termination_requested);
            // The time slept passes in an update of its own, with no input: the clocks and
            // the caret catch up, and an animation that the waking input starts begins with
            // an ordinary frame's step instead of one as long as the sleep.
            const uint32_t now = events.ticks();
            pass_idle_time(now - last, input);
            last = now;
            pacer.forget_last_frame();
        } else {
            pacer.wait_for_next_frame(main_window->refresh_rate());
        }
        const uint32_t now = events.ticks();
        // Unsigned subtraction stays right across the clock's wrap-around.
        const uint32_t elapsed_ms = now - last;
        last = now;
        running = run_frame(elapsed_ms, input, events);
    }
}

uint32_t Game::idle_time_ms(const InputHandler& input) const {
    if (input.has_deferred_releases()) {
        return tick_every_frame;
    }
    return views->next_tick_ms();
}

void Game::pass_idle_time(uint32_t elapsed_ms, InputHandler& input) {
    input.begin_frame(elapsed_ms);
    views->update(elapsed_ms, input);
}

bool Game::run_frame(uint32_t elapsed_ms, InputHandler& input, EventHandler& events) {
    if (take_termination_request()) {
        views->end_session();
        return false;
    }
    input.begin_frame(elapsed_ms);
    PlatformEvents happened = events.pump(input);
    if (happened.resized) {
        // The event speaks in desktop units and may name a size below the minimum that the
        // window refused; the drawing surface's own size is what the views get.
        happened.resized = WindowSize{main_window->pixel_width(), main_window->pixel_height()};
    }
    follow_display_scale(happened);
    views->handle(happened);
    if (command_pressed(input, PuzzleCommand::FULL_SCREEN)) {
        main_window->set_fullscreen(!main_window->is_fullscreen());
    }
    track_window(window_state, main_window->geometry());
    const bool shown = main_window->is_shown();
    if (shown) {
        main_renderer->set_draw_color(current_theme().window_background);
        main_renderer->clear();
    }
    views->update(elapsed_ms, input);
    if (shown) {
        draw_views();
        main_renderer->present();
    }
    return !views->views().empty();
}

void Game::draw_views() {
    draw_visible_views(views->views(), *main_renderer);
}
