// SPDX-License-Identifier: GPL-3.0-or-later
// The daily puzzle: the date's text, the weekday's size and difficulty, the seed that only
// the date decides, and the streak of days solved.
#include "play/daily_puzzle.hpp"
#include "save/stable_hash.hpp"

#include <gtest/gtest.h>
#include <set>

namespace {

// Reading is strict about the form, so that a date has a single text. The seed and the puzzle's id
// are built from that text.
TEST(DailyPuzzle, DatesReadAndWriteAsYearMonthDay) {
    EXPECT_EQ(date_text({2027, 1, 4}), "2027-01-04");
    EXPECT_EQ(date_from_text("2028-02-29"), (CalendarDate{2028, 2, 29}));
    // The texts fail for different reasons: no text, 29 February outside a leap year, months 13
    // and 0, missing zero padding, slashes, ten characters without dashes, a trailing space, and
    // letters where digits belong.
    for (const char* bad : {"", "2027-02-29", "2027-13-01", "2027-00-10", "2027-1-4", "2027/01/04",
                            "20270104xx", "2027-01-04 ", "abcd-ef-gh"}) {
        EXPECT_EQ(date_from_text(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(day_after({2027, 1, 31}), (CalendarDate{2027, 2, 1}));
    EXPECT_EQ(day_after({2028, 2, 28}), (CalendarDate{2028, 2, 29}));
    EXPECT_EQ(day_after({2027, 12, 31}), (CalendarDate{2028, 1, 1}));
}

// The eighth day is a Monday again and must give the first day's options, so the table also shows
// that the week repeats.
TEST(DailyPuzzle, TheWeekdayDecidesSizeAndDifficulty) {
    struct Day {
        CalendarDate date;
        // Counted from Monday as 0 to Sunday as 6.
        int weekday;
        int side;
        Difficulty difficulty;
        int colors;
    };
    // 4 January 2027 is a Monday.
    const Day week[] = {
        {{2027, 1, 4}, 0, 15, Difficulty::easy, 1},   {{2027, 1, 5}, 1, 15, Difficulty::medium, 1},
        {{2027, 1, 6}, 2, 20, Difficulty::medium, 1}, {{2027, 1, 7}, 3, 20, Difficulty::hard, 1},
        {{2027, 1, 8}, 4, 25, Difficulty::medium, 2}, {{2027, 1, 9}, 5, 25, Difficulty::hard, 1},
        {{2027, 1, 10}, 6, 30, Difficulty::hard, 1},  {{2027, 1, 11}, 0, 15, Difficulty::easy, 1},
    };
    for (const Day& day : week) {
        SCOPED_TRACE(date_text(day.date));
        EXPECT_EQ(weekday_of(day.date), day.weekday);
        const GeneratorOptions options = daily_puzzle_options(day.date);
        EXPECT_EQ(options.width, day.side);
        EXPECT_EQ(options.height, day.side);
        EXPECT_EQ(options.difficulty, day.difficulty);
        EXPECT_EQ(options.colors, day.colors);
    }
}

TEST(DailyPuzzle, TheSeedComesFromTheDateAlone) {
    const CalendarDate day{2027, 3, 14};
    // The seed is the hash of the date's text read as a hexadecimal number. A change to the hash
    // or to the text's form would give a date another puzzle.
    EXPECT_EQ(daily_puzzle_options(day).seed,
              std::stoull(stable_hash_of("2027-03-14"), nullptr, 16));
    std::set<std::uint64_t> seeds;
    CalendarDate date{2027, 1, 1};
    // 2027 has 365 days, so the 366 dates run up to 1 January 2028 and cross a year's end. The set
    // drops duplicates, so two dates sharing a seed would make it smaller.
    for (int i = 0; i < 366; ++i, date = day_after(date)) {
        seeds.insert(daily_puzzle_options(date).seed);
    }
    EXPECT_EQ(seeds.size(), 366u);
    EXPECT_EQ(daily_puzzle_file_name(day), "Daily 2027-03-14.non");
    EXPECT_EQ(daily_puzzle_title(day), "Daily puzzle 2027-03-14");
    // The id leads back to its date. An id of another form gives no date, and neither does a daily
    // id naming a day that doesn't exist.
    EXPECT_EQ(daily_puzzle_date(daily_puzzle_id(day)), day);
    EXPECT_EQ(daily_puzzle_date("medium-20x20-7"), std::nullopt);
    EXPECT_EQ(daily_puzzle_date("daily-2027-02-30"), std::nullopt);
}

TEST(DailyPuzzle, TheStreakCountsDaysInARow) {
    const CalendarDate monday{2027, 1, 4};
    const CalendarDate tuesday{2027, 1, 5};
    const CalendarDate thursday{2027, 1, 7};

    DailyStreak streak = streak_after_solving({}, monday);
    EXPECT_EQ(streak.days, 1);
    EXPECT_EQ(streak_after_solving(streak, monday).days, 1) << "solved again the same day";
    streak = streak_after_solving(streak, tuesday);
    EXPECT_EQ(streak.days, 2);
    EXPECT_EQ(streak.last_solved, tuesday);

    // The streak ended on Tuesday with 2 days. It still stands on Wednesday, and by Thursday it
    // reads 0 without anything having been stored.
    EXPECT_EQ(current_streak(streak, tuesday), 2);
    EXPECT_EQ(current_streak(streak, day_after(tuesday)), 2) << "today's may still be solved";
    EXPECT_EQ(current_streak(streak, thursday), 0) << "a day went by unsolved";
    // Wednesday is missing between the last solved day and Thursday, so the count starts over at 1
    // instead of going on to 3.
    EXPECT_EQ(streak_after_solving(streak, thursday).days, 1);
    EXPECT_EQ(current_streak({}, monday), 0);
    // A year's end and a month's end are only days.
    EXPECT_EQ(streak_after_solving({CalendarDate{2027, 12, 31}, 9}, {2028, 1, 1}).days, 10);
}

} // namespace
