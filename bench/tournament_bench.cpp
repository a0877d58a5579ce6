// Solves a set of tournament-style random puzzles for one solution each, on one thread, and
// reports the total time, the slowest puzzle and any puzzle over the per-puzzle limit.
//
//   tournament_bench [--seed N] [--count N] [--engine search|sat|auto] [--write FOLDER]
//
// The default is the SAT engine alone, the faster on these on one thread; --write saves the
// puzzles as .non files instead of solving them.

#include "formats/puzzle_format.hpp"
#include "solver/puzzle_analysis.hpp"
#include "tournament_puzzles.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr double per_puzzle_limit_seconds = 10;

} // namespace

int main(int argc, char** argv) {
    unsigned seed = 1;
    int count = 1000;
    SolverEngine engine = SolverEngine::SAT;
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
    const std::atomic<bool> never{false};
    double total = 0;
    double slowest = 0;
    int slowest_index = -1;
    int over_limit = 0;
    int unsolved = 0;
    for (int index = 0; index < count; ++index) {
        const Puzzle puzzle = tournament_puzzle(seed, index, count);
        const AnalysisResult result = analyze_puzzle(puzzle, request, never);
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
              << " puzzles in " << total << " s, slowest " << slowest << " s (puzzle "
              << slowest_index << "), " << over_limit << " over " << per_puzzle_limit_seconds
              << " s, " << unsolved << " without solution, engine " << engine_name(engine) << '\n';
    return over_limit == 0 && unsolved == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
