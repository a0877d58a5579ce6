// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <exception>
#include <string>

// What the user is told when a file cannot be read or written: the file, then the problem
// in plain words. The program's own messages lose the name of the operation that raised
// them, and library texts never reach the user.

// The problem as one sentence: capitalised, ending in a full stop, after "Line N: " when
// the error names the line of the file it concerns. The path, when the message repeats it,
// is left out, since the messages below name the file on their own.
std::string plain_reason(const std::exception& error, const std::string& path = "");

// Why the program had to stop, for standard error: the program's own messages without the
// names of the operations, in a sentence; a library's text means a fault of the program.
std::string failure_reason(const std::exception& error);

// The text itself when it has at most max_characters characters, else its beginning and end
// with "…" between them (counting UTF-8 characters, never splitting one).
std::string shorten_middle(const std::string& text, std::size_t max_characters);

// "Error loading puzzle:", the file and the problem.
std::string load_error_message(const std::string& path, const std::exception& error);
// "Error saving puzzle:", the file and the problem.
std::string save_error_message(const std::string& path, const std::exception& error);
// "Your progress could not be saved", the puzzle and the problem.
std::string progress_save_error_message(const std::string& puzzle_path,
                                        const std::exception& error);
