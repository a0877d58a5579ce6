// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Sixteen hexadecimal digits of the FNV-1a hash of text: the same for the same text in every
// run and every build, unlike std::hash, so it can name files.
std::string stable_hash_of(const std::string& text);
