// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <system_error>

// The per-user folders of the XDG base directory rules, in which the program keeps a folder
// "tavlo" of its own: saves and puzzles (data), settings (config), the window's size and
// place (state).
enum class UserFolder {
    DATA,   // $XDG_DATA_HOME, else ~/.local/share
    CONFIG, // $XDG_CONFIG_HOME, else ~/.config
    STATE,  // $XDG_STATE_HOME, else ~/.local/state
};

// The program's folder "tavlo" inside the base directory of that kind. The variable counts
// only when it holds an absolute path: the rules say an empty or relative value is to be
// ignored, so the default below $HOME is taken instead. Empty when there is no usable
// variable and no home folder either.
std::string user_folder(UserFolder kind);

// Makes the folder and its missing parents, each private to the user (mode 0700) as the XDG
// rules ask for the folders a program creates there; folders that exist are left as they
// are. The error says why when the folder cannot be made or something else stands there.
void create_user_folder(const std::string& folder, std::error_code& error);

// $HOME; empty when it is unset.
std::string home_directory();
