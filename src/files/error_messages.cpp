// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/error_messages.hpp"

#include "files/file_error.hpp"

#include <cerrno>
#include <filesystem>
#include <new>
#include <regex>
#include <stdexcept>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// Paths longer than this are shortened in the middle; the message box wraps what remains.
constexpr std::size_t longest_path = 60;

// The program's terse texts, and what they mean to someone holding the file.
const std::pair<const char*, const char*> translations[] = {
    {"invalid puzzle state", "the rows of a grid in it have different lengths"},
    {"number of clue lines does not match puzzle dimensions",
     "the number of clue lines does not match the size of the puzzle"},
    {"puzzle has a size of 0", "it holds no puzzle: there are no rows or no columns"},
    {"two palette entries share a color or a name",
     "two of its colours have the same name or the same value"},
    {"a color takes the background's value", "one of its colours has the background's value"},
    {"clue color not found in palette", "a clue uses a colour that the file does not define"},
    {"clue color is the background color", "a clue has the colour of the background"},
    {"column clue color used by no row", "a column clue uses a colour that no row uses"},
    {"grid larger than the size limit", "a grid in it is larger than 1024 cells a side"},
    {"invalid puzzle width", "the width must be a whole number from 1 to 1024"},
    {"invalid puzzle height", "the height must be a whole number from 1 to 1024"},
    {"puzzle width exceeds the limit of 1024",
     "the width is more than 1024 cells, the most a puzzle can have"},
    {"puzzle height exceeds the limit of 1024",
     "the height is more than 1024 cells, the most a puzzle can have"},
    {"clue number too large", "a clue number is too large"},
    {"negative clue number", "a clue number is negative"},
    {"width changed after the columns block", "the width changes after the column clues"},
    {"height changed after the rows block", "the height changes after the row clues"},
    {"rows block repeated", "the row clues are given twice"},
    {"columns block repeated", "the column clues are given twice"},
    {"glue triangles are not supported (not a rectangular nonogram)",
     "it is a puzzle with glue triangles, which cannot be played here"},
    {"triddlers (hexagonal grids) are not supported",
     "it is a puzzle on a hexagonal grid, which cannot be played here"},
    {"multicolor puzzles are not supported by .mk format",
     "the .mk format cannot store colours: save the puzzle as .non or .g to keep them"},
    {"multicolor puzzles are not supported by .nin format",
     "the .nin format cannot store colours: save the puzzle as .non or .g to keep them"},
    {"multicolor pictures are not supported by .pbm format",
     "a .pbm picture has only black and white: save a colour picture as .png"},
    {"too many colors for the .g format",
     "the puzzle has more colours than the .g format can store: save it as .non instead"},
    {"invalid color value", "a colour value is out of range"},
    {"too many colors",
     "it has more than 31 colours besides the background, the most a puzzle can have"},
    {"could not open puzzle file", "the file could not be opened"},
    {"attempted to access invalid puzzle cell", "a cell outside the grid was used"},
};

// Returns phrases without a capital or full stop, since the callers pass them through as_sentence.
// Codes not listed here keep the system's own description.
std::string reason_of_code(std::error_code code) {
    switch (code.value()) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return "the disk is full";
    case EACCES:
    case EPERM:
        return "there is no permission to write there";
    case EROFS:
        return "the disk is read-only";
    case ENOTDIR:
        return "a file stands where a folder should be";
    case ENOENT:
        return "the folder does not exist";
    default:
        return code.message();
    }
}

// Drops the "operation:" prefixes of the program's messages ("PuzzleGrid::at: ...",
// "::read_grid: ..."): a leading word without spaces, followed by a colon and a space.
std::string without_operation_names(std::string text) {
    // Prefixes can be nested, so this repeats: "a: b: two words" becomes "two words". It stops at
    // the first colon whose left side contains a space, which is part of the sentence.
    for (;;) {
        const std::size_t colon = text.find(": ");
        if (colon == std::string::npos || text.substr(0, colon).find(' ') != std::string::npos) {
            return text;
        }
        text.erase(0, colon + 2);
    }
}

