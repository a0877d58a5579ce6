// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/saved_view.hpp"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <vector>

namespace {

// Numbers past this are no place in any puzzle the program opens.
constexpr double largest_coordinate = 1e7;

// Reads count numbers from the start of the text, or gives nothing at all when one is missing, not
// finite or too large, so a caller never sees half a pair.
std::optional<std::vector<double>> read_numbers(const std::string& text, std::size_t count) {
    std::istringstream in(text);
    // With the classic locale "12.50" reads the same whatever decimal sign the user's locale has,
    // matching what write_saved_view writes.
    in.imbue(std::locale::classic());
    std::vector<double> numbers(count);
    for (double& number : numbers) {
        // The bound also keeps the later casts to int in range.
        if (!(in >> number) || !std::isfinite(number) || std::abs(number) >= largest_coordinate) {
            return std::nullopt;
        }
    }
    return numbers;
}

// Creates the view at the first usable line, so the lines may come in any order and a file without
// them leaves it empty.
SavedView& view_in(std::optional<SavedView>& view) {
    if (!view) {
        view = SavedView{};
    }
    return *view;
}

} // namespace

bool read_saved_view_line(const std::string& key, const std::string& value,
                          std::optional<SavedView>& view) {
    if (key == "zoom") {
        // The fraction is cut off, so "16.9" gives 16. A value below 1, such as "0.5", would
        // become 0, which complete_saved_view takes for a missing zoom.
        if (const auto numbers = read_numbers(value, 1); numbers && (*numbers)[0] >= 1) {
            view_in(view).cell_size = static_cast<int>((*numbers)[0]);
        }
        return true;
    }
    if (key == "centre") {
        if (const auto numbers = read_numbers(value, 2)) {
            view_in(view).centre_column = (*numbers)[0];
            view_in(view).centre_row = (*numbers)[1];
        }
        return true;
    }
    if (key == "cursor") {
        if (const auto numbers = read_numbers(value, 2);
            numbers && (*numbers)[0] >= 0 && (*numbers)[1] >= 0) {
            SavedView& place = view_in(view);
            place.cursor_shown = true;
            place.cursor_column = static_cast<int>((*numbers)[0]);
            place.cursor_row = static_cast<int>((*numbers)[1]);
        }
        return true;
    }
    return false;
}

void complete_saved_view(std::optional<SavedView>& view) {
    // An accepted zoom is at least 1, so 0 marks a view made from centre or cursor lines alone.
    if (view && view->cell_size == 0) {
        view.reset();
    }
}

void write_saved_view(std::ostream& out, const SavedView& view) {
    // A stream of its own keeps the locale, the fixed notation and the two decimals (7.5 becomes
    // "7.50") from sticking to out.
    std::ostringstream centre;
    centre.imbue(std::locale::classic());
    centre << std::fixed << std::setprecision(2) << view.centre_column << ' ' << view.centre_row;
    out << "zoom " << view.cell_size << '\n';
    out << "centre \"" << centre.str() << "\"\n";
    if (view.cursor_shown) {
        out << "cursor \"" << view.cursor_column << ' ' << view.cursor_row << "\"\n";
    }
}
