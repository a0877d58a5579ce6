// SPDX-License-Identifier: GPL-3.0-or-later
// The view manager's generated puzzles: "New puzzle...", the daily puzzle and its streak,
// and the grades of puzzle files.
#include "model/puzzle.hpp"
#include "paths/paths.hpp"
#include "ui/puzzle_grades.hpp"
#include "views/new_puzzle_view.hpp"
#include "views/view_manager.hpp"

namespace {

// Opens the views for generated puzzles and keeps the daily streak in the user settings under two
// keys, a day and a length. Both the shown streak and its update start from that stored pair and
// judge it against today's date. The grades object is made on first use and then handed to later
// callers.
const std::string streak_day_key = "daily_last_solved";
const std::string streak_length_key = "daily_streak";

DailyStreak stored_streak(const Settings& settings) {
    DailyStreak streak;
    streak.last_solved = date_from_text(settings.get_string(streak_day_key, ""));
    streak.days = settings.get_int(streak_length_key, 0, 0, 1'000'000);
    return streak;
}

} // namespace

PuzzleGrades& ViewManager::puzzle_grades() {
    if (!grades) {
        const Paths& paths = *resource_paths;
        // An empty user folder gives an empty cache path; joining it anyway would give a path that
        // starts at the root of the file system.
        const std::string cache = paths.user_dir.empty() ? ""
                                                         : paths.user_dir + paths.separator +
                                                               "cache" + paths.separator + "grades";
        grades = std::make_shared<PuzzleGrades>(cache);
    }
    return *grades;
}

int ViewManager::daily_streak() const {
    return current_streak(stored_streak(user_settings), today());
}

void ViewManager::new_puzzle() {
    push(std::make_shared<NewPuzzleView>(this));
}

void ViewManager::daily_puzzle() {
    push(std::make_shared<NewPuzzleView>(this, today()));
}

void ViewManager::count_daily_solved(const Puzzle& puzzle) {
    const std::optional<std::string> id = puzzle.property("id");
    // Read once, so that the day checked and the day stored are the same even if midnight passes
    // in between.
    const CalendarDate day = today();
    // Only the day's own puzzle counts, solved on that day.
    if (!id || daily_puzzle_date(*id) != day) {
        return;
    }
    const DailyStreak streak = streak_after_solving(stored_streak(user_settings), day);
    user_settings.set_string(streak_day_key, date_text(day));
    user_settings.set_int(streak_length_key, streak.days);
}
