// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/browser_settings.hpp"

#include "views/view_manager.hpp"

#include <array>
#include <string>

namespace {

// Loads and stores the browser's settings through the view manager's settings, keeping the sort
// order as a name instead of a number. A name's index in sort_order_names is its FileSortOrder
// value, so loading searches the array and storing indexes it.
const std::string sort_order_key = "browser_sort_order";
const std::string show_hidden_key = "browser_show_hidden";

// In the order of FileSortOrder.
const std::array<std::string, 4> sort_order_names = {"name", "size", "completion", "difficulty"};

// "size" at index 1 gives the value 1; an unknown name falls back to NAME.
FileSortOrder sort_order_named(const std::string& name) {
    for (std::size_t i = 0; i < sort_order_names.size(); ++i) {
        if (sort_order_names[i] == name) {
            return static_cast<FileSortOrder>(i);
        }
    }
    return FileSortOrder::NAME;
}

} // namespace

BrowserSettings load_browser_settings(ViewManager& manager) {
    const Settings& settings = manager.settings();
    BrowserSettings browser;
    browser.sort_order = sort_order_named(settings.get_string(sort_order_key, "name"));
    browser.show_hidden = settings.get_bool(show_hidden_key, false);
    return browser;
}

void store_browser_settings(ViewManager& manager, const BrowserSettings& browser) {
    Settings& settings = manager.settings();
    // The index is not checked, so a new FileSortOrder value needs its name at the matching place.
    settings.set_string(sort_order_key,
                        sort_order_names[static_cast<std::size_t>(browser.sort_order)]);
    settings.set_bool(show_hidden_key, browser.show_hidden);
}
