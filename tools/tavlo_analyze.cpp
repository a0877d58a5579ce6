// SPDX-License-Identifier: GPL-3.0-or-later
// tavlo-analyze: reads puzzle files, runs the solver on each and prints what it found, one
// line per file, for puzzle authors and for scripts.
#include "files/atomic_file.hpp"
#include "files/error_messages.hpp"
#include "files/printable_text.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/solution_picture.hpp"
#include "generate/logic_solver.hpp"
#include "solver/puzzle_analysis.hpp"
#include "solver/solver_problem.hpp"
#include "text/tool_language.hpp"
#include "text/translate.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Turns the command line into one Options value, then has worker threads load, solve and grade the
// files while the main thread prints. Each file's output is gathered in a FileReport, so lines
// from different workers cannot mix and appear in the order of the files. Failures travel as
// exceptions: a UsageError ends the run before any file is read, while a std::exception raised for
// one file becomes an error in that file's report and the others go on. The options are only read
// once the workers start; the workers and the printer share the table of finished reports, guarded
// by a mutex.
constexpr int usage_error = 2;

// Marked for translation here but translated only when main prints it, after the language has been
// chosen. The text stops at the settings heading because main puts solver_options_help() between
// it and help_end.
const char* const help_text = tr_noop(
    R"(Usage: tavlo-analyze [options] FILE...

Reads each puzzle file (.non, .g, .mk, .nin or webpbn .xml, chosen by the extension; of
an .xml file holding several puzzles, the first), searches for its solutions from the
clues alone and prints one line per file on standard output, in the order of the files:

  FILE: WxH colours=C solutions=N unique=U line_solvable=L depth=D guesses=G time_ms=T engine=E
        difficulty=R

  colours        palette entries in use, the background not counted
  solutions      distinct solutions found; solutions>=N when the run stopped before it
                 knew there were no more
  unique         yes, no (two solutions were found), or unknown when the run did not get
                 far enough to tell
  line_solvable  yes when exact line logic reaches the solution without guessing or
                 probing; unknown when the run was cut short before that was settled
  depth          the largest number of pending guesses during the search ("-" when the
                 SAT engine answered)
  guesses        number of guesses made ("-" when the SAT engine answered)
  time_ms        time spent solving, in milliseconds
  engine         the engine whose answer is shown: search or sat
  difficulty     what solving it takes: easy (the simple line rules: overlap, edges,
                 finished clues), medium (complete logic on single rows and columns),
                 hard (probing: trying one cell and meeting a contradiction), expert
                 (search; still one solution); none when it has no solution or more
                 than one, unknown when that was not settled

A run that stops before it settles the question still prints its line, with what it
found, and ends it with the reason: " stopped=timeout" or " stopped=memory".
Control characters and bytes that are not UTF-8 in file names and messages are shown
as \n, \xNN and the like, and a backslash as \\.

Options:
  --engine NAME      search, sat or auto (the default): auto runs the search and, on the
                     other cores, SAT engines from the search's root deduction, taking the
                     first answer; on one core it runs the search for a while and then
                     the SAT engine
  --max-solutions N  stop a file's search once N solutions are found; 1 finds a solution
                     without looking at uniqueness
  --timeout SECONDS  stop a file's search after that long
  --memory SIZE      the memory the SAT engines may take the process to, such as 512M or
                     2G (default: the smaller of 1 GiB and a quarter of physical memory)
  -j, --jobs N       analyse N files at a time (default: the available cores); the lines
                     still come in the order of the files
  --option NAME=VALUE
                     set one of the solver's settings below
  --print            after the line, print the first solution, one row per line:
                     '#' for black cells, the palette symbol for other colours and
                     '.' for empty cells
  --json             print JSON Lines instead: one object per file, and for a file that
                     failed {"file":FILE,"error":MESSAGE}; bytes of a name that are not
                     UTF-8 are written as \udcNN
  --convert OUT      write the first file's puzzle to OUT, in the format of OUT's
                     extension (.mk and .nin cannot hold multicolour puzzles); with
                     .pbm or .png, write its first solution as a picture, one pixel
                     per cell (.pbm only for single-colour puzzles); an OUT that is one
                     of the input files, or has another extension, is refused
  --version          show the version
  --help             show this text

Solver settings (--option NAME=VALUE):
)");

