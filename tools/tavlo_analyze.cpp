// tavlo-analyze: reads puzzle files, runs the solver on each and prints what it found, one
// line per file, for puzzle authors and for scripts.
#include "formats/puzzle_format.hpp"
#include "formats/solution_picture.hpp"
#include "solver/solver.hpp"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int usage_error = 2;

const char* const help_text =
    R"(Usage: tavlo-analyze [options] FILE...

Reads each puzzle file (.non, .g, .mk or .nin, chosen by the extension; any other
extension is read as .non), searches for every solution from the clues alone and
prints one line per file on standard output:

  FILE: WxH colours=C solutions=N unique=yes|no line_solvable=yes|no depth=D guesses=G time_ms=T

  colours        palette entries in use, the background not counted
  solutions      distinct solutions found
  unique         exactly one solution
  line_solvable  solved by line deduction alone, without guessing
  depth          the largest number of pending guess alternatives during the search
  guesses        number of guesses made
  time_ms        time spent searching, in milliseconds

Options:
  --max-solutions N  stop a file's search once N solutions are found; the line then
                     shows solutions>=N and unique=no
  --timeout SECONDS  stop a file's search after that long; the line then ends with
                     " timeout" and shows what was found so far
  --print            after the line, print the first solution, one row per line:
                     '#' for black cells, the palette symbol for other colours and
                     '.' for empty cells
  --convert OUT      write the first file's puzzle to OUT, in the format of OUT's
                     extension (.mk and .nin cannot hold multicolour puzzles); with
                     .pbm or .png, write its first solution as a picture, one pixel
                     per cell (.pbm only for single-colour puzzles)
  --help             show this text

A file that cannot be read, or a failed conversion, prints "FILE: error: MESSAGE" on
standard error. The exit status is 1 if any file failed, 2 for bad options, else 0.
)";

struct Options {
    std::optional<std::size_t> max_solutions;
    std::optional<double> timeout_seconds;
    bool print = false;
    std::optional<std::string> convert_to;
    std::vector<std::string> files;
};

struct UsageError {
    std::string message;
};

double parse_seconds(const std::string& text) {
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        if (used == text.size() && value >= 0) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw UsageError{"--timeout needs a number of seconds, not \"" + text + "\""};
}

std::size_t parse_count(const std::string& text) {
    try {
        std::size_t used = 0;
        unsigned long long value = std::stoull(text, &used);
        if (used == text.size() && value > 0 && text[0] != '-') {
            return static_cast<std::size_t>(value);
        }
    } catch (const std::exception&) {
    }
    throw UsageError{"--max-solutions needs a positive whole number, not \"" + text + "\""};
}

// Returns nothing when --help was asked for.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    bool only_files = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (only_files || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            only_files = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        if (auto equals = arg.find('='); equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        auto take_value = [&]() {
            if (value) {
                return *value;
            }
            if (i + 1 >= argc) {
                throw UsageError{name + " needs a value"};
            }
            return std::string(argv[++i]);
        };
        if (name == "--help") {
            return std::nullopt;
        } else if (name == "--print" && !value) {
            options.print = true;
        } else if (name == "--max-solutions") {
            options.max_solutions = parse_count(take_value());
        } else if (name == "--timeout") {
            options.timeout_seconds = parse_seconds(take_value());
        } else if (name == "--convert") {
            options.convert_to = take_value();
        } else {
            throw UsageError{"unknown option " + arg};
        }
    }
    if (options.files.empty()) {
        throw UsageError{"no puzzle file given"};
    }
    return options;
}

Puzzle read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("could not open file");
    }
    Puzzle puzzle;
    read_puzzle(in, puzzle, format_of(path));
    if (puzzle.width() == 0 || puzzle.height() == 0) {
        throw InvalidPuzzleFile("the puzzle has no rows or no columns");
    }
    return puzzle;
}

void convert(const Puzzle& puzzle, const std::string& out_path) {
    std::ostringstream text;
    write_puzzle(text, puzzle, format_of(out_path));
    std::ofstream out(out_path, std::ios::binary);
    out << text.str();
    out.flush();
    if (!out) {
        throw std::runtime_error("could not write file");
    }
}

void write_file(const std::string& out_path, const std::string& contents) {
    std::ofstream out(out_path, std::ios::binary);
    out << contents;
    out.flush();
    if (!out) {
        throw std::runtime_error("could not write file");
    }
}

// The solution as a picture, once the search has found one.
void convert_to_picture(Puzzle puzzle, const std::optional<GridSnapshot>& solution,
                        const std::string& out_path, PictureFormat format) {
    if (!solution) {
        throw std::runtime_error("the puzzle has no solution to draw");
    }
    puzzle.restore(*solution);
    std::ostringstream picture;
    write_solution_picture(picture, puzzle.grid, format);
    write_file(out_path, picture.str());
}

