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
    // The catalogues of the translations (<locale_dir>/<language>/LC_MESSAGES/tavlo.mo).
    std::string locale_dir;
    // Font files for a language whose letters FreeSans lacks (Japanese), found through
    // fontconfig; empty to use FreeSans.
    std::string language_font_file;
    std::string language_bold_font_file;

    std::string images_dir() const { return data_dir + separator + "images"; }
    std::string fonts_dir() const {
        return system_fonts_dir.empty() ? data_dir + separator + "fonts" : system_fonts_dir;
    }
    std::string regular_font_file() const {
        return language_font_file.empty() ? fonts_dir() + separator + "FreeSans.ttf"
                                          : language_font_file;
    }
    std::string bold_font_file() const {
        return language_bold_font_file.empty() ? fonts_dir() + separator + "FreeSansBold.ttf"
                                               : language_bold_font_file;
    }
    std::string puzzles_dir() const { return data_dir + separator + "puzzles"; }
    std::string user_puzzles_dir() const { return user_dir + separator + "puzzles"; }
    std::string saves_dir() const { return user_dir + separator + "saves"; }
};
