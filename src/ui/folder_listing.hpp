// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/file_entry.hpp"

#include <functional>
#include <string>
#include <vector>

class PuzzleGrades;
class SaveManager;
class SolvedPuzzles;

// The entries of a folder as the file browser lists them, in no order: its folders and its
// puzzle files, or with a filter the files whose names it accepts (as plain files). Hidden
// names only when shown; the leftovers of interrupted saves never. A folder that cannot be
// read lists what was read before the error.
std::vector<FileEntry> list_folder(const std::string& directory, bool show_hidden,
                                   const std::function<bool(const std::string&)>& filter = {});

// How many of the puzzle files directly inside the folder are solved.
FolderTally tally_folder(const std::string& directory, bool show_hidden,
                         const SolvedPuzzles& solved);
// "3 of 14 solved"; empty for a folder without puzzles.
std::string tally_text(const FolderTally& tally);

// What "Next puzzle" opens after the puzzle file at path: of the puzzles of its folder, in the
// order the browser lists them (order, hidden files shown or not), the first one after it,
// going round past the end, that is not solved and can be read. Empty when none is left.
// The difficulty order takes the grades known to grades, when given.
std::string next_unsolved_puzzle(const std::string& path, FileSortOrder order, bool show_hidden,
                                 const SaveManager& saves, const PuzzleGrades* grades = nullptr);
