// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where the program reads its data and writes the player's files. Every consumer builds
// file names by joining these with the separator. Filled in by the application at start-up.
struct Paths {
    std::string data_dir;
    std::string user_dir;
    char separator = '/';
    // The folder of the system's FreeSans fonts, found at start-up when the data directory
    // has no fonts of its own (an installed copy uses the system's); empty otherwise.
    std::string system_fonts_dir;

    std::string images_dir() const { return data_dir + separator + "images"; }
    std::string fonts_dir() const {
        return system_fonts_dir.empty() ? data_dir + separator + "fonts" : system_fonts_dir;
    }
    std::string puzzles_dir() const { return data_dir + separator + "puzzles"; }
    std::string user_puzzles_dir() const { return user_dir + separator + "puzzles"; }
    std::string saves_dir() const { return user_dir + separator + "saves"; }
};
