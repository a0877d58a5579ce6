// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

// Folders as written -> their canonical paths, kept by a caller that resolves many files.
using CanonicalFolders = std::map<std::string, std::string>;

// The one name of a file however it was typed: absolute, with ".", ".." and links resolved
// as far as the path exists. A relative path is taken from the current folder. With
// known_folders, each folder is resolved only once.
std::string canonical_file_path(const std::string& file, CanonicalFolders* known_folders = nullptr);
