// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/puzzle_progress.hpp"

#include <optional>
#include <ostream>
#include <string>

// The view lines of a progress file: "zoom" with the cell size, "centre" with the column and
// row at the centre of the puzzle area, and "cursor" with the cursor's column and row while
// it is shown. Files written before views were kept have none of them.

// Takes one line of the file if it is a view line (true); a value that does not read is
// passed over. A view read without a zoom is no view: see complete_saved_view.
bool read_saved_view_line(const std::string& key, const std::string& value,
                          std::optional<SavedView>& view);
// Drops a view that lacks its zoom, after the last line has been read.
void complete_saved_view(std::optional<SavedView>& view);
void write_saved_view(std::ostream& out, const SavedView& view);
