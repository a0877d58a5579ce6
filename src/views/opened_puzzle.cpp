#include "views/opened_puzzle.hpp"

#include "formats/puzzle_file.hpp"
#include "save/save_manager.hpp"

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

OpenedPuzzle open_puzzle_file(const std::string& path, const SaveManager& saves) {
    OpenedPuzzle opened;
    opened.puzzle = load_puzzle_file(path, &opened.goal);
    opened.path = path;
    opened.record = PuzzleProgress(path);
    opened.progress_damaged =
        saves.load_progress(opened.record, path, progress_collection_of(opened.puzzle),
                            progress_name_of(opened.puzzle, path));
    restore_into(opened.puzzle, opened.record.progress);
    // The line checks the puzzle screen would make in its first frame; on a large puzzle
    // they are most of the work.
    opened.puzzle.update_lines(false);
    opened.conflicts = find_line_conflicts(opened.puzzle);
    return opened;
}
