#include "app/game.hpp"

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
    InputHandler& input = *platform.input;
    EventHandler& events = *platform.events;
    uint32_t last = events.ticks();
    bool running = true;
    while (running) {
        const uint32_t now = events.ticks();
        // Unsigned subtraction stays right across the clock's wrap-around.
        const uint32_t elapsed_ms = now - last;
        last = now;
        running = run_frame(elapsed_ms, input, events);
    }
}

bool Game::run_frame(uint32_t elapsed_ms, InputHandler& input, EventHandler& events) {
    if (take_termination_request()) {
        views->end_session();
        return false;
    }
    input.begin_frame(elapsed_ms);
    views->handle(events.pump(input));
    main_renderer->set_draw_color(colors::white);
    main_renderer->clear();
    views->update(elapsed_ms, input);
    draw_views();
    main_renderer->present();
    return !views->views().empty();
}

void Game::draw_views() {
    draw_visible_views(views->views(), *main_renderer);
}
