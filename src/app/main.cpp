// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.hpp"
#include "app/game.hpp"
#include "app/game_language.hpp"
#include "files/error_messages.hpp"
#include "platform/sdl/sdl_error.hpp"
#include "platform/sdl/sdl_headless.hpp"
#include "save/settings.hpp"
#include "text/tool_language.hpp"
#include "text/translate.hpp"

#include <SDL.h>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#ifndef TAVLO_APP_ID
#define TAVLO_APP_ID "io.github.tavlo.Tavlo"
#endif

int main(int argc, char** argv) {
    // The texts of the command line in the game's language; the game chooses again once it
    // knows its data directory.
    use_tool_language(Settings::load(Settings::default_path()).get_string(language_setting_key));
    const CommandLine command_line =
        parse_command_line(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    switch (command_line.request) {
    case CommandLine::SHOW_HELP:
        std::cout << usage_text();
        return 0;
    case CommandLine::SHOW_VERSION:
        std::cout << version_text();
        return 0;
    case CommandLine::BAD_USAGE:
        std::cerr << "tavlo: " << command_line.error << "\n\n" << usage_text();
        return 2;
    case CommandLine::START:
        break;
    }
    // A file that cannot be opened ends the start before any window shows.
    std::error_code ignored;
    const bool folder = std::filesystem::is_directory(command_line.file, ignored);
    if (const std::string problem =
            command_line.file.empty() ? "" : file_problem(command_line.file);
        !problem.empty()) {
        std::cerr << "tavlo: " << command_line.file << ": " << problem << std::endl;
        return 1;
    }
    if (folder && command_line.edit) {
        std::cerr << "tavlo: " << command_line.file << ": "
                  << tr("--edit needs a puzzle file, not a folder") << "\n\n"
                  << usage_text();
        return 2;
    }
    // The window's class on X11 and its application id on Wayland, so that the desktop
    // matches the window with the desktop entry and its icon. Set before SDL starts.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", TAVLO_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", TAVLO_APP_ID, 0);
    try {
        Game game(command_line.theme);
        if (folder) {
            // The file browser, on that folder.
            game.view_manager().remember_open_directory(
                std::filesystem::canonical(command_line.file, ignored).string());
            game.view_manager().set_action(ViewManager::PLAY);
        } else if (!command_line.file.empty()) {
            // In place of the main menu of the first frame: the puzzle, over the main menu.
            game.view_manager().replace_requests(command_line.edit ? ViewManager::EDIT_FILE
                                                                   : ViewManager::OPEN_FILE,
                                                 command_line.file);
        }
        game.run();
    } catch (const NoDisplayError& error) {
        std::cerr << "tavlo: " << failure_reason(error) << std::endl;
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tavlo: " << failure_reason(error) << std::endl;
        show_fatal_error_box(failure_reason(error));
        return 1;
    }
    return 0;
}
