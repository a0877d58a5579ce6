// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "paths/paths.hpp"

// Finds the per-user directory and the data directory (the first candidate holding
// images/tavlo.png). Needs the platform, so it lives with the application shell. A per-user
// directory that cannot be made or written is no reason to stop: user_dir_problem then says
// why in plain words, and user_dir is empty when there is no such directory at all. A
// missing data directory throws.
Paths discover_paths(std::string& user_dir_problem);
