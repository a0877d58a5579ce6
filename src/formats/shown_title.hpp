// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

inline const std::string untitled_title = "Untitled";

// The title a puzzle is shown by: its stored title with HTML character references decoded (as
// puzzle sites write non-ASCII text); without one (a .nin or .mk file has none) the file name
// of its path; "Untitled" for a puzzle that has neither.
std::string shown_title(const std::string& stored_title, const std::string& path);