const char* const help_end = tr_noop(
    R"(
Only regular files are read. A file that cannot be read, has an unknown extension, or a
failed conversion, prints "FILE: error: MESSAGE" on standard error (with --json, the
error record on standard output). The exit status is 1 if any file failed, 2 for bad
options, else 0.
)");

// Filled by parse_options alone and afterwards passed as const, so all workers can read the one
// instance without a lock.
struct Options {
    SolverEngine engine = SolverEngine::AUTO;
    bool json = false;
    bool version = false;
    // Left unset when not given; analyze then passes 0, a value parse_count does not let the user
    // enter.
    std::optional<std::size_t> max_solutions;
    std::optional<double> timeout_seconds;
    bool print = false;
    std::optional<std::string> convert_to;
    // When unset, analyse_files uses the number of available cores.
    std::optional<long> jobs;
    SolverOptions solver;
    std::vector<std::string> files;
};

// Not derived from std::exception, so the handlers for failed conversions and bad settings let it
// through and it reaches main, which answers with usage_error.
struct UsageError {
    std::string message;
};

// Accepts fractions and zero, such as "1.5" or "0". Text that std::stod cannot read at all makes
// it throw; the empty handler then lets control fall to the same UsageError as a value that was
// read but refused.
double parse_seconds(const std::string& text) {
    try {
        std::size_t used = 0;
        double value = std::stod(text, &used);
        // The whole text must be used up: for "5s" std::stod returns 5 with used = 1, but the size
        // is 2, so it is refused. A NaN fails the comparison with 0 and is refused too.
        if (used == text.size() && value >= 0) {
            return value;
        }
    } catch (const std::exception&) {
    }
    throw UsageError{fill_in(tr("--timeout needs a number of seconds, not \"{}\""), {text})};
}

// Serves both --max-solutions and --jobs; option is only the name shown in the message.
std::size_t parse_count(const std::string& text, const std::string& option = "--max-solutions") {
    try {
        std::size_t used = 0;
        unsigned long long value = std::stoull(text, &used);
        // std::stoull accepts a minus sign and wraps the number, so "-1" would come back as a huge
        // positive value; the test of the first character refuses it. Reading text[0] needs no
        // length check, as empty text has already thrown.
        if (used == text.size() && value > 0 && text[0] != '-') {
            return static_cast<std::size_t>(value);
        }
    } catch (const std::exception&) {
    }
    throw UsageError{fill_in(tr("{0} needs a positive whole number, not \"{1}\""), {option, text})};
}

// Returns nothing when --help was asked for.
std::optional<Options> parse_options(int argc, char** argv) {
    // Arguments are handled from left to right and the first --help, --version or error ends the
    // loop, so whatever follows it is not checked.
    Options options;
    bool only_files = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Short forms are rewritten to the long one before anything else looks at them: "-j4"
        // becomes "--jobs=4", and a bare "-j" becomes "--jobs", which takes the next argument.
        // After "--" nothing is rewritten, so a file may be called "-j4".
        if (!only_files && arg.size() > 2 && arg.compare(0, 2, "-j") == 0 && arg[2] != '-') {
            arg = "--jobs=" + arg.substr(2);
        } else if (!only_files && arg == "-j") {
            arg = "--jobs";
        }
        // Whatever does not begin with two dashes counts as a file name, a single-dash word such
        // as "-x" included.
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
        // Splitting at the first '=' keeps later ones in the value: "--option=NAME=VALUE" gives
        // the name "--option" and the value "NAME=VALUE".
        if (auto equals = arg.find('='); equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        // Uses the text after '=' if there was one, even if empty; otherwise takes the next
        // argument whatever it looks like and moves i past it, so that the loop does not read it
        // again as a file or option. Call it at most once per option, since a second call could
        // consume another argument.
        auto take_value = [&]() {
            if (value) {
                return *value;
            }
            if (i + 1 >= argc) {
                throw UsageError{fill_in(tr("{} needs a value"), {name})};
            }
            return std::string(argv[++i]);
        };
        if (name == "--help") {
            return std::nullopt;
        } else if (name == "--print" && !value) {
            options.print = true;
        } else if (name == "--json" && !value) {
            options.json = true;
        } else if (name == "--version" && !value) {
            options.version = true;
            return options;
        } else if (name == "--engine") {
            const std::string engine = take_value();
            const std::optional<SolverEngine> known = engine_from_name(engine);
            if (!known) {
                throw UsageError{
                    fill_in(tr("--engine needs search, sat or auto, not \"{}\""), {engine})};
            }
            options.engine = *known;
        } else if (name == "--max-solutions") {
            options.max_solutions = parse_count(take_value());
        } else if (name == "--timeout") {
            options.timeout_seconds = parse_seconds(take_value());
        } else if (name == "--convert") {
            options.convert_to = take_value();
        } else if (name == "--jobs") {
            options.jobs = static_cast<long>(parse_count(take_value(), "--jobs"));
        } else if (name == "--memory") {
            // Only the invalid_argument of the parser is turned into a UsageError; the one
            // take_value throws for a missing value is of another type and passes through
            // unchanged.
            try {
                options.solver.memory_mib = parse_memory_mib(take_value());
            } catch (const std::invalid_argument& error) {
                throw UsageError{error.what()};
            }
        } else if (name == "--option") {
            try {
                set_solver_option(options.solver, take_value());
            } catch (const std::invalid_argument& error) {
                throw UsageError{error.what()};
            }
        } else {
            throw UsageError{fill_in(tr("unknown option {}"), {arg})};
        }
    }
    if (options.files.empty() && !options.version) {
        throw UsageError{tr("no puzzle file given")};
    }
    return options;
}

