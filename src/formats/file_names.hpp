// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The last part of a path, without its folders: "/a/b/cat.non" gives "cat.non".
std::string file_name_of(const std::string& path);

// The extension of the path's file name, from its last '.', with ASCII letters lower-cased:
// "/a/b.d/Cat.NON" gives ".non". Empty when the file name has no '.'.
std::string extension_of(const std::string& path);