// Whether the standard library raised the error rather than this program: its containers,
// strings and number conversions throw exactly these types ("vector::_M_range_check: ...",
// "stoi"), and its other errors are no runtime_error or logic_error at all
// (bad_function_call, bad_variant_access). The program's own errors have types of their own
// or are plain runtime_error and logic_error. What the text says is never looked at: it may
// hold a name from a file.
bool is_library_error(const std::exception& error) {
    const std::type_info& type = typeid(error);
    for (const std::type_info* library :
         {&typeid(std::out_of_range), &typeid(std::invalid_argument), &typeid(std::length_error),
          &typeid(std::domain_error), &typeid(std::range_error), &typeid(std::overflow_error),
          &typeid(std::underflow_error)}) {
        if (type == *library) {
            return true;
        }
    }
    if (dynamic_cast<const std::regex_error*>(&error) != nullptr) {
        return true;
    }
    return dynamic_cast<const std::runtime_error*>(&error) == nullptr &&
           dynamic_cast<const std::logic_error*>(&error) == nullptr;
}

std::string as_sentence(std::string text) {
    // Reached when a message was nothing but an operation name, such as "PuzzleGrid::at: ", and
    // removing it left nothing.
    if (text.empty()) {
        return "Something went wrong.";
    }
    if (text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    // A library's reason may already end its sentence, and must not get a second full stop.
    const char last = text.back();
    if (last != '.' && last != '!' && last != '?') {
        text += '.';
    }
    return text;
}

// What the media libraries were doing (starting, opening the window, reading a picture),
// named in their errors by the call that failed.
const std::pair<const char*, const char*> media_library_steps[] = {
    {"SDL_Init", "the video system could not be started"},
    {"IMG_Init", "the picture library could not be started"},
    {"TTF_Init", "the font library could not be started"},
    {"SDL_CreateWindow", "the window could not be opened"},
    {"SDL_CreateRenderer", "the window cannot be drawn in"},
    {"IMG_Load", "the file is not a picture that can be read"},
    {"SDL_ConvertSurfaceFormat", "the picture could not be converted"},
};

// The failed step of a media library in words, followed by the library's own reason; "" for
// other texts.
std::string media_library_reason(const std::string& what) {
    for (const auto& [call, plain] : media_library_steps) {
        // The colon and space make the whole call name match, not just the beginning of a longer
        // one.
        const std::string tag = std::string(call) + ": ";
        if (what.rfind(tag, 0) == 0) {
            // "SDL_Init: No available video device" becomes "The video system could not be
            // started: No available video device." The inner brackets make a std::string first, as
            // two C strings cannot be added.
            return as_sentence(plain + (": " + what.substr(tag.size())));
        }
    }
    return "";
}

// The readers' messages say "color"; everything else the program shows says "colour".
// Quoted text, a name taken from the file, is left as it is.
std::string in_program_spelling(const std::string& text) {
    // Static, so that the expression is compiled once. The word boundaries leave "colored" alone,
    // while the groups keep the capital and the plural: "Multicolors" becomes "Multicolours".
    static const std::regex color_word(R"(\b([Cc]|[Mm]ultic)olor(s?)\b)");
    std::string result;
    std::size_t start = 0;
    bool quoted = false;
    while (start <= text.size()) {
        // Each part runs up to and including the next quote, so the parts alternate between plain
        // and quoted. In: color "color red" only the first word changes. After an unclosed quote
        // the rest counts as quoted.
        std::size_t quote = text.find('"', start);
        const std::size_t end = quote == std::string::npos ? text.size() : quote + 1;
        const std::string part = text.substr(start, end - start);
        result += quoted ? part : std::regex_replace(part, color_word, "$1olour$2");
        quoted = !quoted;
        start = end;
        if (quote == std::string::npos) {
            break;
        }
    }
    return result;
}

// A failed lookup in a palette, by name ("ColorPalette::at: green is not defined") or by
// symbol; "" for other texts. The name comes from a file and may hold anything.
std::string palette_lookup_reason(const std::string& what) {
    // Needs the message with its operation name still in place, because that prefix tells a name
    // from a symbol.
    const std::pair<std::string, const char*> lookups[] = {
        {"ColorPalette::at: ", "colour"},
        {"ColorPalette::operator[]: color symbol ", "colour symbol"},
    };
    for (const auto& [prefix, kind] : lookups) {
        if (what.rfind(prefix, 0) != 0) {
            continue;
        }
        // A name with a zero byte in it cuts the text short.
        std::string name = what.substr(prefix.size());
        // Only an ending is removed, so a name that contains these words earlier keeps them. When
        // the ending was cut off, all that remains is the name.
        const std::string undefined = " is not defined";
        if (name.size() >= undefined.size() &&
            name.compare(name.size() - undefined.size(), undefined.size(), undefined) == 0) {
            name.erase(name.size() - undefined.size());
        }
        return std::string("The ") + kind + " \"" + name + "\" is not defined.";
    }
    return "";
}

// The reason for what the exception's text says, without the line.
std::string reason_of_text(const std::exception& error, const std::string& path) {
    if (const std::string reason = media_library_reason(error.what()); !reason.empty()) {
        return reason;
    }
    if (is_library_error(error)) {
        return "The file holds a value that cannot be read.";
    }
    if (const std::string reason = palette_lookup_reason(error.what()); !reason.empty()) {
        return reason;
    }
    std::string text = without_operation_names(error.what());
    // The path is named beside the reason already.
    if (!path.empty()) {
        const std::size_t found = text.find(" " + path);
        if (found != std::string::npos) {
            text.erase(found, path.size() + 1);
        }
    }
    for (const auto& [terse, plain] : translations) {
        if (text == terse) {
            return as_sentence(plain);
        }
    }
    const std::string xml_prefix = "not a valid XML file (";
    if (text.rfind(xml_prefix, 0) == 0 && text.back() == ')') {
        // The parser's own description: "Start-end tags mismatch".
        std::string detail = text.substr(xml_prefix.size(), text.size() - xml_prefix.size() - 1);
        if (!detail.empty() && detail[0] >= 'A' && detail[0] <= 'Z') {
            detail[0] = static_cast<char>(detail[0] - 'A' + 'a');
        }
        return as_sentence("the file is not valid XML: " + detail);
    }
    return as_sentence(in_program_spelling(text));
}

} // namespace

