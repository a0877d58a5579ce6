// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness.hpp"

#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "views/puzzle_loading_view.hpp"

#include <SDL_image.h>
#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>

// Static, so a folder can be made before any Harness exists, as the default constructor and the
// gamepad fixture both need. Two random draws go into the name, because create_directories accepts
// a folder that is already there and would let two runs share one.
std::filesystem::path Harness::make_temporary_folder(const std::string& prefix) {
    std::random_device seed;
    const auto folder = std::filesystem::temp_directory_path() /
                        (prefix + "-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(folder);
    return folder;
}

Harness::Harness() : Harness(make_temporary_folder("tavlo-e2e"), true) {}

Harness::Harness(std::filesystem::path existing_user_folder)
    : Harness(std::move(existing_user_folder), false) {}

// Both public constructors end here; remove_folder records whether the destructor may delete the
// folder. The body must use the member user_folder, since the parameter has been moved from.
Harness::Harness(std::filesystem::path folder, bool remove_folder)
    : user_folder(std::move(folder)), remove_user_folder(remove_folder) {
    // These must be set before SDL starts: the video driver is chosen at SDL_Init and the
    // per-user directory is read from XDG_DATA_HOME by the path discovery.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // setenv copies its value, so the temporary paths built here may go at once. The variables
    // belong to the process and outlast this Harness, until the next one overwrites them.
    setenv("XDG_DATA_HOME", user_folder.c_str(), 1);
    // The settings file is read at start-up too; keep the player's own out of reach.
    setenv("XDG_CONFIG_HOME", (user_folder / "config").c_str(), 1);
    // And so is the window's remembered size and position.
    setenv("XDG_STATE_HOME", (user_folder / "state").c_str(), 1);
    // English, whatever the machine's language; a test chooses another through the settings.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        unsetenv(variable);
    }
    // A session bus that is not there, so that "follow the system" keeps Light whatever
    // the desktop running the tests prefers.
    const std::string no_bus = "unix:path=" + (user_folder / "no-bus").string();
    setenv("DBUS_SESSION_BUS_ADDRESS", no_bus.c_str(), 1);
    // Built last, in the body and not the initialiser list, so that the environment above is in
    // place when the program starts.
    app = std::make_unique<Game>();
}

Harness::~Harness() {
    // Members are destroyed only after this body, so without the explicit reset the program would
    // still be running while its folder is deleted.
    app.reset();
    if (remove_user_folder) {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(user_folder, ignored);
    }
}

// Time is simulated: step(60) tells the program that 960 ms went by without waiting for them. The
// loop ends early once run_frame reports false, and with zero frames the result is true.
bool Harness::step(int frames, uint32_t elapsed_ms) {
    bool running = true;
    for (int i = 0; i < frames && running; ++i) {
        running = app->run_frame(elapsed_ms, app->input_handler(), app->event_handler());
    }
    return running;
}

// The handler is asked after each frame, because it is the frame that finds a release to hold
// back. A plain tap thus takes two frames, the press in the first and the release in the second.
bool Harness::step_through_releases() {
    bool running = step();
    while (running && app->input_handler().has_deferred_releases()) {
        running = step();
    }
    return running;
}

// Returns at once after a single frame when no loading view is on top. True means only that the
// program still runs, even if the limit was reached, so the caller has to look at the top view.
bool Harness::step_while_loading() {
    bool running = true;
    for (int i = 0; i < 2000 && running && top<PuzzleLoadingView>(); ++i) {
        // A real pause, since the elapsed time given to a frame does not advance the worker
        // thread. The 2000 rounds of 5 ms bound the wait at about ten seconds of sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        running = step();
    }
    // The frame that carries out the request to show the puzzle.
    return running && step();
}

void Harness::push(SDL_Event event) {
    if (SDL_PushEvent(&event) < 0) {
        throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
    }
}

void Harness::push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    push(event);
}

