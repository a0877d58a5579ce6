// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Stepping over whole UTF-8 characters in a byte string. Offsets are byte offsets; a
// malformed sequence is stepped over one byte at a time, so every offset stays reachable.

// Offset just after the character that starts at offset (text.size() at the end).
std::size_t next_character(const std::string& text, std::size_t offset);
// Offset of the start of the character that ends at offset (0 at the start).
std::size_t previous_character(const std::string& text, std::size_t offset);
// Moves count characters forward, stopping at the end of the text.
std::size_t characters_forward(const std::string& text, std::size_t offset, std::size_t count);
// Moves count characters back, stopping at the start of the text.
std::size_t characters_back(const std::string& text, std::size_t offset, std::size_t count);
