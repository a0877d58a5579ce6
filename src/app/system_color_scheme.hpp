// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop's colour-scheme preference, as the freedesktop settings portal gives it
// (org.freedesktop.appearance color-scheme on the session bus).
enum class SystemColorScheme { NO_PREFERENCE, PREFER_DARK, PREFER_LIGHT };

// Asks the portal, waiting at most a moment; no session bus, no portal or an answer of an
// unexpected form all give NO_PREFERENCE.
SystemColorScheme read_system_color_scheme();

// The scheme a portal value stands for: 1 dark, 2 light, anything else no preference.
SystemColorScheme color_scheme_from_portal_value(unsigned value);
