// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Text from outside (file names, messages quoting them) made safe to print where a reader or
// a terminal takes it in. Valid UTF-8 passes unchanged, except as said below.

// For a line on a terminal: control characters (C0, DEL and C1) and bytes that are not UTF-8
// become \n, \r, \t or \xNN, and a backslash becomes \\, so that no byte can move the cursor,
// start an escape sequence or begin a line of its own, and the text can be read back.
std::string printable_text(std::string_view text);

// A JSON string, quotes included: control characters as \n, \uNNNN and so on, and each byte
// that is not UTF-8 as \udcNN (the convention of Python's "surrogateescape"), so that the
// output is always valid UTF-8 and the bytes can be recovered.
std::string json_quoted(std::string_view text);
