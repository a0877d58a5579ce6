// SPDX-License-Identifier: GPL-3.0-or-later
// The search and the SAT engine must give the same answers on real puzzles: the corpus of
// files from other tools and the solver-survey puzzles, each read when its folder exists.

#include "formats/puzzle_format.hpp"
#include "solver/puzzle_analysis.hpp"
#include "support/grid_picture.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Long enough for every file the engines settle quickly; a file that one engine cannot
// settle in this time is only checked for not contradicting the other.
constexpr double seconds_per_engine = 3;

std::vector<fs::path> real_puzzles() {
    std::vector<fs::path> files;
    for (const char* folder : {TAVLO_CORPUS_DIR, TAVLO_BENCHMARK_DIR}) {
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && extension != ".md") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

AnalysisResult analyse(const Puzzle& puzzle, SolverEngine engine) {
    AnalysisRequest request;
    request.engine = engine;
    request.max_solutions = 2;
    request.timeout = std::chrono::duration<double>(seconds_per_engine);
    const std::atomic<bool> never{false};
    return analyze_puzzle(puzzle, request, never);
}

// Both engines count every solution, and the counts must be equal; so must those of auto on
// one core (the SAT engine taking over from the search at once) and on several (the SAT
// engines racing the search from the start, half of them on cubes).
void expect_equal_counts(const Puzzle& puzzle) {
    const std::atomic<bool> never{false};
    AnalysisRequest request;
    request.max_solutions = 0;
    request.engine = SolverEngine::SEARCH;
    const AnalysisResult search = analyze_puzzle(puzzle, request, never);
    request.engine = SolverEngine::SAT;
    const AnalysisResult sat = analyze_puzzle(puzzle, request, never);
    ASSERT_TRUE(search.exhausted);
    ASSERT_TRUE(sat.exhausted);
    EXPECT_GE(search.solutions, 1u);
    EXPECT_EQ(search.solutions, sat.solutions);

    request.engine = SolverEngine::AUTO;
    request.options.search_ms = 0;
    request.options.sat_delay_ms = 0;
    request.options.cube_percent = 50;
    for (long threads : {1, 3, 5}) {
        request.options.threads = threads;
        const AnalysisResult both = analyze_puzzle(puzzle, request, never);
        EXPECT_TRUE(both.exhausted) << threads << " threads";
        EXPECT_EQ(both.solutions, search.solutions) << threads << " threads";
        EXPECT_EQ(both.line_solvable, search.line_solvable) << threads << " threads";
    }
}

} // namespace

TEST(EnginesAgree, OnEveryRealPuzzleBothSettle) {
    const std::vector<fs::path> files = real_puzzles();
    if (files.empty()) {
        GTEST_SKIP() << "no corpus or benchmark folder";
    }
    int both_settled = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        Puzzle puzzle;
        try {
            std::ifstream in(file, std::ios::binary);
            read_puzzle(in, puzzle, format_of(file.string()));
        } catch (const std::exception&) {
            continue; // files our readers refuse are the format tests' business
        }
        const AnalysisResult search = analyse(puzzle, SolverEngine::SEARCH);
        const AnalysisResult sat = analyse(puzzle, SolverEngine::SAT);
        if (search.settled && sat.settled) {
            ++both_settled;
            EXPECT_EQ(search.unique(), sat.unique());
            EXPECT_EQ(std::min<std::size_t>(search.solutions, 2),
                      std::min<std::size_t>(sat.solutions, 2));
            EXPECT_EQ(search.exhausted && search.solutions < 2, sat.exhausted && sat.solutions < 2);
            if (search.solutions == 1 && sat.solutions == 1) {
                EXPECT_EQ(search.first_solutions.front(), sat.first_solutions.front());
            }
        } else if (search.settled || sat.settled) {
            // The unsettled one must not have found more than the settled one proved.
            const AnalysisResult& settled = search.settled ? search : sat;
            const AnalysisResult& open = search.settled ? sat : search;
            if (settled.exhausted) {
                EXPECT_LE(open.solutions, settled.solutions);
            }
        }
        if (search.line_solvable && sat.line_solvable) {
            EXPECT_EQ(*search.line_solvable, *sat.line_solvable);
        }
    }
    EXPECT_GT(both_settled, 0);
}

// Small random pictures in one and two colours: both engines count every solution, and the
// counts must be equal.
TEST(EnginesAgree, CountAllSolutionsOfSmallRandomPuzzles) {
    std::mt19937 random(7);
    for (int round = 0; round < 150; ++round) {
        const int width = 3 + static_cast<int>(random() % 6);
        const int height = 3 + static_cast<int>(random() % 6);
        const bool two_colours = round % 3 == 0;
        Puzzle puzzle;
        puzzle.grid = PuzzleGrid(width, height);
        for (Cell& cell : puzzle.grid.edit_cells()) {
            const unsigned roll = random() % 100;
            cell = roll < 45                  ? Cell{CellState::BLANK, colors::black}
                   : two_colours && roll < 70 ? Cell{CellState::FILLED, colors::red}
                                              : Cell{CellState::FILLED, colors::black};
        }
        puzzle.mark_all_dirty();
        puzzle.update_lines(true);
        puzzle.clear_cells();
        SCOPED_TRACE("round " + std::to_string(round));
        expect_equal_counts(puzzle);
    }
}

// Pictures made symmetric, so that their clues are: the SAT engine looks for symmetric
// pictures first, and must still count the others.
TEST(EnginesAgree, CountAllSolutionsOfPuzzlesWithSymmetricClues) {
    std::mt19937 random(11);
    for (int round = 0; round < 60; ++round) {
        const int size = 3 + static_cast<int>(random() % 5);
        Picture rows(static_cast<std::size_t>(size), std::string(size, 'x'));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                if (random() % 100 < 50) {
                    rows[y][x] = '#';
                    switch (round % 3) {
                    case 0:
                        rows[size - 1 - y][size - 1 - x] = '#';
                        break;
                    case 1:
                        rows[y][size - 1 - x] = '#';
                        break;
                    default:
                        rows[x][y] = '#';
                        break;
                    }
                }
            }
        }
        if (round % 4 == 0) {
            rows.push_back(std::string(size, 'x')); // an empty border below
        }
        Puzzle puzzle;
        puzzle.grid = PuzzleGrid(size, static_cast<int>(rows.size()));
        paint(puzzle, rows);
        puzzle.mark_all_dirty();
        puzzle.update_lines(true);
        puzzle.clear_cells();
        SCOPED_TRACE("round " + std::to_string(round));
        expect_equal_counts(puzzle);
    }
}
