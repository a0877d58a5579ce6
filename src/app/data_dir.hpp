// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A directory counts as the data directory when it holds images/tavlo.png (the window icon).
bool has_marker(const std::string& dir, char separator);

// Whether the executable runs from the folder it was built in (CMake leaves its cache there).
bool is_build_folder(const std::string& base);

// Where the data directory is, given the executable's directory:
// - from a build folder, the first of base, base/../data and base/../../data that has the
//   marker, joined as plain strings (".." stays unresolved); the installed directory when
//   none has it;
// - installed, the installed directory, or base/../share/tavlo when the whole prefix was
//   moved; the installed directory when neither has the marker. Folders beside an installed
//   binary (/usr/data, /data for /usr/bin) belong to others and are never probed.
std::string find_data_dir(const std::string& base, char separator, const std::string& installed_dir,
                          bool from_build_folder);
