// SPDX-License-Identifier: GPL-3.0-or-later
#include "generate/generator.hpp"

#include "generate/logic_solver.hpp"
#include "generate/picture.hpp"
#include "generate/random_source.hpp"
#include "solver/search_engine.hpp"
#include "solver/solver_problem.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace {

// Pictures tried before giving up.
constexpr int max_attempts = 300;
// Expert puzzles are rarer: more pictures are tried for them.
constexpr int max_expert_attempts = 1000;
// Line deductions one uniqueness search of an expert candidate may take.
constexpr long expert_search_budget = 4'000'000;
constexpr long search_step_budget = 4096;
constexpr int lowest_fill_percent = 30;
constexpr int highest_fill_percent = 70;
// At most one filled cell in this many is a single cell on its own.
constexpr int cells_per_isolated = 10;

void check_options(const GeneratorOptions& options) {
    auto side_ok = [](int side) {
        return side >= GeneratorOptions::min_side && side <= GeneratorOptions::max_side;
    };
    if (!side_ok(options.width) || !side_ok(options.height)) {
        throw std::invalid_argument("generate_puzzle: the width and height must be between " +
                                    std::to_string(GeneratorOptions::min_side) + " and " +
                                    std::to_string(GeneratorOptions::max_side));
    }
    if (options.colors < GeneratorOptions::min_colors ||
        options.colors > GeneratorOptions::max_colors) {
        throw std::invalid_argument("generate_puzzle: the number of colours must be between " +
                                    std::to_string(GeneratorOptions::min_colors) + " and " +
                                    std::to_string(GeneratorOptions::max_colors));
    }
}

// Black first, then red, green and blue from the multicolour palette.
ColorPalette palette_for(int colors, std::vector<Color>& picture_colors) {
    ColorPalette palette = default_palette();
    const ColorPalette choices = default_multicolor_palette();
    const char* const names[] = {"black", "red", "green", "blue"};
    picture_colors.clear();
    for (int i = 0; i < colors; ++i) {
        const PaletteEntry* entry = choices.find(names[i]);
        if (entry == nullptr) {
            throw std::logic_error("generate_puzzle: the multicolour palette lacks a colour");
        }
        palette.set_color(entry->color, entry->name, entry->symbol);
        picture_colors.push_back(entry->color);
    }
    return palette;
}

struct PictureColors {
    ColorPalette palette;
    std::vector<Color> colors; // of picture colour number 1, 2, ...
};

Puzzle puzzle_of(const Picture& picture, const PictureColors& colors) {
    std::vector<Cell> cells(picture.cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (picture.cells[i] == 0) {
            cells[i].state = CellState::BLANK;
        } else {
            cells[i].state = CellState::FILLED;
            cells[i].color = colors.colors[picture.cells[i] - 1u];
        }
    }
    Puzzle puzzle;
    puzzle.palette = colors.palette;
    puzzle.grid = PuzzleGrid(static_cast<uint32_t>(picture.width), std::move(cells));
    puzzle.resize(picture.width, picture.height);
    return puzzle;
}

bool well_drawn(const Picture& picture) {
    const int fill = fill_percent(picture);
    return fill >= lowest_fill_percent && fill <= highest_fill_percent &&
           isolated_cells(picture) * cells_per_isolated <= filled_cells(picture);
}

// How well a cell with this value would sit among its neighbours: like neighbours count, a
// filled cell left alone or a neighbour left alone count against it.
int fit_score(const Picture& picture, int x, int y, std::uint8_t value, int fill) {
    int score = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || !picture.inside(x + dx, y + dy)) {
                continue;
            }
            if (picture.at(x + dx, y + dy) == value) {
                score += dx == 0 || dy == 0 ? 2 : 1;
            }
        }
    }
    const int sides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    bool filled_neighbour = false;
    for (const auto& side : sides) {
        const int nx = x + side[0];
        const int ny = y + side[1];
        if (!picture.filled(nx, ny)) {
            continue;
        }
        filled_neighbour = true;
        if (value == 0) {
            // Would the neighbour be left on its own?
            bool other = false;
            for (const auto& next : sides) {
                const int ox = nx + next[0];
                const int oy = ny + next[1];
                other = other || ((ox != x || oy != y) && picture.filled(ox, oy));
            }
            if (!other) {
                score -= 6;
            }
        }
    }
    if (value != 0 && !filled_neighbour) {
        score -= 6;
    }
    // Keep the share of filled cells near the middle.
    if (fill > highest_fill_percent - 8) {
        score += value == 0 ? 3 : -3;
    } else if (fill < lowest_fill_percent + 8) {
        score += value == 0 ? -3 : 3;
    }
    return score;
}

