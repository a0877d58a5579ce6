#include "views/browser_settings.hpp"

namespace {

BrowserSettings remembered;

} // namespace

BrowserSettings load_browser_settings(ViewManager&) {
    return remembered;
}

void store_browser_settings(ViewManager&, const BrowserSettings& settings) {
    remembered = settings;
}
