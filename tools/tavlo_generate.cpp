// SPDX-License-Identifier: GPL-3.0-or-later
// tavlo-generate: makes new puzzles with one solution and a known difficulty, and writes them
// in the format of the output file's extension.
#include "files/error_messages.hpp"
#include "files/printable_text.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "generate/generator.hpp"
#include "text/tool_language.hpp"
#include "text/translate.hpp"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <tavlo_version.hpp>
#include <vector>

namespace {

// Turns a command line into one or more generated puzzle files, with one line on standard output
// for each file written. The arguments are first parsed into one Options value, and bad input
// leaves the parser as a UsageError that main turns into exit status 2. The generating step then
// tries the output format, settles the seed and runs a loop in which each puzzle gets its own seed
// and path. Failures in that step are reported by file name and give exit status 1, so the two
// kinds of error stay apart.
constexpr int usage_error = 2;
constexpr long max_count = 10000;

// A function and not a constant, so that tr runs when the text is asked for, which is after main
// has called use_tool_language.
const char* help_text() {
    return tr(R"(Usage: tavlo-generate --size WxH [options] OUT

Makes a new nonogram puzzle with exactly one solution and writes it to OUT, in the format
of OUT's extension (.non, .g, .mk, .nin or webpbn .xml; .mk and .nin hold only
single-colour puzzles). The solution is a picture: a smooth blob, a symmetric figure or an
outline, changed in as few cells as make its solution unique. The puzzle's title names its
difficulty, size and seed, so that the same options make it again.

Options:
  --size WxH           the width and height, each from 5 to 100
  --colors N           colours besides the background, 1 (the default) to 4
  --difficulty GRADE   what solving it takes (default medium):
                         easy    the simple line rules: overlap, edges, finished clues
                         medium  complete logic on single rows and columns
                         hard    probing: trying a cell and meeting a contradiction
                         expert  more than that (search), still with one solution
  --seed S             the seed, a whole number from 0 to 18446744073709551615 (default:
                       taken from the clock, and shown in the title)
  --count K            make K puzzles with the seeds S, S+1, ...; their files are OUT's
                       name with -1, -2, ... before the extension
  --version            show the version
  --help               show this text

For every file written, a line "FILE: TITLE" is printed on standard output. Errors go to
standard error; the exit status is 1 when a puzzle could not be made or written, 2 for bad
options, else 0.
)");
}

// When help or version is set, parsing stopped at that option: the size, the output and the other
// fields may still be unset, so main must test these two flags before using the rest.
struct Options {
    GeneratorOptions generator;
    bool size_given = false;
    bool seed_given = false;
    long count = 1;
    std::string out;
    bool help = false;
    bool version = false;
};

// Not derived from std::exception, so handlers for that type let it pass and main catches it by
// name. The message is already translated but holds the user's text as typed; main makes it
// printable when it shows it.
struct UsageError {
    std::string message;
};

