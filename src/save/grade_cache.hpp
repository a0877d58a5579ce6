// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

// The difficulty grades of puzzle files, found by a stable hash of the file's bytes, so that
// a file is graded once however it is named or moved, and again once its content changes.
// Kept in a file of lines "HASH GRADE"; the grade is a word ("easy", ..., or "none" for a
// puzzle without a settled grade). Reading and writing never throw: a missing or damaged file
// gives an empty cache (damaged lines are skipped) and a failed write keeps the grades in
// memory.
class GradeCache {
public:
    // More entries than this, and the oldest half (by the order they were stored) goes.
    static constexpr std::size_t max_entries = 100'000;

    // Only in memory; save writes nothing.
    GradeCache() = default;
    // Reads the file at path, if any; save writes back to it.
    static GradeCache load(const std::string& path);

    // The key of a file's content.
    static std::string key_of(const std::string& content);

    std::optional<std::string> find(const std::string& key) const;
    void store(const std::string& key, const std::string& grade);
    std::size_t size() const { return grades.size(); }
    bool changed() const { return unsaved; }
    // Writes every entry atomically, making the file's folder if it is missing (but not the
    // folder that holds that); false on failure.
    bool save();

private:
    struct Entry {
        std::string grade;
        unsigned long long order = 0;
    };
    void trim();

    std::string file_path;
    std::map<std::string, Entry> grades;
    unsigned long long next_order = 0;
    bool unsaved = false;
};
