#include "app/game.hpp"

#include "app/frame_pacer.hpp"
#include "app/path_discovery.hpp"
#include "app/termination_signals.hpp"
#include "app/visible_views.hpp"
#include "model/color.hpp"

Game::Game() {
    std::string user_dir_problem;
    resource_paths = discover_paths(user_dir_problem);
    platform = create_platform_backend();
    // After the media libraries started: SDL would otherwise turn SIGTERM into a quit
    // request, which asks about unsaved work that nobody is left to answer.
    install_termination_handlers();

    WindowSettings settings;
    settings.width = initial_width;
    settings.height = initial_height;
    settings.centred = true;
    settings.mode = 0;
    settings.title = "Tavlo";
    settings.icon = resource_paths.images_dir() + resource_paths.separator + "tavlo.png";
    main_window = platform.video->create_window(settings);
    main_renderer = platform.video->create_renderer(*main_window);

    const int height = main_window->height();
    const int width = main_window->width();
    views =
        std::make_unique<ViewManager>(platform.video.get(), main_renderer.get(), &resource_paths,
                                      width, height, Settings::load(Settings::default_path()));
    views->set_user_folder_problem(user_dir_problem);
    views->set_action(ViewManager::SHOW_MENU);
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
    views->handle(events.pump(input));
    const bool shown = main_window->is_shown();
    if (shown) {
        main_renderer->set_draw_color(colors::white);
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
