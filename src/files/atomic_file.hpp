// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Replaces the file at path with text so that a reader, or the next start after a crash,
// finds either the whole old file or the whole new one. The text goes to a temporary file
// with a unique name in the same folder, which is flushed, synced and then renamed over
// path. On any failure the old file is untouched, the temporary file is removed and
// std::system_error is thrown with the reason (a full disk, no permission, ...).
// Temporary files that a killed writer left behind in the folder are removed on the first
// save to that folder in a run.
// A link at path is never followed: the new file takes the link's place, with the usual
// permissions of a new file (a link's target, say /dev/full, lends it nothing). Anything
// else that is not a regular file is refused (check_write_target).
void write_file_atomically(const std::string& path, std::string_view text);

// Throws NotARegularFile when path exists and is neither a regular file nor a link: every
// write of the program goes through this one check.
void check_write_target(const std::string& path);

// Whether a file name is one of the temporary names above; the browser never lists them.
bool is_temporary_file_name(const std::string& name);

// Removes the temporary files in folder whose writer is gone. A writer holds a lock on its
// temporary file for as long as it exists, so a file that can be locked was left by a writer
// that was killed.
void remove_stray_temporary_files(const std::string& folder);
