// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the folder of 100 ordinary puzzles that the folder benchmark reads, for timing the
// real command as well:  make_ordinary_puzzles DIR && time tavlo-analyze DIR/*.non
#include "ordinary_puzzles.hpp"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_ordinary_puzzles DIR\n");
        return 2;
    }
    try {
        ordinary_puzzles::write_folder(argv[1], 100);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_ordinary_puzzles: %s\n", error.what());
        return 1;
    }
    return 0;
}
