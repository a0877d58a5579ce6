#pragma once

#include "paths/paths.hpp"

// Finds the per-user directory and the data directory (the first candidate holding
// images/tavlo.png). Needs the platform, so it lives with the application shell.
Paths discover_paths();
