// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/grade_cache.hpp"

#include "files/atomic_file.hpp"
#include "paths/user_folders.hpp"
#include "save/stable_hash.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Reads, looks up and writes a text file of grades whose keys are 16 lowercase hex digits. Loading
// and storing apply the same two checks, so the map holds only lines that can be read back.
// Entries carry a rising order number: trim uses it to drop the oldest, and save sorts by it, so
// ages survive a reload even though the numbers start again from zero.
const std::string header = "tavlo-grades 1";
constexpr std::size_t hash_length = 16;

bool is_key(const std::string& text) {
    return text.size() == hash_length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool is_grade_word(const std::string& text) {
    return !text.empty() && text.size() <= 16 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

GradeCache GradeCache::load(const std::string& path) {
    GradeCache cache;
    cache.file_path = path;
    std::ifstream in(path);
    std::string line;
    // The cache returned here already has its path, so a later save replaces a file with a
    // different first line.
    if (!in || !std::getline(in, line) || line != header) {
        return cache;
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        std::string grade;
        std::string extra;
        // The third read has to fail: a line counts only with exactly two words on it.
        if (fields >> key >> grade && !(fields >> extra) && is_key(key) && is_grade_word(grade)) {
            // When a key occurs twice in the file, the later line wins and brings its newer order.
            cache.grades[key] = {grade, cache.next_order++};
        }
    }
    cache.trim();
    // Clears the mark that trim may have set: dropping entries while loading does not count as a
    // change, and the file keeps its extra lines until a save.
    cache.unsaved = false;
    return cache;
}

std::string GradeCache::key_of(const std::string& content) {
    return stable_hash_of(content);
}

std::optional<std::string> GradeCache::find(const std::string& key) const {
    const auto it = grades.find(key);
    if (it == grades.end()) {
        return std::nullopt;
    }
    return it->second.grade;
}

void GradeCache::store(const std::string& key, const std::string& grade) {
    if (!is_key(key) || !is_grade_word(grade)) {
        return;
    }
    Entry& entry = grades[key];
    // A new entry starts with an empty grade, which differs from every accepted word, so it is
    // marked unsaved as well. Storing the same grade again only makes the entry the newest,
    // without marking a change.
    if (entry.grade != grade) {
        entry.grade = grade;
        unsaved = true;
    }
    entry.order = next_order++;
    trim();
}

void GradeCache::trim() {
    if (grades.size() <= max_entries) {
        return;
    }
    std::vector<unsigned long long> orders;
    orders.reserve(grades.size());
    for (const auto& [key, entry] : grades) {
        orders.push_back(entry.order);
    }
    // Order numbers are unique, so the middle one splits the entries cleanly: with 100001 of them,
    // index 50000 has 50000 smaller orders before it; those go and 50001 entries stay.
    const auto middle = orders.begin() + static_cast<std::ptrdiff_t>(orders.size() / 2);
    std::nth_element(orders.begin(), middle, orders.end());
    const unsigned long long oldest_kept = *middle;
    std::erase_if(grades, [&](const auto& item) { return item.second.order < oldest_kept; });
    unsaved = true;
}

bool GradeCache::save() {
    if (file_path.empty()) {
        return true;
    }
    std::string text = header + "\n";
    // In the order stored, so that a trim after the next load drops the oldest.
    std::vector<std::pair<unsigned long long, const std::string*>> order;
    for (const auto& [key, entry] : grades) {
        // Points at the key inside the map instead of copying it, which holds as long as the map
        // is not changed before the text is built.
        order.emplace_back(entry.order, &key);
    }
    std::sort(order.begin(), order.end());
    for (const auto& [_, key] : order) {
        text += *key + " " + grades.at(*key).grade + "\n";
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(file_path).parent_path();
    if (!folder.empty()) {
        // The cache folder is made in the user's folder, never the user's folder itself: one
        // that has gone meanwhile stays gone.
        if (folder.has_parent_path() &&
            !std::filesystem::is_directory(folder.parent_path(), error)) {
            return false;
        }
        create_user_folder(folder.string(), error);
        if (error) {
            return false;
        }
    }
    try {
        write_file_atomically(file_path, text);
    } catch (const std::exception&) {
        return false;
    }
    // Reached only after a successful write; the failure returns above leave the mark as it was,
    // so changed still reports what is not on the disk.
    unsaved = false;
    return true;
}
