// SPDX-License-Identifier: GPL-3.0-or-later
// Generated puzzles: one solution, the grade asked for, a picture rather than noise, and the
// same bytes from the same options.
#include "formats/puzzle_format.hpp"
#include "generate/generator.hpp"
#include "generate/grader.hpp"
#include "solver/puzzle_analysis.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Generates puzzles from fixed options and checks each result independently of the generator. The
// main test passes the finished puzzle to the search engine and the grader, then compares the
// solution found with the picture the generator handed back and counts that picture's cells.
// Repeatability is checked on the puzzle's text form, compared whole or through a hash. The
// remaining tests cover refused options, progress reports and cancelling, where the same flag and
// options serve two runs in a row.
std::string non_text(const Puzzle& puzzle) {
    std::ostringstream text;
    write_puzzle(text, puzzle, PuzzleFormat::NON);
    return text.str();
}

// 64-bit FNV-1a: each byte is mixed in by xor before the multiplication, which wraps modulo 2^64.
// Reading the text as unsigned char keeps bytes from 0x80 up from being sign-extended, which would
// make the hash depend on the platform's char.
std::uint64_t fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 0x100000001b3ULL;
    }
    return hash;
}

// Positions outside the grid count as not filled, so callers may ask for the neighbours of edge
// cells. The range tests must come before grid.at.
bool filled_at(const PuzzleGrid& grid, int x, int y) {
    return x >= 0 && y >= 0 && x < static_cast<int>(grid.width()) &&
           y < static_cast<int>(grid.height()) && grid.at(x, y).is_filled();
}

TEST(Generator, MakesUniquePicturesOfTheGradeAskedFor) {
    struct Case {
        int width;
        int height;
        int colors;
        Difficulty difficulty;
        std::vector<std::uint64_t> seeds;
    };
    // Expert puzzles are rare: not every seed finds one, so those below are seeds that do.
    const Case cases[] = {
        {5, 5, 1, Difficulty::easy, {1, 2}},     {8, 12, 2, Difficulty::easy, {1, 2}},
        {20, 20, 1, Difficulty::easy, {1, 2}},   {6, 6, 1, Difficulty::medium, {1, 2}},
        {15, 10, 3, Difficulty::medium, {1, 2}}, {30, 30, 1, Difficulty::medium, {1, 2}},
        {10, 10, 1, Difficulty::hard, {1, 2}},   {25, 25, 1, Difficulty::hard, {1, 2}},
        {20, 15, 4, Difficulty::hard, {1, 2}},   {20, 20, 1, Difficulty::expert, {2, 4}},
        {25, 20, 2, Difficulty::expert, {3}},
    };
    const std::atomic<bool> never{false};
    for (const Case& c : cases) {
        for (std::uint64_t seed : c.seeds) {
            GeneratorOptions options{c.width, c.height, c.colors, c.difficulty, seed};
            SCOPED_TRACE(generated_title(options));
            PuzzleGrid solution;
            // The empty braces pass no progress callback; the last argument receives the picture
            // the clues were made from.
            const Puzzle puzzle = generate_puzzle(options, never, {}, &solution);
            ASSERT_EQ(puzzle.width(), c.width);
            ASSERT_EQ(puzzle.height(), c.height);
            EXPECT_EQ(puzzle.property("title"), generated_title(options));
            // An upper bound: a puzzle may end up with fewer colours than asked for.
            EXPECT_LE(puzzle.palette.color_count(), static_cast<std::size_t>(c.colors));

            AnalysisRequest request;
            request.engine = SolverEngine::SEARCH;
            // Two solutions are enough to tell a unique puzzle from an ambiguous one, so the
            // search need not list more.
            request.max_solutions = 2;
            const AnalysisResult analysis = analyze_puzzle(puzzle, request, never);
            // This has to stop the test on failure, because front() below needs at least one
            // solution.
            ASSERT_EQ(analysis.unique(), true);
            // The solution goes into a copy, so the grader below still gets the puzzle as
            // generated.
            Puzzle solved = puzzle;
            solved.restore(analysis.first_solutions.front());
            EXPECT_EQ(solved.grid, solution);
            EXPECT_EQ(grade_puzzle(puzzle), c.difficulty);

            int filled = 0;
            int isolated = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    if (!filled_at(solution, x, y)) {
                        continue;
                    }
                    ++filled;
                    // Adds 1 for a filled cell without a filled neighbour to the left, right,
                    // above or below. Diagonal contact does not help, while a neighbour of another
                    // colour does.
                    isolated += !filled_at(solution, x - 1, y) && !filled_at(solution, x + 1, y) &&
                                !filled_at(solution, x, y - 1) && !filled_at(solution, x, y + 1);
                }
            }
            const int cells = c.width * c.height;
            // Between 30 and 70 percent of the cells are filled, tested in whole numbers to avoid
            // rounding. For 5x5 the bounds are 750 and 1750, so 8 to 17 filled cells pass.
            EXPECT_GE(filled * 100, 30 * cells);
            EXPECT_LE(filled * 100, 70 * cells);
            // At most a tenth of the filled cells may stand alone: 17 filled cells allow one, 8
            // allow none.
            EXPECT_LE(isolated * 10, filled);
        }
    }
}