// Changes a few of the candidate cells, each to the value that suits its neighbours best,
// at most one per row and column, preferring changes that keep the picture smooth.
void change_cells(Picture& picture, const std::vector<int>& candidates, int colors,
                  RandomSource& random) {
    const int count = static_cast<int>(candidates.size());
    const int changes = std::max(1, std::min(count / 8, (picture.width + picture.height) / 8));
    std::vector<char> used_rows(static_cast<std::size_t>(picture.height), 0);
    std::vector<char> used_columns(static_cast<std::size_t>(picture.width), 0);
    const int fill = fill_percent(picture);
    for (int change = 0; change < changes; ++change) {
        int best_cell = -1;
        std::uint8_t best_value = 0;
        int best_score = -1000;
        for (int sample = 0; sample < 16; ++sample) {
            const int cell = candidates[static_cast<std::size_t>(random.below(count))];
            const int x = cell % picture.width;
            const int y = cell / picture.width;
            if (used_rows[static_cast<std::size_t>(y)] ||
                used_columns[static_cast<std::size_t>(x)]) {
                continue;
            }
            for (int value = 0; value <= colors; ++value) {
                if (value == picture.at(x, y)) {
                    continue;
                }
                const int score = fit_score(picture, x, y, static_cast<std::uint8_t>(value), fill);
                if (score > best_score) {
                    best_score = score;
                    best_cell = cell;
                    best_value = static_cast<std::uint8_t>(value);
                }
            }
        }
        if (best_cell < 0) {
            break;
        }
        const int x = best_cell % picture.width;
        const int y = best_cell / picture.width;
        picture.at(x, y) = best_value;
        used_rows[static_cast<std::size_t>(y)] = 1;
        used_columns[static_cast<std::size_t>(x)] = 1;
    }
}

struct Attempt {
    const GeneratorOptions& options;
    const PictureColors& colors;
    const std::atomic<bool>& cancel;
    const GenerationProgress& progress;
    RandomSource& random;
    double reported = 0;

    void check_cancel() const {
        if (cancel.load(std::memory_order_relaxed)) {
            throw GenerationCancelled();
        }
    }
    void report(double share) {
        if (progress && share > reported) {
            reported = share;
            progress(share);
        }
    }
};

// The cells where two solutions of the puzzle differ; empty when it has only one. Nothing
// when the search did not finish within its budget.
std::optional<std::vector<int>> ambiguous_cells(const SolverProblem& problem, Attempt& attempt) {
    SearchEngine search(problem, 2);
    long spent = 0;
    while (!search.step(search_step_budget)) {
        attempt.check_cancel();
        spent += search_step_budget;
        if (spent > expert_search_budget) {
            return std::nullopt;
        }
    }
    std::vector<int> cells;
    if (search.solution_count() < 2) {
        return search.solution_count() == 1 ? std::optional<std::vector<int>>(cells) : std::nullopt;
    }
    const auto& first = search.solutions()[0];
    const auto& second = search.solutions()[1];
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] != second[i]) {
            cells.push_back(static_cast<int>(i));
        }
    }
    return cells;
}

// The cells that the rules leave undecided on the puzzle of the picture; nothing when the
// rules stopped or met a contradiction.
std::optional<std::vector<int>> undecided_cells(const Picture& picture, Difficulty rules,
                                                Attempt& attempt) {
    const Puzzle puzzle = puzzle_of(picture, attempt.colors);
    const SolverProblem problem(puzzle);
    const LogicOutcome outcome = solve_by_rules(problem, rules, attempt.cancel);
    attempt.check_cancel();
    if (outcome.contradiction || outcome.stopped) {
        return std::nullopt;
    }
    std::vector<int> cells;
    for (std::size_t cell = 0; cell < outcome.cells.size(); ++cell) {
        if (!is_decided(outcome.cells[cell])) {
            cells.push_back(static_cast<int>(cell));
        }
    }
    return cells;
}

// The best value for each of a few sampled candidate cells, the best fitting first.
std::vector<std::pair<int, std::uint8_t>> sample_changes(const Picture& picture,
                                                         const std::vector<int>& candidates,
                                                         int colors, int wanted,
                                                         RandomSource& random) {
    struct Change {
        int cell;
        std::uint8_t value;
        int score;
    };
    std::vector<Change> changes;
    const int fill = fill_percent(picture);
    for (int sample = 0; sample < 2 * wanted; ++sample) {
        const int cell =
            candidates[static_cast<std::size_t>(random.below(static_cast<int>(candidates.size())))];
        if (std::any_of(changes.begin(), changes.end(),
                        [&](const Change& c) { return c.cell == cell; })) {
            continue;
        }
        const int x = cell % picture.width;
        const int y = cell / picture.width;
        Change best{cell, 0, -1000};
        for (int value = 0; value <= colors; ++value) {
            if (value == picture.at(x, y)) {
                continue;
            }
            const int score = fit_score(picture, x, y, static_cast<std::uint8_t>(value), fill);
            if (score > best.score) {
                best = {cell, static_cast<std::uint8_t>(value), score};
            }
        }
        changes.push_back(best);
    }
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.score > b.score; });
    std::vector<std::pair<int, std::uint8_t>> result;
    for (std::size_t i = 0; i < changes.size() && static_cast<int>(i) < wanted; ++i) {
        result.emplace_back(changes[i].cell, changes[i].value);
    }
    return result;
}

