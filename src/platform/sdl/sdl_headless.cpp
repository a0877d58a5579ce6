// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/sdl_headless.hpp"

#include <SDL.h>
#include <sstream>
#include <strings.h>

bool is_headless_driver(const std::string& driver) {
    return ::strcasecmp(driver.c_str(), "offscreen") == 0 ||
           ::strcasecmp(driver.c_str(), "dummy") == 0;
}

bool headless_driver_requested() {
    // The hint falls back to the environment variable of the same name.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (requested == nullptr) {
        return false;
    }
    // A list of drivers to try in turn, separated by commas.
    std::istringstream drivers(requested);
    std::string driver;
    while (std::getline(drivers, driver, ',')) {
        if (is_headless_driver(driver)) {
            return true;
        }
    }
    return false;
}

void show_fatal_error_box(const std::string& message) {
    if (headless_driver_requested()) {
        return;
    }
    // Without a display this fails at once, and there is nobody to tell.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tavlo", message.c_str(), nullptr);
}
