// SPDX-License-Identifier: GPL-3.0-or-later
// Peak resident memory of settling 512 x 512 puzzles with two solutions asked for, each in a
// process of its own: a dense random picture (three quarters filled), a drawn-looking one
// (blobs) and a half-filled random one. Each line also says whether line logic alone solves it.
//
//   large_puzzle_memory_bench [--engine search|sat|auto] [--timeout SECONDS]

#include "solver/puzzle_analysis.hpp"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int side = 512;

// Random cells, then smoothed by majority `passes` times; no smoothing leaves noise.
Puzzle picture_puzzle(unsigned seed, int percent_filled, int passes) {
    std::mt19937 random(seed);
    PuzzleGrid grid(side, side);
    for (Cell& cell : grid.edit_cells()) {
        cell = static_cast<int>(random() % 100) < percent_filled
                   ? Cell{CellState::FILLED, colors::black}
                   : Cell{CellState::BLANK, colors::black};
    }
    for (int pass = 0; pass < passes; ++pass) {
        PuzzleGrid next = grid;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                int filled = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        filled += nx >= 0 && ny >= 0 && nx < side && ny < side &&
                                  grid.at(nx, ny).is_filled();
                    }
                }
                next.set(x, y,
                         filled >= 5 ? Cell{CellState::FILLED, colors::black}
                                     : Cell{CellState::BLANK, colors::black});
            }
        }
        grid = next;
    }
    Puzzle puzzle;
    puzzle.grid = grid;
    puzzle.mark_all_dirty();
    puzzle.update_lines(true);
    puzzle.clear_cells();
    return puzzle;
}

int settle(const char* name, int percent_filled, int passes, SolverEngine engine,
           double timeout_seconds) {
    const Puzzle puzzle = picture_puzzle(512, percent_filled, passes);
    AnalysisRequest request;
    request.engine = engine;
    request.max_solutions = 2;
    request.timeout = std::chrono::duration<double>(timeout_seconds);
    const std::atomic<bool> never{false};
    const AnalysisResult result = analyze_puzzle(puzzle, request, never);
    std::printf("%-8s %dx%d %8.2f s  %-6s  solutions%s%zu", name, side, side,
                result.elapsed.count(), result.settled ? engine_name(result.settled_by) : "-",
                result.exhausted ? "=" : ">=", result.solutions);
    std::printf("  line_solvable=%s", !result.line_solvable   ? "unknown"
                                      : *result.line_solvable ? "yes"
                                                              : "no");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    SolverEngine engine = SolverEngine::AUTO;
    double timeout_seconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--engine" && engine_from_name(argv[i + 1])) {
            engine = *engine_from_name(argv[i + 1]);
        } else if (option == "--timeout") {
            timeout_seconds = std::stod(argv[i + 1]);
        }
    }
    const struct {
        const char* name;
        int percent_filled;
        int passes;
    } cases[] = {{"dense", 75, 0}, {"blobs", 50, 4}, {"random", 50, 0}};
    for (const auto& c : cases) {
        std::fflush(stdout); // or the child would print the parent's buffered text again
        const pid_t child = fork();
        if (child == 0) {
            std::_Exit(settle(c.name, c.percent_filled, c.passes, engine, timeout_seconds));
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        std::printf("  peak %6.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    }
    return 0;
}