std::string plain_reason(const std::exception& error, const std::string& path) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "There is not enough memory.";
    }
    if (dynamic_cast<const NotARegularFile*>(&error) != nullptr) {
        return "There is a folder (or something else that is not a file) of this name: choose "
               "another name.";
    }
    if (const auto* write = dynamic_cast<const FileWriteError*>(&error)) {
        return as_sentence(reason_of_code(write->reason()));
    }
    if (const auto* system = dynamic_cast<const std::system_error*>(&error)) {
        return as_sentence(reason_of_code(system->code()));
    }
    const std::string reason = reason_of_text(error, path);
    if (const auto* line = dynamic_cast<const ErrorLine*>(&error); line && line->line() > 0) {
        return "Line " + std::to_string(line->line()) + ": " + reason;
    }
    return reason;
}

std::string failure_reason(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return "There is not enough memory.";
    }
    const std::string what = error.what();
    if (const std::string reason = media_library_reason(what); !reason.empty()) {
        return reason;
    }
    if (is_library_error(error)) {
        return "An internal error stopped the program.";
    }
    std::string text = as_sentence(without_operation_names(what));
    if (text.rfind("Could not open font ", 0) == 0) {
        text += " Install the GNU FreeFont fonts (on Debian, the package fonts-freefont-ttf).";
    }
    return text;
}

std::string shorten_middle(const std::string& text, std::size_t max_characters) {
    std::vector<std::size_t> starts; // byte offset of every character
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx; all others
        // start one.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    // Below 3 there is no room for a character on each side of the ellipsis, so the text is
    // returned whole, longer than asked. From 3 up, tail is at least 1, which keeps the index into
    // starts below in range.
    if (starts.size() <= max_characters || max_characters < 3) {
        return text;
    }
    const std::size_t kept = max_characters - 1; // one for the ellipsis
    // The beginning gets the odd character. For 100 characters and a limit of 60, kept is 59, head
    // 30 and tail 29: characters 0 to 29, the ellipsis, then 71 to 99.
    const std::size_t head = (kept + 1) / 2;
    const std::size_t tail = kept - head;
    return text.substr(0, starts[head]) + "\xE2\x80\xA6" +
           text.substr(starts[starts.size() - tail]);
}

// Only the displayed path is shortened. plain_reason gets the full one, as it must equal the path
// inside the message to be removed.
std::string load_error_message(const std::string& path, const std::exception& error) {
    return "Error loading puzzle:\n\n" + shorten_middle(path, longest_path) + "\n\n" +
           plain_reason(error, path);
}

std::string save_error_message(const std::string& path, const std::exception& error) {
    return "Error saving puzzle:\n\n" + shorten_middle(path, longest_path) + "\n\n" +
           plain_reason(error, path);
}

std::string progress_save_error_message(const std::string& puzzle_path,
                                        const std::exception& error) {
    // Shows the file name without its folder, and gives plain_reason no path, so a path that the
    // message mentions stays in it.
    const std::string name = std::filesystem::path(puzzle_path).filename().string();
    return "Your progress could not be saved.\n\n" + shorten_middle(name, longest_path) + "\n\n" +
           plain_reason(error);
}
