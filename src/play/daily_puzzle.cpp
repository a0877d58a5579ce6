// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/daily_puzzle.hpp"

#include "save/stable_hash.hpp"
#include "text/translate.hpp"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

namespace chrono = std::chrono;

// Derives all about a day's puzzle from its calendar date: the options, title, id and file name,
// and the run of days solved. The "YYYY-MM-DD" text is the common form, used in the names and
// hashed for the seed, while day and weekday arithmetic goes through chrono. An id can be turned
// back into its date.
chrono::year_month_day as_ymd(CalendarDate date) {
    return chrono::year_month_day{chrono::year{date.year},
                                  chrono::month{static_cast<unsigned>(date.month)},
                                  chrono::day{static_cast<unsigned>(date.day)}};
}

CalendarDate from_ymd(chrono::year_month_day date) {
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

struct DailyShape {
    int side;
    Difficulty difficulty;
    int colors;
};

// Monday to Sunday: the week grows in size and difficulty, with colour on Friday.
constexpr std::array<DailyShape, 7> week = {{
    {15, Difficulty::easy, 1},
    {15, Difficulty::medium, 1},
    {20, Difficulty::medium, 1},
    {20, Difficulty::hard, 1},
    {25, Difficulty::medium, 2},
    {25, Difficulty::hard, 1},
    {30, Difficulty::hard, 1},
}};

const std::string daily_id_prefix = "daily-";

} // namespace

CalendarDate local_date_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string date_text(CalendarDate date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::optional<CalendarDate> date_from_text(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    // Only digits may reach std::stoi, which would otherwise accept a sign or leading spaces, and
    // throw on letters.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
    }
    const CalendarDate date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)),
                            std::stoi(text.substr(8, 2))};
    // Digits in the right places can still name no day: 2027-02-30 is refused here.
    if (!as_ymd(date).ok()) {
        return std::nullopt;
    }
    return date;
}

CalendarDate day_after(CalendarDate date) {
    // Going through a count of days carries over months and years: 2027-01-31 becomes 2027-02-01.
    return from_ymd(chrono::year_month_day{chrono::sys_days{as_ymd(date)} + chrono::days{1}});
}

int weekday_of(CalendarDate date) {
    // iso_encoding: 1 for Monday to 7 for Sunday.
    return static_cast<int>(chrono::weekday{chrono::sys_days{as_ymd(date)}}.iso_encoding()) - 1;
}

// The weekday picks the row of the table: 2027-01-31 is a Sunday, index 6, so its puzzle is 30x30,
// hard and in one colour.
GeneratorOptions daily_puzzle_options(CalendarDate date) {
    const DailyShape& shape = week[static_cast<std::size_t>(weekday_of(date))];
    GeneratorOptions options;
    options.width = shape.side;
    options.height = shape.side;
    options.difficulty = shape.difficulty;
    options.colors = shape.colors;
    // The hash text is read as a hexadecimal number. A change to the date's text or to the hash
    // would give every date another seed, and so another puzzle.
    options.seed = std::stoull(stable_hash_of(date_text(date)), nullptr, 16);
    return options;
}

std::string daily_puzzle_title(CalendarDate date) {
    // TRANSLATORS: the title of the day's generated puzzle; {} is the date, as 2027-01-31.
    return fill_in(tr("Daily puzzle {}"), {date_text(date)});
}

std::string daily_puzzle_id(CalendarDate date) {
    return daily_id_prefix + date_text(date);
}

std::string daily_puzzle_file_name(CalendarDate date) {
    return "Daily " + date_text(date) + ".non";
}

// What follows the prefix must be a whole valid date, so "daily-2027-02-30" gives nothing.
std::optional<CalendarDate> daily_puzzle_date(const std::string& id) {
    if (!id.starts_with(daily_id_prefix)) {
        return std::nullopt;
    }
    return date_from_text(id.substr(daily_id_prefix.size()));
}

DailyStreak streak_after_solving(DailyStreak streak, CalendarDate day) {
    // Solving the same day's puzzle again must not count twice. A streak of 0 days falls through
    // and becomes 1.
    if (streak.last_solved == day && streak.days > 0) {
        return streak;
    }
    // With 4 days up to 2027-01-31, solving on 2027-02-01 gives 5; solving on 2027-02-02 starts
    // again at 1.
    const bool continues = streak.last_solved && day_after(*streak.last_solved) == day;
    return {day, continues ? streak.days + 1 : 1};
}

int current_streak(const DailyStreak& streak, CalendarDate today) {
    if (!streak.last_solved || streak.days <= 0) {
        return 0;
    }
    // A streak that ended yesterday still counts, since today's puzzle can still be solved. A last
    // day later than today gives 0.
    if (*streak.last_solved == today || day_after(*streak.last_solved) == today) {
        return streak.days;
    }
    return 0;
}