// Changes cells of the picture until the rules of the difficulty solve its puzzle, and the
// easier rules do not; false when that does not happen soon enough. While many cells are
// open a few well-placed cells change at once; near the end every change tried is judged by
// what the rules then leave open, and the one that leaves the fewest cells to the difficulty
// while the easier rules still fail is kept.
bool make_unique_by_rules(Picture& picture, Attempt& attempt) {
    const GeneratorOptions& options = attempt.options;
    const Difficulty rules = options.difficulty;
    const int cell_count = options.width * options.height;
    const int iterations = 4 * (options.width + options.height);
    const int crowd = (options.width + options.height) / 2;
    constexpr int tried_changes = 8;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        std::optional<std::vector<int>> open = undecided_cells(picture, rules, attempt);
        if (!open) {
            return false;
        }
        attempt.report(0.9 * (cell_count - static_cast<int>(open->size())) / cell_count);
        if (open->empty()) {
            return true;
        }
        if (static_cast<int>(open->size()) > crowd) {
            change_cells(picture, *open, options.colors, attempt.random);
            continue;
        }
        int best_score = 1 << 30;
        std::pair<int, std::uint8_t> best{-1, 0};
        for (const auto& [cell, value] :
             sample_changes(picture, *open, options.colors, tried_changes, attempt.random)) {
            const std::uint8_t before = picture.cells[static_cast<std::size_t>(cell)];
            picture.cells[static_cast<std::size_t>(cell)] = value;
            const std::optional<std::vector<int>> left = undecided_cells(picture, rules, attempt);
            int score = 1 << 29;
            if (left) {
                score = 4 * static_cast<int>(left->size());
                if (rules != Difficulty::easy && left->empty()) {
                    const Difficulty easier = static_cast<Difficulty>(static_cast<int>(rules) - 1);
                    const std::optional<std::vector<int>> easier_open =
                        undecided_cells(picture, easier, attempt);
                    // Solved, but too easily: worse than leaving a cell open.
                    score = easier_open && !easier_open->empty() ? -1 : 6;
                }
            }
            picture.cells[static_cast<std::size_t>(cell)] = before;
            if (score < best_score) {
                best_score = score;
                best = {cell, value};
            }
            if (score < 0) {
                break;
            }
        }
        if (best.first < 0) {
            return false;
        }
        picture.cells[static_cast<std::size_t>(best.first)] = best.second;
    }
    return false;
}

// The cells where two solutions of the picture's puzzle differ; nothing when the search
// ran out of budget.
std::optional<std::vector<int>> ambiguous_cells(const Picture& picture, Attempt& attempt) {
    const Puzzle puzzle = puzzle_of(picture, attempt.colors);
    const SolverProblem problem(puzzle);
    return ambiguous_cells(problem, attempt);
}

// Changes cells where two solutions differ until the puzzle has only one, which probing
// does not find; near the end the changes tried are judged as in make_unique_by_rules.
bool make_unique_by_search(Picture& picture, Attempt& attempt) {
    const GeneratorOptions& options = attempt.options;
    const int iterations = 4 * (options.width + options.height);
    // Judging a change takes a search and probing: a picture gets this many, then the next
    // picture is tried.
    int judgements = 64;
    const int crowd = (options.width + options.height) / 2;
    constexpr int tried_changes = 8;
    for (int iteration = 0; iteration < iterations; ++iteration) {
        attempt.check_cancel();
        std::optional<std::vector<int>> cells = ambiguous_cells(picture, attempt);
        if (!cells) {
            return false;
        }
        attempt.report(0.9 * iteration / iterations);
        if (cells->empty()) {
            return true;
        }
        if (static_cast<int>(cells->size()) > crowd) {
            change_cells(picture, *cells, options.colors, attempt.random);
            continue;
        }
        int best_score = 1 << 30;
        std::pair<int, std::uint8_t> best{-1, 0};
        for (const auto& [cell, value] :
             sample_changes(picture, *cells, options.colors, tried_changes, attempt.random)) {
            if (--judgements < 0) {
                return false;
            }
            const std::uint8_t before = picture.cells[static_cast<std::size_t>(cell)];
            picture.cells[static_cast<std::size_t>(cell)] = value;
            const std::optional<std::vector<int>> left = ambiguous_cells(picture, attempt);
            int score = 1 << 29;
            if (left) {
                score = 4 * static_cast<int>(left->size());
                if (left->empty()) {
                    const std::optional<std::vector<int>> probed =
                        undecided_cells(picture, Difficulty::hard, attempt);
                    score = probed && !probed->empty() ? -1 : 6;
                }
            }
            picture.cells[static_cast<std::size_t>(cell)] = before;
            if (score < best_score) {
                best_score = score;
                best = {cell, value};
            }
            if (score < 0) {
                break;
            }
        }
        if (best.first < 0) {
            return false;
        }
        picture.cells[static_cast<std::size_t>(best.first)] = best.second;
    }
    return false;
}

