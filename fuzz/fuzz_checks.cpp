// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_checks.hpp"

#include "files/error_messages.hpp"
#include "formats/format_errors.hpp"
#include "formats/g_format.hpp"
#include "formats/grid_text.hpp"
#include "formats/mk_format.hpp"
#include "formats/nin_format.hpp"
#include "formats/non_format.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/text_helpers.hpp"
#include "memory_meter.hpp"
#include "paths/paths.hpp"
#include "save/save_manager.hpp"
#include "solver/solver.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <typeinfo>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const format_names[] = {"non", "g", "mk", "nin", "xml"};

// The byte modulo 4 picks one of the four text formats, as it always has (so the kept
// regression inputs keep their meaning); the byte 'x' picks XML.
PuzzleFormat format_from_byte(char byte) {
    if (byte == 'x') {
        return PuzzleFormat::XML;
    }
    return static_cast<PuzzleFormat>(static_cast<unsigned char>(byte) % 4);
}

const char* name_of(PuzzleFormat format) {
    return format_names[static_cast<int>(format)];
}

[[noreturn]] void fail(const std::string& message) {
    throw FuzzFailure(message);
}

void expect(bool condition, const std::string& message) {
    if (!condition) {
        fail(message);
    }
}

[[noreturn]] void unexpected_exception(const std::string& where, const std::exception& error) {
    fail(where + " threw " + typeid(error).name() + ": " + error.what());
}

// Reading any file may hold at most 32 bytes per byte of the file, plus a constant: the
// cells of the largest puzzle (1024 x 1024 cells of 16 bytes) and its line bookkeeping,
// which a few bytes of size lines may ask for.
constexpr std::size_t memory_per_input_byte = 32;
constexpr std::size_t memory_constant = std::size_t{24} << 20;

struct MemoryRecord {
    std::size_t peak = 0;
    std::size_t input_size = 0;
    double share_of_limit = 0; // of 32 x size + constant
    double per_input_byte = 0; // for inputs of 1 KB or more
    std::size_t per_input_byte_size = 0;
};
MemoryRecord worst_memory;

void expect_memory_within(const MemoryPeak& meter, std::size_t input_size,
                          const std::string& where) {
    const std::size_t peak = meter.bytes();
    const std::size_t limit = memory_per_input_byte * input_size + memory_constant;
    const double share = static_cast<double>(peak) / static_cast<double>(limit);
    if (share > worst_memory.share_of_limit) {
        worst_memory.share_of_limit = share;
        worst_memory.peak = peak;
        worst_memory.input_size = input_size;
    }
    const double per_byte = static_cast<double>(peak) / static_cast<double>(input_size);
    if (input_size >= 1024 && per_byte > worst_memory.per_input_byte) {
        worst_memory.per_input_byte = per_byte;
        worst_memory.per_input_byte_size = input_size;
    }
    expect(peak <= limit, where + ": reading " + std::to_string(input_size) + " bytes held " +
                              std::to_string(peak) + " bytes, more than " + std::to_string(limit));
}

// The text without what it quotes from the file (a colour name, a count), which may hold
// anything, quotes included: all from the first double quote to the last, and a character
// in single quotes. A name with a zero byte in it ends the text before its closing quote:
// then all from the quote to the end is the name.
std::string without_quotes(std::string text) {
    const std::size_t first = text.find('"');
    const std::size_t last = text.rfind('"');
    if (first != std::string::npos) {
        text.erase(first, last == first ? std::string::npos : last - first + 1);
    }
    for (std::size_t quote = text.find('\''); quote != std::string::npos && quote + 2 < text.size();
         quote = text.find('\'', quote + 1)) {
        if (text[quote + 2] == '\'') {
            text.erase(quote, 3);
        }
    }
    return text;
}

