// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generate/difficulty.hpp"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>

// The difficulty grades of puzzle files, worked out on a worker thread of its own so that no
// frame waits for them, and kept in a GradeCache file by the files' content (written every
// half minute at most while grades are added, and when the object goes). A file asked
// for is read and hashed on the worker; a file whose content is in the cache is answered at
// once, the others are graded one at a time after every cached answer waiting. The frame
// loop only polls: version() changes whenever an answer arrives.
class PuzzleGrades {
public:
    // A file's answer: `difficulty` is empty when the puzzle has no settled grade (no single
    // solution, unreadable, or too long to grade).
    struct Answer {
        std::optional<Difficulty> difficulty;
    };

    // A grading stops after this long and leaves the puzzle without a grade.
    static constexpr double grading_timeout_seconds = 20;
    // Files larger than this are not graded.
    static constexpr std::uintmax_t largest_graded_file = 4 * 1024 * 1024;

    // An empty cache path keeps the grades only in memory.
    explicit PuzzleGrades(std::string cache_path);
    // Stops the grading under way and writes the cache.
    ~PuzzleGrades();
    PuzzleGrades(const PuzzleGrades&) = delete;
    PuzzleGrades& operator=(const PuzzleGrades&) = delete;

    // Asks for the grade of the file at path, forgetting any answer given for it before (the
    // file may have changed). An urgent request goes before every other waiting.
    void request(const std::string& path, bool urgent = false);
    // Forgets every request still waiting (the folder they came from is no longer shown);
    // the grading under way goes on, so that its work is kept.
    void drop_waiting();
    // The answer for path, once there.
    std::optional<Answer> answer(const std::string& path) const;
    // Changes whenever an answer arrives.
    std::uint64_t version() const { return answers_version.load(std::memory_order_acquire); }
    // Whether requests are waiting or being worked on.
    bool busy() const;

private:
    struct Lookup {
        std::string path;
        std::string key;
    };
    void run();
    void look_up(const std::string& path);
    void grade(const Lookup& lookup);
    void deliver(const std::string& path, Answer answer);

    std::string cache_path;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> lookups; // paths to read and find in the cache
    std::deque<Lookup> gradings;     // paths read, not in the cache
    std::set<std::string> waiting;   // paths in either queue or in work
    std::unordered_map<std::string, Answer> answers;
    std::atomic<std::uint64_t> answers_version{0};
    std::atomic<bool> stopping{false};
    std::thread worker;
};

// "Easy", "Medium", "Hard" or "Expert".
std::string difficulty_caption(Difficulty difficulty);
// The same in the player's language, for showing; file names keep the English caption.
const char* shown_difficulty(Difficulty difficulty);
