// SPDX-License-Identifier: GPL-3.0-or-later
// tavlo-picture: turns a picture into a puzzle file.
//
//   tavlo-picture [--check] [--size WxH] [--colors N] PICTURE [OUTPUT]
//
// PICTURE is a PNG, JPEG, BMP or GIF image or a picture drawn as text. An image is scaled
// to the puzzle size (--size, by default its own size shrunk to at most 50 cells a side)
// and quantised to N colours
// besides the background (--colors, 1 to 8, default 1). The puzzle is shown as text on
// standard output; without OUTPUT nothing else happens, so the result can be looked at
// before it is written.
//
// A text picture holds header lines "key: value", a line "---", then the rows of the picture,
// one character per cell: '.' is the background, 'X' black, and every other symbol is
// declared by a header line "color: SYMBOL RRGGBB NAME". The header keys title, by,
// collection, id, copyright and catalogue become puzzle properties (by, copyright and id have
// defaults); "format: non|g|mk|nin" picks the format when OUTPUT is a directory, in which
// case the file is named after the picture. Otherwise the extension of OUTPUT picks it; an
// unknown extension, or OUTPUT being PICTURE itself, is refused.
//
// With --check the written file is read back, solved to the end, and the tool reports the
// number of solutions, whether line deduction alone solves it, the time taken and whether
// the solution is the picture; the exit status is 1 unless the puzzle has exactly one
// solution and it is the picture. Without OUTPUT, --check only checks.

#include "files/error_messages.hpp"
#include "formats/file_names.hpp"
#include "formats/format_errors.hpp"
#include "formats/picture_import.hpp"
#include "formats/puzzle_file.hpp"
#include "formats/puzzle_format.hpp"
#include "formats/puzzle_limits.hpp"
#include "model/color.hpp"
#include "model/color_palette.hpp"
#include "model/puzzle.hpp"
#include "platform/sdl/sdl_picture_file.hpp"
#include "platform/sdl/sdl_picture_kind.hpp"
#include "solver/solver.hpp"
#include "text/tool_language.hpp"
#include "text/translate.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tavlo_version.hpp>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string default_author = "Tavlo";
const std::string default_copyright = "\u00A9 2026 The Tavlo developers";
const std::vector<std::string> property_keys = {"title", "by",        "collection",
                                                "id",    "copyright", "catalogue"};

struct Picture {
    std::map<std::string, std::string> header;
    ColorPalette palette = default_palette();
    std::vector<std::string> rows;
    std::vector<int> row_line_numbers; // the line of the file each row is on
};

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string printable(const std::string& text);

// A failure that belongs to a file: told as the file's name and the reason in plain words.
struct FileFailure {
    std::string message;
};

// Runs one step on the file at path; a failure names the file.
template <typename Step> auto on_file(const std::string& path, Step step) {
    try {
        return step();
    } catch (const std::exception& error) {
        throw FileFailure{printable(path) + ": " + printable(plain_reason(error, path))};
    }
}

[[noreturn]] void fail(int line_number, const std::string& message) {
    InvalidPuzzleFile error(message);
    error.set_line(line_number);
    throw error;
}

void add_color(Picture& picture, const std::string& value, int line_number) {
    std::istringstream words(value);
    std::string symbol, hex, name;
    words >> symbol >> hex >> name;
    if (symbol.size() != 1 || symbol == "." || hex.size() != 6 || name.empty() ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail(line_number, tr("expected \"color: SYMBOL RRGGBB NAME\""));
    }
    Color color;
    std::istringstream hex_text(hex);
    read_hex(hex_text, color);
    if (color == colors::background) {
        // The background's colour would rename the background entry.
        fail(line_number, tr("a colour may not be the background white"));
    }
    picture.palette.set_color(color, name, symbol[0]);
}

