// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/puzzle_grades.hpp"

#include "formats/puzzle_file.hpp"
#include "generate/grader.hpp"
#include "save/grade_cache.hpp"
#include "text/translate.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

// Grades puzzle files on one worker thread fed by two queues. A requested path enters lookups; the
// worker reads and hashes the file, and either answers from the cache or moves the path to
// gradings, which it serves only while lookups is empty. The waiting set holds each path from its
// request to its answer, and a path taken out of it meanwhile gets none. The mutex guards the
// queues, the set and the answers, while the cache belongs to the worker alone.
const std::string no_grade_word = "none";
using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds save_interval{30};

std::optional<std::string> read_small_file(const std::string& path) {
    std::error_code error;
    // file_size returns the largest possible value when it fails, so a failure is refused like a
    // file that is too large. A file of exactly the limit is still read.
    if (!std::filesystem::is_regular_file(path, error) ||
        std::filesystem::file_size(path, error) > PuzzleGrades::largest_graded_file || error) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

PuzzleGrades::Answer answer_of_word(const std::string& word) {
    return {difficulty_from_name(word)};
}

} // namespace

std::string difficulty_caption(Difficulty difficulty) {
    std::string caption = difficulty_name(difficulty);
    // Relies on a name that starts with a lower-case ASCII letter: 'e' is 101, and 101 - 97 + 65
    // gives 69, 'E'.
    caption[0] = static_cast<char>(caption[0] - 'a' + 'A');
    return caption;
}

const char* shown_difficulty(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::easy:
        return tr_context("difficulty", "Easy");
    case Difficulty::medium:
        return tr_context("difficulty", "Medium");
    case Difficulty::hard:
        return tr_context("difficulty", "Hard");
    case Difficulty::expert:
        break;
    }
    return tr_context("difficulty", "Expert");
}

PuzzleGrades::PuzzleGrades(std::string cache_path) : cache_path(std::move(cache_path)) {
    // Started in the body, when all members exist, because run uses them at once.
    worker = std::thread([this] { run(); });
}

PuzzleGrades::~PuzzleGrades() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex although it is atomic: otherwise the worker could find it false,
        // miss the notification and then sleep for good, and join would never return.
        stopping.store(true);
    }
    wake.notify_all();
    worker.join();
}

void PuzzleGrades::request(const std::string& path, bool urgent) {
    {
        std::lock_guard lock(mutex);
        answers.erase(path);
        if (waiting.contains(path)) {
            if (!urgent) {
                return;
            }
            // Moved to the front of whichever queue holds it.
            for (auto it = gradings.begin(); it != gradings.end(); ++it) {
                if (it->path == path) {
                    // Copied out first, because erasing ends the element and the iterator; for the
                    // same reason the loop is left right after.
                    Lookup moved = *it;
                    gradings.erase(it);
                    gradings.push_front(std::move(moved));
                    return;
                }
            }
            std::erase(lookups, path);
            lookups.push_front(path);
            return;
        }
        waiting.insert(path);
        if (urgent) {
            lookups.push_front(path);
        } else {
            lookups.push_back(path);
        }
    }
    wake.notify_one();
}

void PuzzleGrades::drop_waiting() {
    std::lock_guard lock(mutex);
    // Only queued paths leave the set. One that the worker has already taken from its queue stays
    // in it and still gets its answer.
    for (const std::string& path : lookups) {
        waiting.erase(path);
    }
    for (const Lookup& lookup : gradings) {
        waiting.erase(lookup.path);
    }
    lookups.clear();
    gradings.clear();
}

std::optional<PuzzleGrades::Answer> PuzzleGrades::answer(const std::string& path) const {
    std::lock_guard lock(mutex);
    const auto it = answers.find(path);
    // Nothing here means not answered yet; an Answer with an empty difficulty means the file was
    // dealt with and has no grade.
    if (it == answers.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool PuzzleGrades::busy() const {
    std::lock_guard lock(mutex);
    return !waiting.empty();
}

void PuzzleGrades::deliver(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex);
    // A request dropped meanwhile wants no answer; one made again does.
    if (waiting.erase(path) > 0) {
        answers[path] = answer;
        // Raised after the answer is stored, so a reader who sees the new version finds the answer
        // there.
        answers_version.fetch_add(1, std::memory_order_release);
    }
}

void PuzzleGrades::run() {
    // Only this thread touches the cache.
    GradeCache cache = cache_path.empty() ? GradeCache() : GradeCache::load(cache_path);
    Clock::time_point last_save = Clock::now();
    while (true) {
        std::string path;
        std::optional<Lookup> to_grade;
        {
            std::unique_lock lock(mutex);
            // The condition is tested before sleeping too, so requests that arrived during a
            // grading are not missed.
            wake.wait(lock, [this] { return stopping || !lookups.empty() || !gradings.empty(); });
            if (stopping) {
                break;
            }
            if (!lookups.empty()) {
                path = std::move(lookups.front());
                lookups.pop_front();
            } else {
                to_grade = std::move(gradings.front());
                gradings.pop_front();
            }
        }
        if (to_grade) {
            GradeOptions options;
            options.timeout = std::chrono::duration<double>(grading_timeout_seconds);
            options.threads = 1;
            std::optional<Difficulty> difficulty;
            try {
                difficulty = grade_puzzle(load_puzzle_file(to_grade->path), stopping, options);
            } catch (const std::exception&) {
                difficulty.reset();
            }
            if (stopping) {
                break; // cancelled: not a grade to keep
            }
            // A failed grading is stored as well, so the same content is not graded again at the
            // next request.
            cache.store(to_grade->key, difficulty ? difficulty_name(*difficulty) : no_grade_word);
            // Written now and then, and when the grades stop, rather than after every grade.
            if (Clock::now() - last_save >= save_interval) {
                cache.save();
                last_save = Clock::now();
            }
            deliver(to_grade->path, {difficulty});
            continue;
        }
        const std::optional<std::string> content = read_small_file(path);
        if (!content) {
            // Nothing is stored for a file that cannot be read or is too large, so a later request
            // tries it afresh.
            deliver(path, {});
            continue;
        }
        // The key comes from the content alone, so a renamed or copied file finds its grade.
        const std::string key = GradeCache::key_of(*content);
        if (const std::optional<std::string> word = cache.find(key)) {
            deliver(path, answer_of_word(*word));
            continue;
        }
        std::lock_guard lock(mutex);
        // The lock was not held while reading, so the request may have been dropped by now; it is
        // then not worth a grading.
        if (waiting.contains(path)) {
            gradings.push_back({path, key});
        }
    }
    // The interval is checked only after a grading, so the last grades may still be unsaved here.
    if (cache.changed()) {
        cache.save();
    }
}