// Only the four extensions of the puzzle formats are read or written; anything else would be
// taken for .non text.
void check_extension(const std::string& path) {
    // A null codec means that no format has this extension. The message below lists the extensions
    // from puzzle_codecs() itself, so a format added there appears in it without a change here.
    if (codec_with_extension(path) != nullptr) {
        return;
    }
    std::string known;
    for (const PuzzleCodec& codec : puzzle_codecs()) {
        known += (known.empty() ? "" : ", ") + std::string(codec.extension);
    }
    throw std::runtime_error(fill_in(tr("unknown puzzle file extension (use {})"), {known}));
}

// The first solution as a picture, once the search has found one.
void convert_to_picture(Puzzle puzzle, const std::vector<GridSnapshot>& solutions,
                        const std::string& out_path, PictureFormat format) {
    // Reached when the puzzle has no solution, but also when the run stopped before finding one.
    if (solutions.empty()) {
        throw std::runtime_error(tr("the puzzle has no solution to draw"));
    }
    // restore changes the grid, hence the puzzle taken by value: the caller still needs its own
    // for grading and reporting.
    puzzle.restore(solutions.front());
    // The picture is drawn in memory first, so a failure while drawing happens before the output
    // file is touched.
    std::ostringstream picture;
    write_solution_picture(picture, puzzle.grid, format);
    write_file_atomically(out_path, picture.str());
}

// Works on a copy because dropping the unused colours changes the palette, and the caller's
// palette is still needed to print solutions.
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

// The order of the tests matters: an unfilled cell is '.' whatever colour it holds, and black is
// '#' even if its palette entry has another symbol. A colour that is not in the palette, or has no
// symbol, shows as '?', so each cell gives exactly one character.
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

// Runs may cross the ends of rows, so cells are added one at a time and a row is written when it
// reaches the width. With width 5, runs of 3 black, 4 empty and 3 black cells give "###.." and
// "..###". Cells that do not fill a last row are not written.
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

// Translates the options into a request and turns an error reported in the result into an
// exception, so that analyse_file handles it like a file that could not be read.
AnalysisResult analyze(const Puzzle& puzzle, const Options& options, int threads) {
    AnalysisRequest request;
    request.engine = options.engine;
    request.max_solutions = options.max_solutions.value_or(0);
    if (options.timeout_seconds) {
        request.timeout = std::chrono::duration<double>(*options.timeout_seconds);
    }
    request.options = options.solver;
    // A thread count set through the solver settings wins; 0 means none was chosen, and the file
    // gets its share of the cores.
    if (request.options.threads == 0) {
        request.options.threads = threads;
    }
    // The analysis requires a stop flag, but nothing here raises it: this program ends a run early
    // only through the limits in the request.
    const std::atomic<bool> never{false};
    AnalysisResult result = analyze_puzzle(puzzle, request, never);
    if (!result.error.empty()) {
        throw std::runtime_error(result.error);
    }
    return result;
}

// Probing on a large puzzle that logic cannot solve may take long: the grade is left
// unknown after about this many line deductions.
constexpr long grading_budget = 4'000'000;