// The user is told why a file was refused in a sentence that names no part of the code.
void expect_plain_reason(const std::exception& error, const std::string& where) {
    const std::string reason = plain_reason(error);
    const std::string own_words = without_quotes(reason);
    // A quoted name may end the text early (at a zero byte) with its own punctuation.
    const bool sentence =
        !reason.empty() && std::string_view(".?!").find(reason.back()) != std::string_view::npos;
    const bool plain = sentence && own_words.find("::") == std::string::npos &&
                       own_words.find("_M_") == std::string::npos &&
                       reason != "The file holds a value that cannot be read.";
    expect(plain, where + ": the refusal \"" + error.what() + "\" reads \"" + reason + "\"");
}

// Reading may refuse a file only with the errors the readers document.
bool read_or_refuse(std::string_view text, PuzzleFormat format, Puzzle& puzzle) {
    std::istringstream in{std::string(text)};
    const std::string where = std::string("read_puzzle (") + name_of(format) + ")";
    try {
        read_puzzle(in, puzzle, format);
        return true;
    } catch (const InvalidPuzzleFile& error) {
        expect_plain_reason(error, where);
    } catch (const std::out_of_range& error) {
        expect_plain_reason(error, where);
    } catch (const std::exception& error) {
        unexpected_exception(std::string("read_puzzle (") + name_of(format) + ")", error);
    }
    return false;
}

std::string line_name(LineOrientation orientation, std::size_t index) {
    return std::string(orientation == LineOrientation::ROW ? "row " : "column ") +
           std::to_string(index);
}

// What the model promises every puzzle that came out of a reader.
void check_shape(const Puzzle& puzzle, const std::string& where) {
    const int width = puzzle.width();
    const int height = puzzle.height();
    expect(width >= 0 && height >= 0 && width <= 1024 && height <= 1024,
           where + ": size " + std::to_string(width) + " x " + std::to_string(height));
    expect(puzzle.grid.cells().size() == static_cast<std::size_t>(width) * height,
           where + ": cell count does not match the size");
    const bool has_lines = width > 0 && height > 0;
    expect(puzzle.row_clues.size() == (has_lines ? static_cast<std::size_t>(height) : 0u) &&
               puzzle.column_clues.size() == (has_lines ? static_cast<std::size_t>(width) : 0u),
           where + ": " + std::to_string(puzzle.row_clues.size()) + " row and " +
               std::to_string(puzzle.column_clues.size()) + " column clue lists for " +
               std::to_string(width) + " x " + std::to_string(height));
    for (auto orientation : {LineOrientation::ROW, LineOrientation::COLUMN}) {
        const auto& lists =
            orientation == LineOrientation::ROW ? puzzle.row_clues : puzzle.column_clues;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            for (const Clue& clue : lists[i]) {
                expect(clue.length > 0 || (clue.length == 0 && lists[i].size() == 1),
                       where + ": " + line_name(orientation, i) + " has a clue of length " +
                           std::to_string(clue.length));
                expect(clue.length == 0 || puzzle.palette.find_color(clue.color) != nullptr,
                       where + ": " + line_name(orientation, i) +
                           " has a clue colour that is not in the palette");
            }
        }
    }
}

std::vector<std::pair<int, Color>> runs_of(const ClueList& clues, bool with_colors) {
    std::vector<std::pair<int, Color>> runs;
    for (const Clue& clue : clues) {
        if (clue.length != 0) {
            runs.emplace_back(clue.length, with_colors ? clue.color : Color{0, 0, 0});
        }
    }
    return runs;
}

