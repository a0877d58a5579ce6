// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The catalogue folder of a command-line tool, from where its executable is: <dir>/locale
// in the build folder it was built in, <dir>/../share/locale for a moved installation, else
// the folder it was installed for.
std::string tool_locale_dir(const std::string& executable_dir);

// Makes a command-line program speak the language of its environment, or of the setting
// when that is not empty (see language.hpp).
void use_tool_language(const std::string& setting = "");