Picture read_picture(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(tr("the file could not be opened"));
    }
    Picture picture;
    std::string line;
    int line_number = 0;
    bool in_rows = false;
    while (std::getline(in, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (in_rows) {
            if (!trimmed(line).empty()) {
                picture.rows.push_back(line);
                picture.row_line_numbers.push_back(line_number);
            }
            continue;
        }
        const std::string text = trimmed(line);
        if (text.empty() || text[0] == '#') {
            continue;
        }
        if (text == "---") {
            in_rows = true;
            continue;
        }
        const auto colon = text.find(':');
        if (colon == std::string::npos) {
            fail(line_number, tr("expected \"key: value\" or \"---\""));
        }
        const std::string key = trimmed(text.substr(0, colon));
        const std::string value = trimmed(text.substr(colon + 1));
        if (key == "color") {
            add_color(picture, value, line_number);
        } else {
            picture.header[key] = value;
        }
    }
    if (picture.rows.empty()) {
        throw InvalidPuzzleFile(tr("there are no picture rows after a line \"---\""));
    }
    for (std::size_t y = 0; y < picture.rows.size(); ++y) {
        if (picture.rows[y].size() != picture.rows[0].size()) {
            fail(picture.row_line_numbers[y],
                 fill_in(tr("row {} is not as wide as the first row"), {std::to_string(y + 1)}));
        }
        for (char symbol : picture.rows[y]) {
            if (picture.palette.find_symbol(symbol) == nullptr) {
                fail(picture.row_line_numbers[y],
                     fill_in(tr("row {0} uses the undeclared symbol '{1}'"),
                             {std::to_string(y + 1), std::string(1, symbol)}));
            }
        }
    }
    return picture;
}

Puzzle make_puzzle(const Picture& picture, const std::string& stem) {
    const int width = static_cast<int>(picture.rows[0].size());
    const int height = static_cast<int>(picture.rows.size());
    Puzzle puzzle;
    puzzle.palette = picture.palette;
    puzzle.grid = PuzzleGrid(width, height);
    const PaletteEntry& background = picture.palette.at(background_name);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char symbol = picture.rows[y][x];
            if (symbol != background.symbol) {
                puzzle.set_filled(x, y, picture.palette[symbol].color);
            }
        }
    }
    puzzle.mark_all_dirty();
    puzzle.update_lines(true);

    puzzle.properties["by"] = default_author;
    puzzle.properties["copyright"] = default_copyright;
    puzzle.properties["id"] = stem;
    for (const auto& key : property_keys) {
        if (auto found = picture.header.find(key); found != picture.header.end()) {
            puzzle.properties[key] = found->second;
        }
    }
    return puzzle;
}

// Whether the solved grid shows the picture: filled cells in its colours, nothing else.
bool shows_picture(const Puzzle& solved, const Puzzle& drawn) {
    for (std::size_t i = 0; i < drawn.grid.cells().size(); ++i) {
        const Cell& got = solved.grid.cells()[i];
        const Cell& want = drawn.grid.cells()[i];
        if (got.is_filled() != want.is_filled() || (want.is_filled() && got.color != want.color)) {
            return false;
        }
    }
    return true;
}