void expect_same_clues(const Puzzle& expected, const Puzzle& actual, bool with_colors,
                       const std::string& where) {
    expect(expected.width() == actual.width() && expected.height() == actual.height(),
           where + ": size " + std::to_string(expected.width()) + " x " +
               std::to_string(expected.height()) + " read back as " +
               std::to_string(actual.width()) + " x " + std::to_string(actual.height()));
    for (auto orientation : {LineOrientation::ROW, LineOrientation::COLUMN}) {
        const bool rows = orientation == LineOrientation::ROW;
        const auto& before = rows ? expected.row_clues : expected.column_clues;
        const auto& after = rows ? actual.row_clues : actual.column_clues;
        expect(before.size() == after.size(), where + ": number of clue lists changed");
        for (std::size_t i = 0; i < before.size(); ++i) {
            expect(runs_of(before[i], with_colors) == runs_of(after[i], with_colors),
                   where + ": clues of " + line_name(orientation, i) + " changed");
        }
    }
}

// The properties a format writes and reads back.
std::vector<std::string> kept_properties(PuzzleFormat format) {
    switch (format) {
    case PuzzleFormat::NON:
        return {"title", "by", "collection", "id", "copyright", "catalogue"};
    case PuzzleFormat::G:
        return {"title", "catalogue"};
    case PuzzleFormat::XML:
        return {"title", "by", "collection", "id", "copyright"};
    default:
        return {};
    }
}

// -- read_puzzle -------------------------------------------------------------------------

void check_read(std::string_view input, PuzzleFormat format) {
    Puzzle puzzle{default_palette()};
    const Puzzle before = puzzle;
    const MemoryPeak meter;
    const bool read = read_or_refuse(input, format, puzzle);
    expect_memory_within(meter, input.size(), std::string("read_puzzle (") + name_of(format) + ")");
    if (!read) {
        expect(puzzle.grid == before.grid && puzzle.row_clues == before.row_clues &&
                   puzzle.properties == before.properties,
               "a refused file changed the target puzzle");
        return;
    }
    check_shape(puzzle, std::string("read_puzzle (") + name_of(format) + ")");
}

template <PuzzleFormat format> void check_read_format(std::string_view input) {
    check_read(input, format);
}

// -- read_summary ------------------------------------------------------------------------

// Summaries never throw, and for a file that reads they give the puzzle's size, which the
// browser shows before the puzzle is opened.
void check_summary(std::string_view input, PuzzleFormat format) {
    const std::string where = std::string("read_summary (") + name_of(format) + ")";
    PuzzleSummary summary;
    {
        const MemoryPeak meter;
        std::istringstream in{std::string(input)};
        try {
            read_summary(in, summary, format);
        } catch (const std::exception& error) {
            unexpected_exception(where, error);
        }
        expect_memory_within(meter, input.size(), where);
    }
    Puzzle puzzle;
    if (read_or_refuse(input, format, puzzle) && puzzle.width() > 0 && puzzle.height() > 0) {
        expect(summary.width == puzzle.width() && summary.height == puzzle.height(),
               where + ": summary size " + std::to_string(summary.width) + " x " +
                   std::to_string(summary.height) + " for a puzzle of " +
                   std::to_string(puzzle.width()) + " x " + std::to_string(puzzle.height()));
    }
}

template <PuzzleFormat format> void check_summary_format(std::string_view input) {
    check_summary(input, format);
}

// -- write then read ---------------------------------------------------------------------

