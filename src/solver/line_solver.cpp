#include "solver/line_solver.hpp"

#include "model/clue_states.hpp"
#include "model/clues.hpp"

#include <algorithm>
#include <cstdint>

namespace {

void set_range(LineResult& result, int from, int to, const Cell& value) {
    for (int i = std::max(from, 0); i < std::min(to, static_cast<int>(result.size())); ++i) {
        result[i] = value;
    }
}

const Cell blank_result{CellState::BLANK, colors::black};
const Cell unknown_result{CellState::UNKNOWN, colors::black};

// Writes the per-block deduction from, for each block, its smallest and largest start over
// all valid placements.
void deduce_from_bounds(const std::vector<Block>& blocks, const std::vector<int>& min_start,
                        const std::vector<int>& max_start, LineResult& result) {
    const int length = static_cast<int>(result.size());
    int pos = 0;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const int smallest_end = min_start[k] + blocks[k].length;
        set_range(result, pos, min_start[k], blank_result);
        if (max_start[k] < smallest_end) {
            set_range(result, max_start[k], smallest_end, Cell{CellState::FILLED, blocks[k].color});
        }
        pos = max_start[k] + blocks[k].length;
    }
    set_range(result, pos, length, blank_result);
}

} // namespace

bool LineSolver::solve_simple(LineResult& result) const {
    std::vector<Placement> placements{Placement(line_), Placement(line_)};
    if (!placements[0].make_leftmost() || !placements[1].make_rightmost()) {
        return false;
    }
    deduce(placements, result);
    return true;
}

void LineSolver::deduce(const std::vector<Placement>& placements, LineResult& result) const {
    const std::vector<Block>& blocks = placements.front().blocks();
    std::vector<int> min_start(blocks.size());
    std::vector<int> max_start(blocks.size());
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        min_start[k] = blocks[k].start;
        max_start[k] = blocks[k].start;
        for (const Placement& placement : placements) {
            min_start[k] = std::min(min_start[k], placement.blocks()[k].start);
            max_start[k] = std::max(max_start[k], placement.blocks()[k].start);
        }
    }
    result.assign(static_cast<std::size_t>(line_.length()), unknown_result);
    deduce_from_bounds(blocks, min_start, max_start, result);
}