// The grade, from logic and from the uniqueness the analysis settled: "easy" to "expert",
// "none" without a single solution, or nothing when unknown.
std::optional<std::string> difficulty_of(const Puzzle& puzzle, const AnalysisResult& analysis) {
    // Three states: yes, no, or empty when unsettled. An empty value equals neither true nor
    // false, so the first test below passes over it, while "unique != true" further down catches
    // it.
    const std::optional<bool> unique = analysis.unique();
    if (unique == false || (analysis.exhausted && analysis.solutions == 0)) {
        return std::string("none");
    }
    const std::atomic<bool> never{false};
    bool stopped = false;
    const SolverProblem problem(puzzle);
    // The grade by logic is tried even when uniqueness is unsettled, so a run with --max-solutions
    // 1 can still get one. This work comes after the analysis and is neither counted in time_ms
    // nor bound by --timeout; grading_budget limits it instead.
    if (const std::optional<Difficulty> by_logic =
            logic_difficulty(problem, never, grading_budget, &stopped)) {
        return std::string(difficulty_name(*by_logic));
    }
    // Expert needs both facts: logic ran to its end without solving the puzzle, and there is
    // exactly one solution. If the budget ran out, logic might still have succeeded, so the grade
    // stays unknown.
    if (stopped || unique != true) {
        return std::nullopt;
    }
    return std::string(difficulty_name(Difficulty::expert));
}

// These words are not translated, so scripts see the same ones in every language.
const char* yes_no_unknown(std::optional<bool> answer) {
    return !answer ? "unknown" : *answer ? "yes" : "no";
}

// Rounds down: 1.9 ms is shown as 1, and anything below a millisecond as 0.
long long milliseconds(const AnalysisResult& analysis) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(analysis.elapsed).count();
}

// The solution count is a lower bound unless the search ran to its end.
bool count_is_exact(const AnalysisResult& analysis) {
    return analysis.exhausted;
}

void report_line(std::ostream& out, const std::string& file, const Puzzle& puzzle,
                 const AnalysisResult& analysis, const std::optional<std::string>& difficulty) {
    // Generic, so that it takes the optional depth and the optional guess count whatever their
    // number types are.
    auto number_or_dash = [](auto value) {
        return value ? std::to_string(*value) : std::string("-");
    };
    // The sign belongs to the count: two solutions print as "solutions=2" after a complete search
    // and "solutions>=2" after one that ended early.
    out << printable_text(file) << ": " << puzzle.width() << 'x' << puzzle.height()
        << " colours=" << colours_in_use(puzzle) << " solutions"
        << (count_is_exact(analysis) ? "=" : ">=") << analysis.solutions
        << " unique=" << yes_no_unknown(analysis.unique())
        << " line_solvable=" << yes_no_unknown(analysis.line_solvable)
        << " depth=" << number_or_dash(analysis.max_depth)
        << " guesses=" << number_or_dash(analysis.guesses) << " time_ms=" << milliseconds(analysis)
        << " engine=" << engine_name(analysis.settled_by)
        << " difficulty=" << difficulty.value_or("unknown");
    if (analysis.stopped != StopReason::NONE) {
        out << " stopped=" << stop_reason_name(analysis.stopped);
    }
    out << '\n';
}

std::string json_solution(const GridSnapshot& snapshot, const ColorPalette& palette);

// Writes one object on one line. Values that are unknown become null rather than a word, and the
// count stays a plain number, with solutions_exact telling whether it is only a lower bound.
void report_json(std::ostream& out, const std::string& file, const Puzzle& puzzle,
                 const AnalysisResult& analysis, const std::optional<std::string>& difficulty,
                 bool with_solution) {
    auto json_bool = [](std::optional<bool> value) {
        return !value ? std::string("null") : *value ? std::string("true") : std::string("false");
    };
    auto json_number = [](auto value) {
        return value ? std::to_string(*value) : std::string("null");
    };
    out << "{\"file\":" << json_quoted(file) << ",\"width\":" << puzzle.width()
        << ",\"height\":" << puzzle.height() << ",\"colours\":" << colours_in_use(puzzle)
        << ",\"solutions\":" << analysis.solutions
        << ",\"solutions_exact\":" << (count_is_exact(analysis) ? "true" : "false")
        << ",\"unique\":" << json_bool(analysis.unique())
        << ",\"line_solvable\":" << json_bool(analysis.line_solvable)
        << ",\"depth\":" << json_number(analysis.max_depth)
        << ",\"guesses\":" << json_number(analysis.guesses)
        << ",\"time_ms\":" << milliseconds(analysis) << ",\"engine\":\""
        << engine_name(analysis.settled_by) << "\""
        << ",\"timeout\":" << (analysis.timed_out() ? "true" : "false") << ",\"stopped\":"
        << (analysis.stopped == StopReason::NONE
                ? std::string("null")
                : "\"" + std::string(stop_reason_name(analysis.stopped)) + "\"")
        << ",\"difficulty\":" << (difficulty ? "\"" + *difficulty + "\"" : std::string("null"));
    // The key is absent without --print; with it, null says that no solution was found.
    if (with_solution) {
        out << ",\"solution\":"
            << (analysis.first_solutions.empty()
                    ? std::string("null")
                    : json_solution(analysis.first_solutions.front(), puzzle.palette));
    }
    out << "}\n";
}

