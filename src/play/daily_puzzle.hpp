// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generate/generator.hpp"

#include <compare>
#include <optional>
#include <string>

// A day of the calendar, as the player's clock shows it.
struct CalendarDate {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31

    auto operator<=>(const CalendarDate&) const = default;
};

// The local calendar date of this moment.
CalendarDate local_date_today();
// "YYYY-MM-DD".
std::string date_text(CalendarDate date);
// The date of a "YYYY-MM-DD" text; nothing for anything else, impossible days included.
std::optional<CalendarDate> date_from_text(const std::string& text);
CalendarDate day_after(CalendarDate date);
// 0 for Monday to 6 for Sunday.
int weekday_of(CalendarDate date);

// The daily puzzle of a date, the same for every player on that day: its seed comes from the
// date's "YYYY-MM-DD" text alone, its size and difficulty from the weekday, from 15x15 easy
// on Monday to 30x30 hard on Sunday. (A seed that makes no puzzle is followed by the next.)
GeneratorOptions daily_puzzle_options(CalendarDate date);
// "Daily puzzle YYYY-MM-DD".
std::string daily_puzzle_title(CalendarDate date);
// "daily-YYYY-MM-DD": the id that marks the puzzle as the daily puzzle of that date.
std::string daily_puzzle_id(CalendarDate date);
// "Daily YYYY-MM-DD.non".
std::string daily_puzzle_file_name(CalendarDate date);
// The date of a daily puzzle's id; nothing for any other id.
std::optional<CalendarDate> daily_puzzle_date(const std::string& id);

// The run of consecutive days on which the daily puzzle was solved on its own day.
struct DailyStreak {
    std::optional<CalendarDate> last_solved;
    int days = 0;
};

// The streak once the daily puzzle of `day` is solved on that day: one more when the last one
// solved was the day before, unchanged when it was that day, else a new run of one.
DailyStreak streak_after_solving(DailyStreak streak, CalendarDate day);
// The run that still counts on `today`: broken, and 0, once a whole day went by unsolved.
int current_streak(const DailyStreak& streak, CalendarDate today);