// Reads the written file back, solves it and reports; true when the picture is the only
// solution.
bool check(const std::string& written_path, const std::string& text, PuzzleFormat format,
           const Puzzle& drawn) {
    std::istringstream in(text);
    Puzzle puzzle;
    read_puzzle(in, puzzle, format);
    if (puzzle.width() != drawn.width() || puzzle.height() != drawn.height()) {
        std::cout << printable(written_path) << ": "
                  << fill_in(tr("reads back as {0}x{1} instead of {2}x{3}"),
                             {std::to_string(puzzle.width()), std::to_string(puzzle.height()),
                              std::to_string(drawn.width()), std::to_string(drawn.height())})
                  << "\n";
        return false;
    }
    puzzle.clear_cells();
    const auto start = std::chrono::steady_clock::now();
    Solver solver(puzzle);
    while (!solver.step()) {
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const bool unique = solver.is_unique();
    const bool is_picture = unique && shows_picture(puzzle, drawn);
    std::cout << printable(written_path) << ": " << drawn.width() << "x" << drawn.height() << ", "
              << fill_in(tr_plural("{} solution(s)", "{} solution(s)", solver.solution_count()),
                         {std::to_string(solver.solution_count())})
              << ", "
              << (solver.is_line_solvable()
                      ? std::string(tr("line solvable"))
                      : fill_in(tr_plural("{} guesses", "{} guesses", solver.guess_count()),
                                {std::to_string(solver.guess_count())}))
              << ", " << std::fixed << std::setprecision(1) << elapsed.count() * 1000 << " ms"
              << (unique && !is_picture ? tr(", NOT THE PICTURE") : "") << "\n";
    return is_picture;
}

struct UsageError {
    std::string message;
};

const char* const usage_line =
    tr_noop("usage: tavlo-picture [--check] [--size WxH] [--colors N] PICTURE [OUTPUT]\n");

const char* const help_text = tr_noop(
    R"(Usage: tavlo-picture [--check] [--size WxH] [--colors N] PICTURE [OUTPUT]

Turns PICTURE into a nonogram puzzle and shows it as text. PICTURE is a PNG, JPEG, BMP
or GIF image or a picture drawn as text. With OUTPUT the puzzle is written there, in the
format of its extension (.non, .g,
.mk, .nin or .xml); OUTPUT may be a folder, where the file is named after the picture.

  --size WxH   the puzzle size for an image (default: its own size, at most 50 cells on
               the longer side)
  --colors N   the colours of an image besides the white background, 1 to 8 (default 1)
  --check      read the puzzle back, solve it and report whether the picture is its only
               solution
  --version    show the version
  --help       show this text

Exit status: 0 on success; 1 for a picture that cannot be read, a failed write, or a
failed --check; 2 for a bad command line.
)");

struct Options {
    bool with_check = false;
    bool help = false;
    bool version = false;
    std::optional<std::pair<int, int>> size;
    std::optional<int> colors;
    std::vector<std::string> arguments;
};

int parse_number(const std::string& text, const std::string& option) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        throw UsageError{fill_in(tr("{0} needs a whole number, not \"{1}\""), {option, text})};
    }
    return std::stoi(text);
}

std::pair<int, int> parse_size(const std::string& size) {
    const auto x = size.find_first_of("xX");
    if (x == std::string::npos) {
        throw UsageError{fill_in(tr("--size needs WIDTHxHEIGHT, not \"{}\""), {size})};
    }
    const int width = parse_number(size.substr(0, x), "--size");
    const int height = parse_number(size.substr(x + 1), "--size");
    if (width < 1 || height < 1 || width > max_puzzle_side || height > max_puzzle_side) {
        throw UsageError{fill_in(tr("--size must be 1 to {} cells on each side"),
                                 {std::to_string(max_puzzle_side)})};
    }
    return {width, height};
}

Options parse_options(int argc, char** argv) {
    Options options;
    bool only_files = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        auto value = [&]() {
            if (i + 1 >= argc) {
                throw UsageError{fill_in(tr("{} needs a value"), {argument})};
            }
            return std::string(argv[++i]);
        };
        if (only_files || argument.size() < 2 || argument[0] != '-') {
            options.arguments.push_back(argument);
        } else if (argument == "--") {
            only_files = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        } else if (argument == "--version") {
            options.version = true;
            return options;
        } else if (argument == "--check") {
            options.with_check = true;
        } else if (argument == "--size") {
            options.size = parse_size(value());
        } else if (argument == "--colors" || argument == "--colours") {
            options.colors = parse_number(value(), argument);
            if (*options.colors < PictureImportSettings::min_colors ||
                *options.colors > PictureImportSettings::max_colors) {
                throw UsageError{fill_in(tr("{} must be 1 to 8"), {argument})};
            }
        } else {
            throw UsageError{fill_in(tr("unknown option {}"), {argument})};
        }
    }
    if (options.arguments.empty() || options.arguments.size() > 2) {
        throw UsageError{tr("expected a picture and at most one output")};
    }
    return options;
}