std::size_t colours_in_use(Puzzle puzzle) {
    puzzle.remove_unused_colors();
    std::size_t count = 0;
    for (const PaletteEntry& entry : puzzle.palette) {
        if (entry.name != background_name) {
            ++count;
        }
    }
    return count;
}

char solution_symbol(const Cell& cell, const ColorPalette& palette) {
    if (!cell.is_filled()) {
        return '.';
    }
    if (cell.color == Color{0, 0, 0}) {
        return '#';
    }
    const PaletteEntry* entry = palette.find_color(cell.color);
    return entry != nullptr && entry->symbol != 0 ? entry->symbol : '?';
}

void print_solution(std::ostream& out, const GridSnapshot& snapshot, const ColorPalette& palette) {
    std::string row;
    for (const GridRun& run : snapshot.runs) {
        for (int i = 0; i < run.count; ++i) {
            row += solution_symbol(run.cell, palette);
            if (row.size() == snapshot.width) {
                out << row << '\n';
                row.clear();
            }
        }
    }
}

struct Analysis {
    std::size_t solutions = 0;
    bool stopped_at_max = false;
    bool timed_out = false;
    bool line_solvable = false;
    int max_depth = 0;
    int guesses = 0;
    long long time_ms = 0;
    std::optional<GridSnapshot> first_solution;
};

Analysis analyze(const Puzzle& original, const Options& options) {
    using clock = std::chrono::steady_clock;
    Puzzle puzzle = original;
    puzzle.clear_cells();
    Analysis result;
    const auto start = clock::now();
    std::optional<clock::time_point> deadline;
    if (options.timeout_seconds) {
        deadline = start + std::chrono::duration_cast<clock::duration>(
                               std::chrono::duration<double>(*options.timeout_seconds));
    }
    Solver solver(puzzle);
    while (!solver.step()) {
        if (options.max_solutions && solver.solution_count() >= *options.max_solutions) {
            result.stopped_at_max = true;
            break;
        }
        if (deadline && clock::now() >= *deadline) {
            result.timed_out = true;
            break;
        }
    }
    result.time_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count();
    result.solutions = solver.solution_count();
    result.line_solvable = solver.is_line_solvable();
    result.max_depth = solver.max_depth();
    result.guesses = solver.guess_count();
    if (!solver.solutions().empty()) {
        result.first_solution = solver.solutions().front();
    }
    return result;
}

void report(std::ostream& out, const std::string& file, const Puzzle& puzzle,
            const Analysis& analysis) {
    const bool unique = !analysis.stopped_at_max && analysis.solutions == 1;
    out << file << ": " << puzzle.width() << 'x' << puzzle.height()
        << " colours=" << colours_in_use(puzzle) << " solutions"
        << (analysis.stopped_at_max ? ">=" : "=") << analysis.solutions
        << " unique=" << (unique ? "yes" : "no")
        << " line_solvable=" << (analysis.line_solvable ? "yes" : "no")
        << " depth=" << analysis.max_depth << " guesses=" << analysis.guesses
        << " time_ms=" << analysis.time_ms << (analysis.timed_out ? " timeout" : "") << '\n';
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options;
    try {
        options = parse_options(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "tavlo-analyze: " << error.message << "\n(see tavlo-analyze --help)\n";
        return usage_error;
    }
    if (!options) {
        std::cout << help_text;
        return EXIT_SUCCESS;
    }

    bool any_failed = false;
    for (std::size_t i = 0; i < options->files.size(); ++i) {
        const std::string& file = options->files[i];
        try {
            Puzzle puzzle = read_file(file);
            const bool converting = i == 0 && options->convert_to;
            const auto picture_format =
                converting ? picture_format_of(*options->convert_to) : std::nullopt;
            if (converting && !picture_format) {
                try {
                    convert(puzzle, *options->convert_to);
                } catch (const std::exception& error) {
                    std::cerr << *options->convert_to << ": error: " << error.what() << '\n';
                    any_failed = true;
                }
            }
            Analysis analysis = analyze(puzzle, *options);
            if (picture_format) {
                try {
                    convert_to_picture(puzzle, analysis.first_solution, *options->convert_to,
                                       *picture_format);
                } catch (const std::exception& error) {
                    std::cerr << *options->convert_to << ": error: " << error.what() << '\n';
                    any_failed = true;
                }
            }
            report(std::cout, file, puzzle, analysis);
            if (options->print && analysis.first_solution) {
                print_solution(std::cout, *analysis.first_solution, puzzle.palette);
            }
            std::cout.flush();
        } catch (const std::exception& error) {
            std::cerr << file << ": error: " << error.what() << '\n';
            any_failed = true;
        }
    }
    return any_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