// Reuses the text form and makes each row one string of the array, so both outputs show the same
// characters: a 5 by 2 grid may give ["###..","..###"]. The rows go through json_quoted because a
// palette symbol may be a character that JSON needs escaped.
std::string json_solution(const GridSnapshot& snapshot, const ColorPalette& palette) {
    std::ostringstream rows;
    print_solution(rows, snapshot, palette);
    std::string text = "[";
    std::istringstream lines(rows.str());
    std::string row;
    bool first = true;
    while (std::getline(lines, row)) {
        text += (first ? "" : ",") + json_quoted(row);
        first = false;
    }
    return text + "]";
}

// What one file gives: the text for standard output and for standard error, kept until the
// files before it are printed.
struct FileReport {
    std::string out;
    std::string err;
    // Can be set although out holds a result: a failed conversion does not stop the analysis of
    // the same file.
    bool failed = false;
};

// Appends rather than replaces, since one file can give both a failed conversion and a failed
// analysis. With --json the record goes to standard output, so a failed conversion puts a record
// naming OUT before the object of the file itself.
void report_error(FileReport& report, const Options& options, const std::string& file,
                  const std::string& message) {
    if (options.json) {
        report.out +=
            "{\"file\":" + json_quoted(file) + ",\"error\":" + json_quoted(message) + "}\n";
    } else {
        report.err += printable_text(file) + ": error: " + printable_text(message) + '\n';
    }
    report.failed = true;
}

// An output that is one of the inputs would be lost, or read while it is rewritten.
void check_not_an_input(const std::string& out_path, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        std::error_code error;
        // Compares the files, not the spelling of the paths, so "./a.non" and "a.non", or a link
        // to the same file, count as equal. The error code keeps a missing OUT, the usual case,
        // from throwing: it simply does not match.
        if (std::filesystem::equivalent(out_path, input, error) && !error) {
            throw std::runtime_error(
                tr("the output is one of the input files; write to another file"));
        }
    }
}

// Reports failures at two levels: a conversion that fails is recorded under OUT's name and the
// analysis continues, while a failure in loading, solving or grading is recorded under the input's
// name and leaves no result.
FileReport analyse_file(const Options& options, std::size_t index, int threads) {
    FileReport report;
    const std::string& file = options.files[index];
    try {
        check_extension(file);
        Puzzle puzzle = load_puzzle_file(file);
        // Only the worker that takes the first file converts, so OUT has a single writer.
        const bool converting = index == 0 && options.convert_to;
        const auto picture_format =
            converting ? picture_format_of(*options.convert_to) : std::nullopt;
        bool convert_allowed = converting;
        if (converting) {
            try {
                // Checked against all inputs, not just this one, since other workers may be
                // reading theirs at the same moment.
                check_not_an_input(*options.convert_to, options.files);
                // A puzzle is exported before solving, so it is written even if the analysis then
                // fails. A picture needs a solution and has to wait until after analyze.
                if (!picture_format) {
                    check_extension(*options.convert_to);
                    export_puzzle_file(*options.convert_to, puzzle);
                }
            } catch (const std::exception& error) {
                report_error(report, options, *options.convert_to, plain_reason(error));
                // Without this, a picture refused because OUT is an input would still be drawn
                // over that input after the analysis.
                convert_allowed = false;
            }
        }
        const AnalysisResult analysis = analyze(puzzle, options, threads);
        if (picture_format && convert_allowed) {
            try {
                convert_to_picture(puzzle, analysis.first_solutions, *options.convert_to,
                                   *picture_format);
            } catch (const std::exception& error) {
                report_error(report, options, *options.convert_to, plain_reason(error));
            }
        }
        const std::optional<std::string> difficulty = difficulty_of(puzzle, analysis);
        std::ostringstream out;
        if (options.json) {
            report_json(out, file, puzzle, analysis, difficulty, options.print);
        } else {
            report_line(out, file, puzzle, analysis, difficulty);
            if (options.print && !analysis.first_solutions.empty()) {
                print_solution(out, analysis.first_solutions.front(), puzzle.palette);
            }
        }
        // Added only once the whole text is ready, so an exception on the way cannot leave half a
        // line in the report.
        report.out += out.str();
    } catch (const std::exception& error) {
        report_error(report, options, file, plain_reason(error, file));
    }
    return report;
}

