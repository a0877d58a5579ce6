// SPDX-License-Identifier: GPL-3.0-or-later
// Settles every puzzle of a folder (the solver-survey set by default) with two solutions
// asked for, each in a process of its own so that its peak memory can be measured, and
// prints per puzzle the time, the engine that answered and the peak resident set size.
//
//   survey_bench [--engine search|sat|auto] [--timeout SECONDS] [--memory SIZE]
//                [--option NAME=VALUE]... [FOLDER]
//
// A puzzle that is not settled still prints what was found and why the run stopped.

#include "formats/puzzle_format.hpp"
#include "solver/puzzle_analysis.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs in the child: prints one line and exits.
int settle(const fs::path& file, SolverEngine engine, double timeout_seconds,
           const SolverOptions& options) {
    Puzzle puzzle;
    try {
        std::ifstream in(file, std::ios::binary);
        read_puzzle(in, puzzle, format_of(file.string()));
    } catch (const std::exception& error) {
        std::printf("%-22s error: %s\n", file.filename().c_str(), error.what());
        return 1;
    }
    AnalysisRequest request;
    request.engine = engine;
    request.max_solutions = 2;
    request.timeout = std::chrono::duration<double>(timeout_seconds);
    request.options = options;
    const std::atomic<bool> never{false};
    const AnalysisResult result = analyze_puzzle(puzzle, request, never);
    const std::optional<bool> unique = result.unique();
    std::printf("%-22s %4dx%-4d %9.3f s  %-6s  %-8s  solutions%s%zu", file.filename().c_str(),
                puzzle.width(), puzzle.height(), result.elapsed.count(),
                result.settled ? engine_name(result.settled_by) : "-",
                !unique   ? "unknown"
                : *unique ? "unique"
                          : "multiple",
                result.exhausted ? "=" : ">=", result.solutions);
    if (result.stopped != StopReason::NONE) {
        std::printf("  stopped=%s", stop_reason_name(result.stopped));
    }
    std::fflush(stdout);
    return result.settled ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    SolverEngine engine = SolverEngine::AUTO;
    double timeout_seconds = 60;
    SolverOptions options;
    fs::path folder = fs::path(TAVLO_SOURCE_DIR) / ".." / "shared" / "benchmark";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--engine" && i + 1 < argc && engine_from_name(argv[i + 1])) {
            engine = *engine_from_name(argv[++i]);
        } else if (arg == "--timeout" && i + 1 < argc) {
            timeout_seconds = std::stod(argv[++i]);
        } else if (arg == "--memory" && i + 1 < argc) {
            options.memory_mib = parse_memory_mib(argv[++i]);
        } else if (arg == "--option" && i + 1 < argc) {
            set_solver_option(options, argv[++i]);
        } else {
            folder = arg;
        }
    }
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::cout << "no puzzle folder at " << folder << " (skipped)\n";
        return 0;
    }
    std::printf("%d cores, memory budget %.0f MB\n", solving_threads(options),
                static_cast<double>(memory_budget_bytes(options)) / 1e6);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() != ".md") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    int unsettled = 0;
    for (const fs::path& file : files) {
        std::fflush(stdout); // or the child would print the parent's buffered text again
        const pid_t child = fork();
        if (child == 0) {
            std::_Exit(settle(file, engine, timeout_seconds, options));
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        std::printf("  peak %6.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
        std::fflush(stdout);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++unsettled;
        }
    }
    std::printf("%d of %zu not settled\n", unsettled, files.size());
    return unsettled == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