bool make_unique(Picture& picture, Attempt& attempt) {
    return attempt.options.difficulty == Difficulty::expert
               ? make_unique_by_search(picture, attempt)
               : make_unique_by_rules(picture, attempt);
}

// Whether the easier rules fail on the puzzle, so that its difficulty is the one asked for.
bool needs_the_difficulty(const Puzzle& puzzle, Attempt& attempt) {
    const Difficulty difficulty = attempt.options.difficulty;
    if (difficulty == Difficulty::easy) {
        return true;
    }
    const SolverProblem problem(puzzle);
    if (difficulty == Difficulty::expert) {
        bool stopped = false;
        const std::optional<Difficulty> by_logic =
            logic_difficulty(problem, attempt.cancel, -1, &stopped);
        attempt.check_cancel();
        return !by_logic && !stopped;
    }
    const Difficulty easier =
        difficulty == Difficulty::medium ? Difficulty::easy : Difficulty::medium;
    const LogicOutcome outcome = solve_by_rules(problem, easier, attempt.cancel);
    attempt.check_cancel();
    return !outcome.solved() && !outcome.stopped;
}

// Harder puzzles start from pictures with more parts, holes and thin strokes.
int detail_for(Difficulty difficulty) {
    return difficulty == Difficulty::expert ? 5 : static_cast<int>(difficulty) + 1;
}

std::string capitalized(std::string text) {
    if (!text.empty()) {
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    }
    return text;
}

std::string size_text(const GeneratorOptions& options) {
    return std::to_string(options.width) + "x" + std::to_string(options.height);
}

} // namespace

std::string generated_title(const GeneratorOptions& options) {
    std::string title = capitalized(difficulty_name(options.difficulty)) + " " + size_text(options);
    if (options.colors > 1) {
        title += " in " + std::to_string(options.colors) + " colours";
    }
    return title + ", seed " + std::to_string(options.seed);
}

Puzzle generate_puzzle(const GeneratorOptions& options, const std::atomic<bool>& cancel,
                       const GenerationProgress& progress, PuzzleGrid* solution) {
    check_options(options);
    PictureColors colors;
    colors.palette = palette_for(options.colors, colors.colors);
    // The seed is mixed with the options, so that the same seed at another size or grade
    // draws another picture.
    RandomSource random(options.seed ^ (static_cast<std::uint64_t>(options.width) << 40) ^
                        (static_cast<std::uint64_t>(options.height) << 48) ^
                        (static_cast<std::uint64_t>(options.colors) << 56) ^
                        (static_cast<std::uint64_t>(options.difficulty) << 60));
    Attempt attempt{options, colors, cancel, progress, random};
    const int attempts =
        options.difficulty == Difficulty::expert ? max_expert_attempts : max_attempts;
    for (int tries = 0; tries < attempts; ++tries) {
        attempt.check_cancel();
        Picture picture = draw_picture(options.width, options.height, options.colors,
                                       detail_for(options.difficulty), random);
        if (!make_unique(picture, attempt)) {
            continue;
        }
        if (!well_drawn(picture)) {
            continue;
        }
        Puzzle puzzle = puzzle_of(picture, colors);
        if (!needs_the_difficulty(puzzle, attempt)) {
            continue;
        }
        if (solution != nullptr) {
            *solution = puzzle.grid;
        }
        puzzle.clear_cells();
        puzzle.remove_unused_colors();
        puzzle.properties["title"] = generated_title(options);
        puzzle.properties["by"] = "Tavlo";
        puzzle.properties["collection"] = "Generated";
        std::string id =
            difficulty_name(options.difficulty) + std::string("-") + size_text(options);
        if (options.colors > 1) {
            id += "-c" + std::to_string(options.colors);
        }
        puzzle.properties["id"] = id + "-" + std::to_string(options.seed);
        attempt.report(1.0);
        return puzzle;
    }
    throw std::runtime_error(std::string("generate_puzzle: no ") +
                             difficulty_name(options.difficulty) + " puzzle of " +
                             size_text(options) + " was found");
}

Puzzle generate_puzzle(const GeneratorOptions& options) {
    const std::atomic<bool> never{false};
    return generate_puzzle(options, never);
}