// Text the terminal shows as it stands: control characters (C0, DEL and C1) as escapes, so
// that a name in a file cannot move the cursor, change colours or forge lines.
std::string printable(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char escaped[8];
        if (byte < 0x20 || byte == 0x7f) {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        } else if (byte == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x",
                          static_cast<unsigned char>(text[i + 1]));
            shown += escaped;
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

// What the first argument is: a picture SDL2_image reads, a text picture, or neither.
enum class PictureKind { IMAGE, TEXT, UNKNOWN };

// A file named as a picture SDL2_image reads is never taken for a text picture.
bool has_image_extension(const std::string& path) {
    const std::vector<std::string> known = readable_picture_extensions();
    return std::find(known.begin(), known.end(), extension_of(path)) != known.end();
}

// A text picture is UTF-8 text: no NUL bytes and no invalid sequences in its first 64 KB.
bool looks_like_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string start(64 * 1024, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t i = 0;
    while (i < start.size()) {
        const auto byte = static_cast<unsigned char>(start[i]);
        const std::size_t length = byte < 0x80           ? 1
                                   : (byte >> 5) == 0x6  ? 2
                                   : (byte >> 4) == 0xe  ? 3
                                   : (byte >> 3) == 0x1e ? 4
                                                         : 0;
        if (byte == 0 || length == 0) {
            return false;
        }
        if (i + length > start.size()) {
            return true; // a character cut by the end of what was read
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(start[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

PictureKind picture_kind(const std::string& path) {
    if (is_readable_picture_kind(path)) {
        return PictureKind::IMAGE;
    }
    if (has_image_extension(path) || !looks_like_text(path)) {
        return PictureKind::UNKNOWN;
    }
    return PictureKind::TEXT;
}

const char* const not_a_picture = tr_noop(
    "This is not a picture it can read (a PNG, JPEG, BMP or GIF image, or a text picture).");

// The picture must be there before anything else is looked at.
void check_picture_file(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        throw FileFailure{printable(path) + ": " + tr("The file does not exist.")};
    }
    if (fs::is_directory(status)) {
        throw FileFailure{printable(path) + ": " + tr("This is a folder, not a picture.")};
    }
    if (!std::ifstream(path, std::ios::binary)) {
        throw FileFailure{printable(path) + ": " + tr("The file could not be opened.")};
    }
}

// Only the extensions of the puzzle formats are written; anything else would be written as
// .non text under a misleading name.
bool has_puzzle_extension(const std::string& path) {
    const std::string extension = extension_of(path);
    for (const PuzzleCodec& codec : puzzle_codecs()) {
        if (codec.extension == extension) {
            return true;
        }
    }
    return false;
}

std::string known_extensions() {
    std::string known;
    for (const PuzzleCodec& codec : puzzle_codecs()) {
        known += (known.empty() ? "" : ", ") + std::string(codec.extension);
    }
    return known;
}

bool same_file(const std::string& first, const std::string& second) {
    std::error_code error;
    return fs::equivalent(first, second, error);
}

Puzzle puzzle_from_image(const std::string& path, const Options& options) {
    RgbaImage image;
    try {
        image = read_picture_file(path);
    } catch (const std::runtime_error&) {
        // Its first bytes looked like a picture, but the library could not decode it.
        throw std::runtime_error(not_a_picture);
    }
    PictureImportSettings settings = default_import_settings(image);
    if (options.size) {
        settings.width = options.size->first;
        settings.height = options.size->second;
    }
    if (options.colors) {
        settings.colors = *options.colors;
    }
    Puzzle puzzle = puzzle_from_picture(image, settings);
    puzzle.properties["by"] = default_author;
    puzzle.properties["copyright"] = default_copyright;
    puzzle.properties["id"] = fs::path(path).stem().string();
    puzzle.properties["title"] = fs::path(path).stem().string();
    return puzzle;
}

// The puzzle as text: one row per line, '.' for the background and the palette symbols
// for the colours, then what each symbol stands for.
void show(std::ostream& out, const Puzzle& puzzle) {
    for (int y = 0; y < puzzle.height(); ++y) {
        for (int x = 0; x < puzzle.width(); ++x) {
            const Cell& cell = puzzle.grid.at(x, y);
            const PaletteEntry* entry =
                cell.is_filled() ? puzzle.palette.find_color(cell.color) : nullptr;
            out << (entry == nullptr ? '.' : entry->symbol != 0 ? entry->symbol : '?');
        }
        out << '\n';
    }
    out << puzzle.width() << "x" << puzzle.height() << ":";
    for (const PaletteEntry& entry : puzzle.palette) {
        if (entry.name != background_name) {
            out << ' ' << printable(std::string(1, entry.symbol)) << '=' << printable(entry.name)
                << " #" << to_hex(entry.color);
        }
    }
    out << '\n';
}

int run(int argc, char** argv) {
    const Options options = parse_options(argc, argv);
    if (options.help) {
        std::cout << tr(help_text);
        return 0;
    }
    if (options.version) {
        std::cout << "tavlo-picture (Tavlo) " << tavlo_version << '\n';
        return 0;
    }
    const std::string picture_path = options.arguments[0];
    check_picture_file(picture_path);
    const PictureKind kind = picture_kind(picture_path);
    if (kind == PictureKind::UNKNOWN) {
        throw FileFailure{printable(picture_path) + ": " + tr(not_a_picture)};
    }
    const bool image = kind == PictureKind::IMAGE;
    if (!image && (options.size || options.colors)) {
        throw UsageError{tr("--size and --colors apply to image files only")};
    }
    // The output is checked before any work: never the picture itself, never an extension
    // that no puzzle format has.
    std::string output_path;
    const bool writes = options.arguments.size() == 2;
    const bool output_is_folder = writes && fs::is_directory(options.arguments[1]);
    if (writes && !output_is_folder) {
        output_path = options.arguments[1];
        if (same_file(output_path, picture_path)) {
            throw UsageError{printable(output_path) + ": " +
                             tr("the output would replace the picture")};
        }
        if (!has_puzzle_extension(output_path)) {
            throw UsageError{
                printable(output_path) + ": " +
                fill_in(tr("unknown puzzle file extension (use {})"), {known_extensions()})};
        }
    }

    const std::string stem = fs::path(picture_path).stem().string();
    std::optional<Picture> text_picture;
    Puzzle puzzle;
    if (image) {
        puzzle = on_file(picture_path, [&] { return puzzle_from_image(picture_path, options); });
    } else {
        text_picture = on_file(picture_path, [&] { return read_picture(picture_path); });
        puzzle = on_file(picture_path, [&] { return make_puzzle(*text_picture, stem); });
    }
    if (image) {
        show(std::cout, puzzle);
    }
    if (!writes && !options.with_check) {
        if (!image) {
            show(std::cout, puzzle);
        }
        return 0;
    }

    if (output_is_folder) {
        std::string extension = "non";
        if (text_picture) {
            if (const auto format = text_picture->header.find("format");
                format != text_picture->header.end()) {
                extension = format->second;
            }
        }
        output_path = (fs::path(options.arguments[1]) / (stem + "." + extension)).string();
        if (!has_puzzle_extension(output_path)) {
            throw FileFailure{printable(picture_path) + ": " +
                              fill_in(tr("The format \"{0}\" is not a puzzle format (use {1})."),
                                      {printable(extension), known_extensions()})};
        }
        if (same_file(output_path, picture_path)) {
            throw FileFailure{printable(output_path) + ": " +
                              tr("The output would replace the picture.")};
        }
    } else if (!writes) {
        output_path = stem + ".non";
    }
    const PuzzleFormat format = format_of(output_path);

    std::ostringstream text;
    on_file(output_path, [&] { write_puzzle(text, puzzle, format); });
    if (writes) {
        on_file(output_path, [&] { export_puzzle_file(output_path, puzzle); });
    }
    if (options.with_check) {
        return on_file(output_path, [&] { return check(output_path, text.str(), format, puzzle); })
                   ? 0
                   : 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    use_tool_language();
    try {
        return run(argc, argv);
    } catch (const UsageError& error) {
        std::cerr << "tavlo-picture: " << error.message << '\n' << tr(usage_line);
        return 2;
    } catch (const FileFailure& failure) {
        std::cerr << "tavlo-picture: " << failure.message << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tavlo-picture: " << printable(plain_reason(error)) << "\n";
        return 1;
    }
}