// Instead of listing every placement (exponential in the number of clues), two dynamic
// programmes find, for each block and start, whether the blocks before it fit the cells to its
// left and the blocks after it fit the cells to its right. A start is used by some valid
// placement exactly when both hold, which gives the same smallest and largest starts as the
// full enumeration in time proportional to length x clues (in fact clues x free cells, since
// block k can only start between the packed-left and the packed-right positions).
bool LineSolver::solve_complete(LineResult& result) const {
    const int length = line_.length();
    const ClueList& clues = line_.clues();

    // Scratch space kept between calls: the search solver runs this on every line many times.
    thread_local std::vector<Cell> cells;
    thread_local std::vector<Block> blocks;
    thread_local std::vector<int> filled_before;
    thread_local std::vector<int> last_filled_before;
    thread_local std::vector<int> next_filled_from;
    thread_local std::vector<Color> block_colors;
    thread_local std::vector<int> color_of_block;
    thread_local std::vector<int> bad_before; // per distinct colour, length + 1 entries each
    thread_local std::vector<int> lowest_start;
    thread_local std::vector<uint8_t> prefix_ok;
    thread_local std::vector<uint8_t> suffix_ok;
    thread_local std::vector<int> running;

    cells.resize(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        cells[i] = line_.cell(i);
    }
    blocks.clear();
    if (!is_empty_line_clues(clues)) {
        for (const Clue& clue : clues) {
            if (clue.length < 0) {
                return false;
            }
            blocks.push_back(Block{0, clue.length, clue.color});
        }
    }
    const int count = static_cast<int>(blocks.size());

    filled_before.assign(static_cast<std::size_t>(length) + 1, 0);
    for (int i = 0; i < length; ++i) {
        filled_before[i + 1] = filled_before[i] + (cells[i].is_filled() ? 1 : 0);
    }
    auto no_filled = [&](int from, int to) {
        return from >= to || filled_before[to] == filled_before[from];
    };

    result.assign(static_cast<std::size_t>(length), unknown_result);
    if (count == 0) {
        if (!no_filled(0, length)) {
            return false;
        }
        set_range(result, 0, length, blank_result);
        return true;
    }

    auto gap_after = [&](int k) { return blocks[k].color == blocks[k + 1].color ? 1 : 0; };
    // Block k starts no earlier than with every block packed left and no later than with every
    // block packed right; the two differ by the same free space for every block.
    lowest_start.resize(static_cast<std::size_t>(count));
    int packed = 0;
    for (int k = 0; k < count; ++k) {
        lowest_start[k] = packed;
        packed += blocks[k].length + (k + 1 < count ? gap_after(k) : 0);
    }
    const int free_cells = length - packed;
    if (free_cells < 0) {
        return false;
    }
    const int span = free_cells + 1;

    // last_filled_before[i]: the last filled cell left of i, or -1.
    // next_filled_from[i]: the first filled cell at or right of i, or length.
    last_filled_before.assign(static_cast<std::size_t>(length) + 1, -1);
    for (int i = 1; i <= length; ++i) {
        last_filled_before[i] = cells[i - 1].is_filled() ? i - 1 : last_filled_before[i - 1];
    }
    next_filled_from.assign(static_cast<std::size_t>(length) + 1, length);
    for (int i = length - 1; i >= 0; --i) {
        next_filled_from[i] = cells[i].is_filled() ? i : next_filled_from[i + 1];
    }

    // Cells a block of each colour may not cover (blank, or filled in another colour).
    block_colors.clear();
    color_of_block.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        auto known = std::find(block_colors.begin(), block_colors.end(), blocks[k].color);
        color_of_block[k] = static_cast<int>(known - block_colors.begin());
        if (known == block_colors.end()) {
            block_colors.push_back(blocks[k].color);
        }
    }
    const std::size_t stride = static_cast<std::size_t>(length) + 1;
    bad_before.assign(block_colors.size() * stride, 0);
    for (std::size_t c = 0; c < block_colors.size(); ++c) {
        int* bad = &bad_before[c * stride];
        for (int i = 0; i < length; ++i) {
            const Cell& cell = cells[i];
            const bool covers_badly =
                cell.is_blank() || (cell.is_filled() && cell.color != block_colors[c]);
            bad[i + 1] = bad[i] + (covers_badly ? 1 : 0);
        }
    }
    auto fits = [&](int k, int s) {
        const int* bad = &bad_before[static_cast<std::size_t>(color_of_block[k]) * stride];
        return bad[s + blocks[k].length] == bad[s];
    };

    // prefix_ok[k * span + o]: block k fits at lowest_start[k] + o, with blocks 0..k-1 fitting
    // left of it and no filled cell left uncovered there.
    prefix_ok.assign(static_cast<std::size_t>(count) * span, 0);
    suffix_ok.assign(static_cast<std::size_t>(count) * span, 0);
    running.resize(static_cast<std::size_t>(span) + 1);
    running[0] = 0;
    for (int o = 0; o < span; ++o) {
        prefix_ok[o] = fits(0, o) && no_filled(0, o);
    }
    for (int k = 1; k < count; ++k) {
        const uint8_t* previous = &prefix_ok[static_cast<std::size_t>(k - 1) * span];
        for (int o = 0; o < span; ++o) {
            running[o + 1] = running[o] + previous[o];
        }
        const int previous_length = blocks[k - 1].length;
        const int previous_lowest = lowest_start[k - 1];
        for (int o = 0; o < span; ++o) {
            const int s = lowest_start[k] + o;
            if (!fits(k, s)) {
                continue;
            }
            const int highest =
                std::min(s - gap_after(k - 1) - previous_length - previous_lowest, span - 1);
            const int lowest =
                std::max(0, last_filled_before[s] + 1 - previous_length - previous_lowest);
            prefix_ok[static_cast<std::size_t>(k) * span + o] =
                highest >= lowest && running[highest + 1] > running[lowest];
        }
    }

    // suffix_ok[k * span + o]: the same for blocks k+1.. right of block k.
    {
        const int k = count - 1;
        for (int o = 0; o < span; ++o) {
            const int s = lowest_start[k] + o;
            suffix_ok[static_cast<std::size_t>(k) * span + o] =
                fits(k, s) && no_filled(s + blocks[k].length, length);
        }
    }
    for (int k = count - 2; k >= 0; --k) {
        const uint8_t* following = &suffix_ok[static_cast<std::size_t>(k + 1) * span];
        for (int o = 0; o < span; ++o) {
            running[o + 1] = running[o] + following[o];
        }
        const int following_lowest = lowest_start[k + 1];
        for (int o = 0; o < span; ++o) {
            const int s = lowest_start[k] + o;
            if (!fits(k, s)) {
                continue;
            }
            const int end = s + blocks[k].length;
            const int lowest = std::max(0, end + gap_after(k) - following_lowest);
            const int highest = std::min(next_filled_from[end] - following_lowest, span - 1);
            suffix_ok[static_cast<std::size_t>(k) * span + o] =
                lowest <= highest && running[highest + 1] > running[lowest];
        }
    }

    std::vector<int> min_start(static_cast<std::size_t>(count), -1);
    std::vector<int> max_start(static_cast<std::size_t>(count), -1);
    for (int k = 0; k < count; ++k) {
        for (int o = 0; o < span; ++o) {
            const std::size_t at = static_cast<std::size_t>(k) * span + o;
            if (prefix_ok[at] && suffix_ok[at]) {
                if (min_start[k] < 0) {
                    min_start[k] = lowest_start[k] + o;
                }
                max_start[k] = lowest_start[k] + o;
            }
        }
        if (min_start[k] < 0) {
            return false;
        }
    }
    deduce_from_bounds(blocks, min_start, max_start, result);
    return true;
}

bool LineSolver::update_clue_states(ClueList& clues) const {
    return ::update_clue_states(line_, clues);
}