// Accepts decimal digits only, so a sign, a space or an empty text is refused before the
// conversion, which would itself accept "-1" and wrap it. The value is left unchanged if the
// conversion overflows.
bool parse_whole(const std::string& text, std::uint64_t& value) {
    // The largest 64-bit number, 18446744073709551615, has 20 digits, so longer texts are refused,
    // even those padded with zeros. A 20-digit text can still be too large, such as
    // 99999999999999999999; std::stoull then throws and the handler below returns false.
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    try {
        std::size_t used = 0;
        const unsigned long long parsed = std::stoull(text, &used);
        value = parsed;
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

void parse_size(const std::string& text, GeneratorOptions& options) {
    // The split is at the first x, so "20x15x3" leaves "15x3" as the height, which fails the
    // digits check.
    const std::size_t cross = text.find_first_of("xX");
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    if (cross == std::string::npos || !parse_whole(text.substr(0, cross), width) ||
        !parse_whole(text.substr(cross + 1), height)) {
        throw UsageError{
            fill_in(tr("--size needs WIDTHxHEIGHT such as 20x15, not \"{}\""), {text})};
    }
    // The range is tested on the 64-bit values, before they are narrowed to int, so a huge number
    // cannot wrap into the permitted range.
    auto in_range = [](std::uint64_t side) {
        return side >= static_cast<std::uint64_t>(GeneratorOptions::min_side) &&
               side <= static_cast<std::uint64_t>(GeneratorOptions::max_side);
    };
    if (!in_range(width) || !in_range(height)) {
        throw UsageError{
            fill_in(tr("--size: the width and height must be between {0} and {1}, not \"{2}\""),
                    {std::to_string(GeneratorOptions::min_side),
                     std::to_string(GeneratorOptions::max_side), text})};
    }
    options.width = static_cast<int>(width);
    options.height = static_cast<int>(height);
}

// Reads the arguments from left to right; a repeated option overwrites its earlier value, while
// output names are collected and counted at the end. Options and the output name may therefore
// come in any order.
Options parse_options(int argc, char** argv) {
    Options options;
    bool only_files = false;
    std::vector<std::string> outs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Only a leading "--" marks an option, so an argument with a single dash counts as an
        // output name. After a bare "--" everything does, which permits a name that itself begins
        // with two dashes.
        if (only_files || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
            outs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            only_files = true;
            continue;
        }
        std::string name = arg;
        std::optional<std::string> value;
        // Splits at the first equals sign, so "--seed=7" gives the name "--seed" and the value
        // "7"; later equals signs stay in the value.
        if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        // Gives the value after the equals sign, or else consumes the next argument. It captures i
        // by reference and advances it, so the loop does not read that value again as an option or
        // a file. Call it once per option, as a second call could consume another argument.
        auto take_value = [&]() {
            if (value) {
                return *value;
            }
            if (i + 1 >= argc) {
                throw UsageError{fill_in(tr("{} needs a value"), {name})};
            }
            return std::string(argv[++i]);
        };
        std::uint64_t number = 0;
        // Returns at once, so help works without a size or an output. With a value attached, as in
        // "--help=x", the test fails and the argument ends up as an unknown option.
        if (name == "--help" && !value) {
            options.help = true;
            return options;
        } else if (name == "--version" && !value) {
            options.version = true;
            return options;
        } else if (name == "--size") {
            parse_size(take_value(), options.generator);
            options.size_given = true;
        } else if (name == "--colors" || name == "--colours") {
            const std::string text = take_value();
            if (!parse_whole(text, number) || number < GeneratorOptions::min_colors ||
                number > GeneratorOptions::max_colors) {
                throw UsageError{
                    fill_in(tr("{0} needs a number from 1 to 4, not \"{1}\""), {name, text})};
            }
            options.generator.colors = static_cast<int>(number);
        } else if (name == "--difficulty") {
            const std::string text = take_value();
            const std::optional<Difficulty> difficulty = difficulty_from_name(text);
            if (!difficulty) {
                // TRANSLATORS: easy, medium, hard and expert are the option's values.
                throw UsageError{fill_in(
                    tr("--difficulty needs easy, medium, hard or expert, not \"{}\""), {text})};
            }
            options.generator.difficulty = *difficulty;
        } else if (name == "--seed") {
            const std::string text = take_value();
            if (!parse_whole(text, number)) {
                throw UsageError{
                    fill_in(tr("--seed needs a whole number from 0 to 18446744073709551615, "
                               "not \"{}\""),
                            {text})};
            }
            options.generator.seed = number;
            options.seed_given = true;
        } else if (name == "--count") {
            const std::string text = take_value();
            if (!parse_whole(text, number) || number < 1 ||
                number > static_cast<std::uint64_t>(max_count)) {
                throw UsageError{fill_in(tr("--count needs a number from 1 to {0}, not \"{1}\""),
                                         {std::to_string(max_count), text})};
            }
            options.count = static_cast<long>(number);
        } else {
            throw UsageError{fill_in(tr("unknown option {}"), {arg})};
        }
    }
    if (!options.size_given) {
        throw UsageError{tr("no --size given")};
    }
    if (outs.empty()) {
        throw UsageError{tr("no output file given")};
    }
    if (outs.size() > 1) {
        throw UsageError{fill_in(tr("only one output file may be given, not \"{}\""), {outs[1]})};
    }
    options.out = outs.front();
    // An extension without a codec is refused here, as a usage error, before any puzzle is
    // generated.
    if (codec_with_extension(options.out) == nullptr) {
        std::string known;
        for (const PuzzleCodec& codec : puzzle_codecs()) {
            known += (known.empty() ? "" : ", ") + std::string(codec.extension);
        }
        throw UsageError{fill_in(tr("unknown puzzle file extension of \"{0}\" (use {1})"),
                                 {options.out, known})};
    }
    return options;
}

// OUT with -N before its extension, numbered with as many digits as the count has.
std::string numbered_path(const std::string& out, long number, long count) {
    if (count == 1) {
        return out;
    }
    std::string digits = std::to_string(number);
    // Needs number to be no greater than count: the subtraction is unsigned, and a number with
    // more digits than the count would wrap to a huge length.
    digits.insert(0, std::to_string(count).size() - digits.size(), '0');
    const std::size_t slash = out.find_last_of('/');
    const std::size_t dot = out.find_last_of('.');
    // A dot before the last slash belongs to a folder name, as in "a.b/p", so the number then goes
    // at the end of the path.
    const std::size_t at =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? out.size() : dot;
    return out.substr(0, at) + "-" + digits + out.substr(at);
}

// Whether the format of the output can hold puzzles in this many colours: a small puzzle in
// them is written to memory first, so that nothing is generated in vain.
void check_format_holds_colors(const Options& options) {
    if (options.generator.colors <= 1) {
        return;
    }
    Puzzle sample;
    sample.palette = default_multicolor_palette();
    std::vector<Cell> cells(2);
    // Two different colours are enough to make the sample multicoloured, whichever count above 1
    // was asked for. The written text is dropped; what matters is whether write_puzzle throws,
    // which generate_files reports.
    cells[0] = Cell{CellState::FILLED, colors::black};
    cells[1] = Cell{CellState::FILLED, colors::red};
    sample.grid = PuzzleGrid(2, std::move(cells));
    sample.resize(2, 1);
    std::ostringstream text;
    write_puzzle(text, sample, format_of(options.out));
}

// The remainder keeps the seed to at most nine digits: 1700000123 seconds give 700000123. Runs
// started within the same second get the same seed.
std::uint64_t clock_seed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
               std::chrono::duration_cast<std::chrono::seconds>(now).count()) %
           1000000000ULL;
}