// The window itself is resized before the event is queued, so code that handles the event and asks
// SDL for the size finds the new one.
void Harness::push_resize(int width, int height) {
    SDL_SetWindowSize(window(), width, height);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_RESIZED;
    event.window.windowID = SDL_GetWindowID(window());
    event.window.data1 = width;
    event.window.data2 = height;
    push(event);
}

// The modifier field stays zero and SDL's own keyboard state is untouched by a pushed event, so
// Shift or Ctrl has to be pushed as a key of its own.
void Harness::push_key(SDL_Scancode scancode, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    push(event);
}

void Harness::push_motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    push(event);
}

void Harness::push_mouse_button(int x, int y, bool down, int sdl_button) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = static_cast<uint8_t>(sdl_button);
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    push(event);
}

// The cast is to a reference, so another kind of window throws std::bad_cast instead of giving
// null. The handle is borrowed and must not be destroyed by the caller.
SDL_Window* Harness::window() {
    return dynamic_cast<SDLWindow&>(app->window()).handle();
}

SDL_Renderer* Harness::renderer() {
    return dynamic_cast<SDLRenderer&>(app->renderer()).handle();
}

// The caller owns the surface and must free it. RGBA32 puts the bytes in memory as red, green,
// blue, alpha on any machine, which the readers below rely on when they index 0, 1 and 2.
SDL_Surface* Harness::read_frame() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer(), &width, &height);
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!frame) {
        throw std::runtime_error(std::string("SDL_CreateRGBSurfaceWithFormat: ") + SDL_GetError());
    }
    if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels,
                             frame->pitch) != 0) {
        // The caller never gets the surface when this throws, so it is freed here.
        SDL_FreeSurface(frame);
        throw std::runtime_error(std::string("SDL_RenderReadPixels: ") + SDL_GetError());
    }
    return frame;
}

Color Harness::pixel(int x, int y) {
    SDL_Surface* frame = read_frame();
    // Rows are pitch bytes apart, which may be more than width * 4. With a pitch of 3200, pixel
    // (10, 2) starts at byte 2 * 3200 + 10 * 4 = 6440. The point must lie inside the frame.
    const auto* bytes = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
    const Color result(bytes[0], bytes[1], bytes[2]);
    SDL_FreeSurface(frame);
    return result;
}

int Harness::pixels_unlike(Color color, Rect area) {
    return pixels_where(area, [color](const Color& pixel) { return pixel != color; });
}

int Harness::pixels_where(Rect area, const std::function<bool(const Color&)>& wanted) {
    SDL_Surface* frame = read_frame();
    // Clipping keeps the loops inside the surface: an area from x = -5 with width 10 is counted
    // over x = 0 to 4 only, and one wholly outside counts as zero.
    const Rect inside = intersect(area, Rect{0, 0, frame->w, frame->h});
    int count = 0;
    for (int y = inside.y; y < inside.y + inside.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        for (int x = inside.x; x < inside.x + inside.width; ++x) {
            if (wanted(Color(row[x * 4], row[x * 4 + 1], row[x * 4 + 2]))) {
                ++count;
            }
        }
    }
    SDL_FreeSurface(frame);
    return count;
}

int Harness::non_white_pixels() {
    SDL_Surface* frame = read_frame();
    int count = 0;
    for (int y = 0; y < frame->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        for (int x = 0; x < frame->w; ++x) {
            // One channel below 255 is enough to count a pixel; alpha is left out.
            if (row[x * 4] != 255 || row[x * 4 + 1] != 255 || row[x * 4 + 2] != 255) {
                ++count;
            }
        }
    }
    SDL_FreeSurface(frame);
    return count;
}

void Harness::screenshot(const std::string& path) {
    SDL_Surface* frame = read_frame();
    IMG_SavePNG(frame, path.c_str());
    SDL_FreeSurface(frame);
}

void Harness::keep_screenshot(const std::string& name) {
    // The folder has to exist already, as nothing here creates it.
    if (const char* folder = std::getenv("TAVLO_SCREENSHOTS")) {
        screenshot((std::filesystem::path(folder) / (name + ".png")).string());
    }
}
