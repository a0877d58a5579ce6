// SPDX-License-Identifier: GPL-3.0-or-later
// Solves a set of tournament-style random puzzles for one solution each and reports the wall
// time, the sum of the puzzles' times, the slowest puzzle and any puzzle over the per-puzzle
// limit. With --jobs N, N puzzles are solved at a time, each on one core.
//
//   tournament_bench [--seed N] [--count N] [--engine search|sat|auto] [--jobs N]
//                    [--option NAME=VALUE]... [--write FOLDER]
//
// The default is auto; --write saves the puzzles as .non files instead of solving them.

#include "formats/puzzle_format.hpp"
#include "solver/puzzle_analysis.hpp"
#include "tournament_puzzles.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double per_puzzle_limit_seconds = 10;

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    int count = 1000;
    SolverEngine engine = SolverEngine::AUTO;
    int jobs = 1;
    SolverOptions options;
    options.threads = 1;
    std::string write_folder;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--seed") {
            seed = static_cast<unsigned>(std::stoul(value));
        } else if (option == "--count") {
            count = std::stoi(value);
        } else if (option == "--engine" && engine_from_name(value)) {
            engine = *engine_from_name(value);
        } else if (option == "--jobs") {
            jobs = std::max(1, std::stoi(value));
        } else if (option == "--option") {
            set_solver_option(options, value);
        } else if (option == "--write") {
            write_folder = value;
        } else {
            std::cerr << "unknown option " << option << '\n';
            return 2;
        }
    }

    if (!write_folder.empty()) {
        std::filesystem::create_directories(write_folder);
        for (int index = 0; index < count; ++index) {
            std::ostringstream name;
            name << "tournament-" << seed << '-' << std::setw(4) << std::setfill('0') << index
                 << ".non";
            std::ofstream out(std::filesystem::path(write_folder) / name.str());
            write_puzzle(out, tournament_puzzle(seed, index, count), PuzzleFormat::NON);
        }
        return 0;
    }

    AnalysisRequest request;
    request.engine = engine;
    request.max_solutions = 1;
    request.timeout = std::chrono::duration<double>(per_puzzle_limit_seconds);
    request.options = options;
    std::vector<AnalysisResult> results(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    const auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        const std::atomic<bool> never{false};
        for (int index = next++; index < count; index = next++) {
            results[static_cast<std::size_t>(index)] =
                analyze_puzzle(tournament_puzzle(seed, index, count), request, never);
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < jobs; ++i) {
        workers.emplace_back(work);
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double total = 0;
    double slowest = 0;
    int slowest_index = -1;
    int over_limit = 0;
    int unsolved = 0;
    for (int index = 0; index < count; ++index) {
        const AnalysisResult& result = results[static_cast<std::size_t>(index)];
        const double seconds = result.elapsed.count();
        total += seconds;
        if (seconds > slowest) {
            slowest = seconds;
            slowest_index = index;
        }
        if (!result.settled) {
            ++over_limit;
            std::cout << "puzzle " << index << ": not settled in " << per_puzzle_limit_seconds
                      << " s\n";
        } else if (result.solutions == 0) {
            ++unsolved; // cannot happen: every puzzle comes from a picture
        }
    }
    std::cout << std::fixed << std::setprecision(2) << "seed " << seed << ": " << count
              << " puzzles in " << wall << " s wall with " << jobs << " at a time (" << total
              << " s summed), slowest " << slowest << " s (puzzle " << slowest_index << "), "
              << over_limit << " over " << per_puzzle_limit_seconds << " s, " << unsolved
              << " without solution, engine " << engine_name(engine) << '\n';
    return over_limit == 0 && unsolved == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
