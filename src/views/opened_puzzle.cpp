#include "views/opened_puzzle.hpp"

#include "formats/format_errors.hpp"
#include "formats/puzzle_format.hpp"
#include "save/save_manager.hpp"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

const std::string default_collection = "Default";

// The file name of a path without its folders.
std::string file_name_of(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

} // namespace

std::string progress_collection_of(const Puzzle& puzzle) {
    return puzzle.property("collection").value_or(default_collection);
}

std::string progress_name_of(const Puzzle& puzzle, const std::string& path) {
    if (auto id = puzzle.property("id")) {
        return *id;
    }
    if (auto title = puzzle.property("title")) {
        return *title;
    }
    std::string name = file_name_of(path);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

OpenedPuzzle open_puzzle_file(const std::string& path, const Paths& paths) {
    // Only regular files: a named pipe would block the program until something writes to
    // it, and a device such as /dev/zero never ends.
    std::error_code not_regular;
    std::ifstream in;
    if (std::filesystem::is_regular_file(path, not_regular)) {
        in.open(path, std::ios::binary);
    }
    if (!in.is_open() || !in) {
        throw std::runtime_error("PuzzleView::load: could not open puzzle file " + path);
    }
    OpenedPuzzle opened;
    opened.path = path;
    read_puzzle(in, opened.puzzle, format_of(path));

    opened.record = PuzzleProgress(path);
    SaveManager(&paths).load_progress(opened.record, path, progress_collection_of(opened.puzzle),
                                      progress_name_of(opened.puzzle, path));
    restore_into(opened.puzzle, opened.record.progress);

    if (opened.puzzle.width() == 0 || opened.puzzle.height() == 0) {
        throw InvalidPuzzleFile("PuzzleView::load: puzzle has a size of 0");
    }
    // The line checks the puzzle screen would make in its first frame; on a large puzzle
    // they are most of the work.
    opened.puzzle.update_lines(false);
    return opened;
}