TEST(Generator, GivesTheSameBytesForTheSameOptions) {
    const std::atomic<bool> never{false};
    for (Difficulty difficulty : all_difficulties) {
        // Expert puzzles need a larger grid; seed 4 finds one.
        const bool expert = difficulty == Difficulty::expert;
        GeneratorOptions options{expert ? 20 : 15, expert ? 20 : 12,
                                 difficulty == Difficulty::hard ? 3 : 1, difficulty, 4};
        SCOPED_TRACE(generated_title(options));
        const std::string first = non_text(generate_puzzle(options));
        EXPECT_EQ(non_text(generate_puzzle(options)), first);
        // Expert is left out because seed 5 is not known to find such a puzzle.
        if (!expert) {
            options.seed = 5;
            EXPECT_NE(non_text(generate_puzzle(options)), first);
        }
    }
    // Fixed across machines and compilers as well: a change of this value means the puzzles
    // of every seed changed, which players who share seeds would notice.
    const GeneratorOptions fixed{12, 10, 2, Difficulty::medium, 2027};
    // The hash covers the written text, so a change in the NON writer's output alters it just as a
    // change in the generator does.
    EXPECT_EQ(fnv1a(non_text(generate_puzzle(fixed))), 10283961555985458767ULL)
        << non_text(generate_puzzle(fixed));
}

TEST(Generator, RefusesOptionsOutOfRange) {
    // Each entry has one bad value: width 4, height 101, no colours, five colours. Width 5 and
    // four colours are accepted in the first test, so those two limits are met exactly.
    for (const GeneratorOptions& options : {GeneratorOptions{4, 10, 1, Difficulty::easy, 1},
                                            GeneratorOptions{10, 101, 1, Difficulty::easy, 1},
                                            GeneratorOptions{10, 10, 0, Difficulty::easy, 1},
                                            GeneratorOptions{10, 10, 5, Difficulty::easy, 1}}) {
        EXPECT_THROW(generate_puzzle(options), std::invalid_argument);
    }
}

TEST(Generator, ReportsProgressAndStopsWhenCancelled) {
    std::atomic<bool> cancel{false};
    std::vector<double> shares;
    const GeneratorOptions options{25, 25, 1, Difficulty::hard, 3};
    // The flag stays false during this run. It also shows that these options lead to at least one
    // report, which the cancelling run below relies on.
    generate_puzzle(options, cancel, [&](double share) { shares.push_back(share); });
    ASSERT_FALSE(shares.empty());
    EXPECT_EQ(shares.back(), 1.0);
    // Strictly greater: a share reported twice fails as well as one that goes back.
    for (std::size_t i = 1; i < shares.size(); ++i) {
        EXPECT_GT(shares[i], shares[i - 1]);
    }

    // Cancelled from the progress report, as a worker's owner would.
    EXPECT_THROW(generate_puzzle(options, cancel, [&](double) { cancel = true; }),
                 GenerationCancelled);
}

} // namespace
