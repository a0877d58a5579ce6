#include "solver/line_solver.hpp"

#include <algorithm>
#include <cstdint>

#include "model/clue_states.hpp"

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
// full enumeration in time proportional to length x clues.
bool LineSolver::solve_complete(LineResult& result) const {
    const int length = line_.length();
    std::vector<Cell> cells(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        cells[i] = line_.cell(i);
    }
    const std::vector<Block> blocks = Placement(line_).blocks();
    const int count = static_cast<int>(blocks.size());
    const int starts = length + 1;

    // filled_before[i]: filled cells in [0, i).
    std::vector<int> filled_before(static_cast<std::size_t>(length) + 1, 0);
    for (int i = 0; i < length; ++i) {
        filled_before[i + 1] = filled_before[i] + (cells[i].is_filled() ? 1 : 0);
    }
    auto no_filled = [&](int from, int to) {
        return from >= to || filled_before[to] - filled_before[from] == 0;
    };

    result.assign(static_cast<std::size_t>(length), unknown_result);
    if (count == 0) {
        if (!no_filled(0, length)) {
            return false;
        }
        set_range(result, 0, length, blank_result);
        return true;
    }

    // last_filled_before[i]: the last filled cell left of i, or -1.
    // next_filled_from[i]: the first filled cell at or right of i, or length.
    std::vector<int> last_filled_before(static_cast<std::size_t>(length) + 1, -1);
    for (int i = 1; i <= length; ++i) {
        last_filled_before[i] = cells[i - 1].is_filled() ? i - 1 : last_filled_before[i - 1];
    }
    std::vector<int> next_filled_from(static_cast<std::size_t>(length) + 1, length);
    for (int i = length - 1; i >= 0; --i) {
        next_filled_from[i] = cells[i].is_filled() ? i : next_filled_from[i + 1];
    }

    // fits[k * starts + s]: block k at start s covers no blank cell and no cell of another colour.
    std::vector<uint8_t> fits(static_cast<std::size_t>(count) * starts, 0);
    std::vector<int> bad_before(static_cast<std::size_t>(length) + 1, 0);
    for (int k = 0; k < count; ++k) {
        const Block& block = blocks[k];
        if (block.length < 0) {
            continue;
        }
        for (int i = 0; i < length; ++i) {
            const Cell& cell = cells[i];
            const bool bad = cell.is_blank() || (cell.is_filled() && cell.color != block.color);
            bad_before[i + 1] = bad_before[i] + (bad ? 1 : 0);
        }
        for (int s = 0; s + block.length <= length; ++s) {
            fits[k * starts + s] = bad_before[s + block.length] == bad_before[s];
        }
    }
    auto gap_after = [&](int k) { return blocks[k].color == blocks[k + 1].color ? 1 : 0; };

    // prefix_ok[k * starts + s]: blocks 0..k-1 fit left of block k at s, nothing uncovered filled.
    std::vector<uint8_t> prefix_ok(static_cast<std::size_t>(count) * starts, 0);
    std::vector<int> running(static_cast<std::size_t>(starts) + 1, 0);
    for (int s = 0; s < starts; ++s) {
        prefix_ok[s] = fits[s] && no_filled(0, s);
    }
    for (int k = 1; k < count; ++k) {
        const uint8_t* previous = &prefix_ok[(k - 1) * starts];
        for (int s = 0; s < starts; ++s) {
            running[s + 1] = running[s] + previous[s];
        }
        const int previous_length = blocks[k - 1].length;
        for (int s = 0; s < starts; ++s) {
            if (!fits[k * starts + s]) {
                continue;
            }
            const int highest = s - gap_after(k - 1) - previous_length;
            const int lowest = std::max(0, last_filled_before[s] + 1 - previous_length);
            prefix_ok[k * starts + s] = highest >= lowest && running[highest + 1] > running[lowest];
        }
    }

    // suffix_ok[k * starts + s]: blocks k+1.. fit right of block k at s, nothing uncovered filled.
    std::vector<uint8_t> suffix_ok(static_cast<std::size_t>(count) * starts, 0);
    {
        const int k = count - 1;
        for (int s = 0; s < starts; ++s) {
            suffix_ok[k * starts + s] = fits[k * starts + s] && no_filled(s + blocks[k].length, length);
        }
    }
    for (int k = count - 2; k >= 0; --k) {
        const uint8_t* following = &suffix_ok[(k + 1) * starts];
        for (int s = 0; s < starts; ++s) {
            running[s + 1] = running[s] + following[s];
        }
        for (int s = 0; s < starts; ++s) {
            if (!fits[k * starts + s]) {
                continue;
            }
            const int end = s + blocks[k].length;
            const int lowest = end + gap_after(k);
            const int highest = std::min(next_filled_from[end], length);
            suffix_ok[k * starts + s] = lowest <= highest && highest < starts &&
                                        running[highest + 1] > running[lowest];
        }
    }

    std::vector<int> min_start(static_cast<std::size_t>(count), -1);
    std::vector<int> max_start(static_cast<std::size_t>(count), -1);
    for (int k = 0; k < count; ++k) {
        for (int s = 0; s < starts; ++s) {
            if (prefix_ok[k * starts + s] && suffix_ok[k * starts + s]) {
                if (min_start[k] < 0) {
                    min_start[k] = s;
                }
                max_start[k] = s;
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