// The first byte picks the format the text is read in, the second the format it is written
// and read back in. What the written format keeps must come back equal.
void check_round_trip(std::string_view input) {
    if (input.size() < 2) {
        return;
    }
    const PuzzleFormat source = format_from_byte(input[0]);
    const PuzzleFormat target = format_from_byte(input[1]);
    const std::string where =
        std::string("round trip ") + name_of(source) + " -> " + name_of(target);
    Puzzle puzzle;
    if (!read_or_refuse(input.substr(2), source, puzzle)) {
        return;
    }
    std::ostringstream out;
    try {
        write_puzzle(out, puzzle, target);
    } catch (const UnsupportedFeature&) {
        // .mk has no colours at all; .nin holds one colour.
        expect(target == PuzzleFormat::MK || target == PuzzleFormat::NIN,
               where + ": refused to write");
        return;
    } catch (const std::out_of_range& error) {
        // The .g format writes the background's colour, so it needs that entry.
        if (target != PuzzleFormat::G || puzzle.palette.contains(background_name)) {
            unexpected_exception(where + ": write_puzzle", error);
        }
        return;
    } catch (const std::exception& error) {
        unexpected_exception(where + ": write_puzzle", error);
    }
    const std::string written = out.str();
    Puzzle again;
    std::istringstream in(written);
    try {
        read_puzzle(in, again, target);
    } catch (const std::exception& error) {
        unexpected_exception(where + ": reading back\n" + written + "\n", error);
    }
    const bool keeps_colors =
        target == PuzzleFormat::NON || target == PuzzleFormat::G || target == PuzzleFormat::XML;
    const bool has_lines = puzzle.width() > 0 && puzzle.height() > 0;
    if (has_lines) {
        expect_same_clues(puzzle, again, keeps_colors, where + "\n" + written + "\n");
    }
    if (source == target) {
        for (const std::string& key : kept_properties(target)) {
            expect(puzzle.property(key) == again.property(key),
                   where + ": property " + key + " changed\n" + written);
        }
    }
}

// -- grid blocks -------------------------------------------------------------------------

// Grids without cells are alike whatever width they keep.
bool same_cells(const PuzzleGrid& a, const PuzzleGrid& b) {
    if (a.cells().empty() && b.cells().empty()) {
        return true;
    }
    return a.width() == b.width() && a.cells().size() == b.cells().size() &&
           std::equal(a.cells().begin(), a.cells().end(), b.cells().begin(), same_appearance);
}

void check_grid_shape(const PuzzleGrid& grid, const std::string& where) {
    expect(grid.width() <= 1024 && grid.height() <= 1024, where + ": grid too large");
    expect(grid.width() == 0 ? grid.cells().empty() : grid.cells().size() % grid.width() == 0,
           where + ": cells do not fill whole rows");
}

// A grid block that reads writes and reads back showing the same cells.
void check_grid_block(std::string_view input) {
    PuzzleGrid grid;
    {
        const MemoryPeak meter;
        std::istringstream in{std::string(input)};
        try {
            read_grid_block(in, grid);
        } catch (const InvalidPuzzleFile&) {
            expect_memory_within(meter, input.size(), "read_grid_block");
            return;
        } catch (const std::exception& error) {
            unexpected_exception("read_grid_block", error);
        }
        expect_memory_within(meter, input.size(), "read_grid_block");
    }
    check_grid_shape(grid, "read_grid_block");
    std::ostringstream out;
    try {
        write_grid_block(out, grid);
    } catch (const std::exception& error) {
        unexpected_exception("write_grid_block", error);
    }
    PuzzleGrid again;
    std::istringstream back(out.str());
    try {
        read_grid_block(back, again);
    } catch (const std::exception& error) {
        unexpected_exception("read_grid_block of its own block\n" + out.str(), error);
    }
    expect(same_cells(grid, again), "grid block read back different\n" + out.str());
}

// -- progress files ----------------------------------------------------------------------