// Analyses the files on up to jobs threads and prints each file's report as soon as those
// of the files before it are printed. The cores left over are shared out among the files
// running at once.
bool analyse_files(const Options& options) {
    const std::size_t count = options.files.size();
    const int cores = available_cores();
    // No more workers than files. With 8 cores, 3 files give 3 jobs of 8 / 3 = 2 threads each, and
    // 20 files give 8 jobs of 1. With 20 files and -j 16 the division yields 0, which the maximum
    // below raises to 1.
    const std::size_t jobs =
        std::min<std::size_t>(count, static_cast<std::size_t>(options.jobs.value_or(cores)));
    const int threads_per_file =
        std::max(1, cores / static_cast<int>(std::max<std::size_t>(1, jobs)));

    // One slot per file, empty until its report is ready. Slots are read and written only under
    // the mutex.
    std::vector<std::optional<FileReport>> reports(count);
    std::mutex mutex;
    std::condition_variable ready;
    // Each increment hands out an index once, so no two workers get the same file; a worker ends
    // when its index reaches count. The printing loop waits for every slot, so a worker must fill
    // the one it has taken.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            FileReport report = analyse_file(options, index, threads_per_file);
            // The lock is taken only after the analysis, so workers solve in parallel. Waking one
            // thread is enough, as only the printing thread waits.
            const std::lock_guard lock(mutex);
            reports[index] = std::move(report);
            ready.notify_one();
        }
    };
    // The workers analyse; this thread prints, so that each line shows as soon as it can.
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < std::max<std::size_t>(1, jobs); ++i) {
        workers.emplace_back(work);
    }
    bool any_failed = false;
    for (std::size_t index = 0; index < count; ++index) {
        std::unique_lock lock(mutex);
        // The wake-up may be for a later file, or the report may have been there before the wait
        // began; testing the slot itself covers both.
        ready.wait(lock, [&] { return reports[index].has_value(); });
        const FileReport report = std::move(*reports[index]);
        // Frees the slot once its report is taken, and the lock is released before printing so
        // that slow output does not hold up the workers.
        reports[index].reset();
        lock.unlock();
        std::cerr << report.err << std::flush;
        std::cout << report.out << std::flush;
        any_failed = any_failed || report.failed;
    }
    // All reports are in by now, so this wait is short, but it is required: destroying a
    // std::thread that was not joined ends the program.
    for (std::thread& worker : workers) {
        worker.join();
    }
    return !any_failed;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before parsing, because the messages in a UsageError are translated at the
    // moment they are thrown.
    use_tool_language();
    std::optional<Options> options;
    try {
        options = parse_options(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "tavlo-analyze: " << printable_text(error.message) << "\n"
                  << tr("(see tavlo-analyze --help)") << "\n";
        return usage_error;
    }
    // No options means that help was asked for, which is a success and goes to standard output,
    // unlike the usage errors above.
    if (!options) {
        std::cout << tr(help_text) << solver_options_help() << tr(help_end);
        return EXIT_SUCCESS;
    }
    if (options->version) {
        std::cout << "tavlo-analyze " << TAVLO_VERSION << '\n';
        return EXIT_SUCCESS;
    }
    // A failed file gives EXIT_FAILURE, which stays distinct from usage_error, so a script can
    // tell a bad file from a bad command line.
    return analyse_files(*options) ? EXIT_SUCCESS : EXIT_FAILURE;
}
