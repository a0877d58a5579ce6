// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/opened_puzzle.hpp"

#include "formats/puzzle_file.hpp"
#include "save/progress_key.hpp"
#include "save/save_manager.hpp"

std::string progress_collection_of(const Puzzle& puzzle) {
    return progress_key_of(puzzle, "").collection;
}

std::string progress_name_of(const Puzzle& puzzle, const std::string& path) {
    return progress_key_of(puzzle, path).name;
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
    opened.line_states = find_line_states(opened.puzzle);
    return opened;
}
