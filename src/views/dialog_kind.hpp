// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The buttons a message box offers, with the numbers the dialog requests have always used.
enum class DialogKind : int {
    OKAY = 0,          // "Okay"
    YES_NO = 1,        // "Yes", "No"
    YES_NO_CANCEL = 2, // "Yes", "No", "Cancel"
};
