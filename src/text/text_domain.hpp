// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The gettext domain of the program's catalogue: <locale dir>/<language>/LC_MESSAGES/tavlo.mo.
inline constexpr const char* text_domain = "tavlo";