// The format check covers the whole run, so its failure ends the run under the unnumbered output
// name. A failure inside the loop costs only that one file.
int generate_files(Options& options) {
    try {
        check_format_holds_colors(options);
    } catch (const std::exception& error) {
        std::cerr << "tavlo-generate: " << printable_text(options.out) << ": "
                  << printable_text(plain_reason(error)) << '\n';
        return EXIT_FAILURE;
    }
    if (!options.seed_given) {
        // The clock is read once, before the loop, so that the files of one run have consecutive
        // seeds.
        options.generator.seed = clock_seed();
    }
    int status = EXIT_SUCCESS;
    for (long number = 1; number <= options.count; ++number) {
        // A fresh copy for each file keeps the offsets from adding up: from seed 5, the third file
        // gets 7. The sum is unsigned and wraps, so the seed after 18446744073709551615 is 0.
        GeneratorOptions generator = options.generator;
        generator.seed += static_cast<std::uint64_t>(number - 1);
        const std::string path = numbered_path(options.out, number, options.count);
        try {
            const Puzzle puzzle = generate_puzzle(generator);
            export_puzzle_file(path, puzzle);
            // Reached only once the export has returned without throwing, so a title is not
            // printed for a failed file. std::endl flushes, so each line appears as its file is
            // done.
            std::cout << printable_text(path) << ": " << generated_title(generator) << std::endl;
        } catch (const std::exception& error) {
            std::cerr << "tavlo-generate: " << printable_text(path) << ": "
                      << printable_text(plain_reason(error)) << '\n';
            // Later successes do not reset the status, so one failed file is enough for exit
            // status 1.
            status = EXIT_FAILURE;
        }
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before parsing because the parser's error messages are translated at the moment they
    // are thrown.
    use_tool_language();
    Options options;
    try {
        options = parse_options(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "tavlo-generate: " << printable_text(error.message) << "\n"
                  << tr("(see tavlo-generate --help)") << "\n";
        return usage_error;
    }
    if (options.help) {
        std::cout << help_text();
        return EXIT_SUCCESS;
    }
    if (options.version) {
        std::cout << "tavlo-generate (Tavlo) " << tavlo_version << '\n';
        return EXIT_SUCCESS;
    }
    return generate_files(options);
}