// A folder of its own for this process, removed at exit.
class ScratchFolder {
public:
    ScratchFolder() {
        path_ = fs::temp_directory_path() / ("tavlo_fuzz_" + std::to_string(getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The key "file" of the first line that has it, as the save manager matches progress files.
std::string file_value(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (read_line(in, line)) {
        auto [key, value] = parse_property_line(line);
        if (key == "file") {
            return value;
        }
    }
    return "";
}

bool same_record(const PuzzleProgress& a, const PuzzleProgress& b) {
    // Times are written in tenths of a second.
    return a.file == b.file && a.completed == b.completed &&
           a.best_time / 100 == b.best_time / 100 && a.time / 100 == b.time / 100 &&
           same_cells(a.progress, b.progress) &&
           (!a.completed || same_cells(a.solution, b.solution));
}

// The input is a progress file on disk. Loading it either fails with the grid reader's error
// or gives a well-formed record, and saving that record and loading it again gives it back.
void check_progress(std::string_view input) {
    static ScratchFolder scratch;
    Paths paths;
    paths.user_dir = scratch.path().string();
    paths.data_dir = (scratch.path() / "data").string();
    const SaveManager saves(&paths);
    const fs::path folder = scratch.path() / "saves" / "default";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string text(input);
    {
        std::ofstream out(folder / "fuzz.psv", std::ios::binary);
        out << text;
    }
    const std::string file = file_value(text);

    PuzzleProgress record;
    {
        const MemoryPeak meter;
        try {
            saves.load_progress(record, file, "Default", "fuzz");
        } catch (const std::exception& error) {
            unexpected_exception("load_progress", error);
        }
        expect_memory_within(meter, input.size(), "load_progress");
    }
    check_grid_shape(record.progress, "load_progress progress");
    check_grid_shape(record.solution, "load_progress solution");

    try {
        saves.save_progress(record, file, "Default", "fuzz");
    } catch (const std::exception& error) {
        unexpected_exception("save_progress", error);
    }
    PuzzleProgress again;
    try {
        // The record is found again by its own file line (a later "file" line overrides).
        saves.load_progress(again, record.file, "Default", "fuzz");
    } catch (const std::exception& error) {
        unexpected_exception("load_progress of a saved record", error);
    }
    expect(same_record(record, again), "a saved record read back different");
}

// -- solver ------------------------------------------------------------------------------

constexpr int solver_step_limit = 300;
constexpr long brute_force_limit = 4096;

// The runs of filled cells of one line, each with its colour; runs of different colours may
// touch.
std::vector<std::pair<int, Color>> line_runs(const PuzzleGrid& grid, int count, int stride,
                                             int first) {
    std::vector<std::pair<int, Color>> runs;
    bool in_run = false;
    for (int i = 0; i < count; ++i) {
        const Cell& cell = grid.cells()[static_cast<std::size_t>(first + i * stride)];
        if (!cell.is_filled()) {
            in_run = false;
            continue;
        }
        if (in_run && runs.back().second == cell.color) {
            ++runs.back().first;
        } else {
            runs.emplace_back(1, cell.color);
        }
        in_run = true;
    }
    return runs;
}

bool grid_solves(const Puzzle& puzzle, const PuzzleGrid& grid) {
    const int width = puzzle.width();
    const int height = puzzle.height();
    for (int y = 0; y < height; ++y) {
        if (line_runs(grid, width, 1, y * width) != runs_of(puzzle.row_clues[y], true)) {
            return false;
        }
    }
    for (int x = 0; x < width; ++x) {
        if (line_runs(grid, height, width, x) != runs_of(puzzle.column_clues[x], true)) {
            return false;
        }
    }
    return true;
}

// Every picture that matches the clues, by trying every colouring, when there are few.
long count_solutions(const Puzzle& puzzle) {
    std::set<Color> colors;
    for (const auto* lists : {&puzzle.row_clues, &puzzle.column_clues}) {
        for (const ClueList& clues : *lists) {
            for (const Clue& clue : clues) {
                if (clue.length != 0) {
                    colors.insert(clue.color);
                }
            }
        }
    }
    const std::vector<Color> choices(colors.begin(), colors.end());
    const long base = static_cast<long>(choices.size()) + 1;
    const std::size_t cells = puzzle.grid.cells().size();
    long total = 1;
    for (std::size_t i = 0; i < cells; ++i) {
        total *= base;
        if (total > brute_force_limit) {
            return -1;
        }
    }
    PuzzleGrid grid = puzzle.grid;
    long solutions = 0;
    for (long code = 0; code < total; ++code) {
        long rest = code;
        for (Cell& cell : grid.edit_cells()) {
            const long choice = rest % base;
            rest /= base;
            cell = choice == 0 ? Cell{CellState::BLANK, Color{0, 0, 0}}
                               : Cell{CellState::FILLED, choices[choice - 1]};
        }
        solutions += grid_solves(puzzle, grid) ? 1 : 0;
    }
    return solutions;
}

// The first byte picks the format. Small puzzles only; the solver gets a few hundred steps.
// Every solution it reports must match the clues, and when it finishes it has found them all.
void check_solver(std::string_view input) {
    if (input.empty()) {
        return;
    }
    Puzzle puzzle;
    if (!read_or_refuse(input.substr(1), format_from_byte(input[0]), puzzle)) {
        return;
    }
    if (puzzle.width() == 0 || puzzle.height() == 0 || puzzle.width() > 12 ||
        puzzle.height() > 12 ||
        puzzle.row_clues.size() != static_cast<std::size_t>(puzzle.height()) ||
        puzzle.column_clues.size() != static_cast<std::size_t>(puzzle.width())) {
        return; // too large, or refused by the read targets' shape check
    }
    puzzle.clear_cells();
    const Puzzle clean = puzzle;
    Solver solver(puzzle);
    int steps = 0;
    try {
        while (steps < solver_step_limit && !solver.step()) {
            ++steps;
        }
    } catch (const std::exception& error) {
        unexpected_exception("Solver::step", error);
    }
    for (const GridSnapshot& snapshot : solver.solutions()) {
        Puzzle shown = clean;
        shown.restore(snapshot);
        expect(grid_solves(clean, shown.grid), "the solver reported a picture that does not match");
    }
    if (!solver.finished()) {
        return;
    }
    expect(solver.no_solution() == (solver.solution_count() == 0),
           "no_solution disagrees with the solutions found");
    if (solver.solution_count() > 0) {
        expect(grid_solves(clean, puzzle.grid), "the finished grid does not show a solution");
    }
    const long expected = count_solutions(clean);
    if (expected >= 0) {
        expect(static_cast<long>(solver.solution_count()) == expected,
               "the solver found " + std::to_string(solver.solution_count()) +
                   " solutions, there are " + std::to_string(expected));
    }
}

} // namespace

const std::vector<FuzzTarget>& fuzz_targets() {
    static const std::vector<FuzzTarget> targets = {
        {"read_non", check_read_format<PuzzleFormat::NON>},
        {"read_g", check_read_format<PuzzleFormat::G>},
        {"read_mk", check_read_format<PuzzleFormat::MK>},
        {"read_nin", check_read_format<PuzzleFormat::NIN>},
        {"read_xml", check_read_format<PuzzleFormat::XML>},
        {"summary_non", check_summary_format<PuzzleFormat::NON>},
        {"summary_g", check_summary_format<PuzzleFormat::G>},
        {"summary_mk", check_summary_format<PuzzleFormat::MK>},
        {"summary_nin", check_summary_format<PuzzleFormat::NIN>},
        {"summary_xml", check_summary_format<PuzzleFormat::XML>},
        {"round_trip", check_round_trip},
        {"grid_block", check_grid_block},
        {"progress", check_progress},
        {"solver", check_solver},
        {"controller", check_controller},
        {"generate", check_generate},
    };
    return targets;
}

std::string memory_report() {
    const MemoryRecord& worst = worst_memory;
    char text[256];
    std::snprintf(text, sizeof text,
                  "nearest the memory limit: %zu bytes for an input of %zu bytes (%.1f%% of "
                  "the limit); of inputs of 1 KB or more, at most %.2f bytes per input byte "
                  "(an input of %zu bytes)",
                  worst.peak, worst.input_size, 100 * worst.share_of_limit, worst.per_input_byte,
                  worst.per_input_byte_size);
    return text;
}

FuzzCheck fuzz_check(std::string_view name) {
    for (const FuzzTarget& target : fuzz_targets()) {
        if (name == target.name) {
            return target.check;
        }
    }
    return nullptr;
}
