#pragma once

#include <string>

// A directory counts as the data directory when it holds images/tavlo.png (the window icon).
bool has_marker(const std::string& dir, char separator);

// The first of base, base/../data and base/../../data that has the marker, joined as plain
// strings (".." stays unresolved); last_resort when none has it, accepted without a test.
std::string find_data_dir(const std::string& base, char separator, const std::string& last_resort);
