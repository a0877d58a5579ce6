// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The path a player typed into the file view's name box, made absolute: "~" and "~/..."
// start at home, a relative path starts at base (the folder shown). "." and ".." are
// resolved in the text, without following links, and a trailing separator is dropped.
std::string resolve_typed_path(const std::string& typed, const std::string& base,
                               const std::string& home);
