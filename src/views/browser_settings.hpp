// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/file_entry.hpp"

class ViewManager;

// What the file browser remembers between uses: the order of the list and whether hidden
// files and folders are shown.
struct BrowserSettings {
    FileSortOrder sort_order = FileSortOrder::NAME;
    bool show_hidden = false;
};

BrowserSettings load_browser_settings(ViewManager& manager);
void store_browser_settings(ViewManager& manager, const BrowserSettings& settings);
