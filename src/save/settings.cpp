// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/settings.hpp"

#include "files/atomic_file.hpp"
#include "files/regular_file.hpp"
#include "formats/text_helpers.hpp"
#include "paths/user_folders.hpp"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

// A settings file is a few hundred bytes; anything far larger is not one of ours.
constexpr std::size_t max_file_size = 1 << 20;

void check_key(const std::string& key) {
    bool valid = !key.empty();
    for (char c : key) {
        // As a signed char, a byte from 0x80 up would be negative and fail the test against ' ';
        // unsigned, the bytes of UTF-8 letters pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f || (c >= 'A' && c <= 'Z') || c == '"') {
            valid = false;
        }
    }
    if (!valid) {
        throw std::invalid_argument("Settings: invalid key \"" + key + "\"");
    }
}

// A value line is the key, white space and the escaped value in double quotes.
bool is_quoted_value(const std::string& line) {
    const std::string text = trim(line);
    const std::size_t space = text.find_first_of(" \t");
    if (space == std::string::npos) {
        return false;
    }
    const std::string value = trim(text.substr(space));
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// The map runs in key order, so equal values always give equal text. Only the map is written:
// comments and lines that load skipped are gone after the next save.
std::string settings_text(const std::map<std::string, std::string>& values) {
    std::ostringstream out;
    out << "# Tavlo settings\n";
    for (const auto& [key, value] : values) {
        out << key << " \"" << escape(value) << "\"\n";
    }
    return out.str();
}

// Writes text to path through the program's atomic file writing; false on any failure.
bool write_atomically(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        // The folder must exist before the write, which puts its temporary file there.
        create_user_folder(folder.string(), error);
        if (error) {
            return false;
        }
    }
    try {
        write_file_atomically(path.string(), text);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

} // namespace

Settings Settings::load(const std::string& path) {
    Settings settings;
    // Set before reading, so that a missing or unreadable file still leaves save a place to write
    // to.
    settings.file_path = path;
    try {
        const auto text = path.empty() ? std::nullopt : read_regular_file(path, max_file_size);
        if (!text) {
            return settings;
        }
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find('\0') != std::string::npos) {
                // Not a text file: none of it can be trusted.
                settings.values.clear();
                break;
            }
            const std::string text = trim(line);
            if (text.empty() || text.front() == '#' || !is_quoted_value(text)) {
                continue;
            }
            auto [key, value] = parse_property_line(text);
            // Of two lines with one key the later wins. Storing directly, not through set, leaves
            // both change flags false after loading.
            settings.values[key] = value;
        }
    } catch (const std::exception&) {
        // Values read before the failure go too: the player gets all the defaults, not a mixture.
        settings.values.clear();
    }
    return settings;
}

std::string Settings::default_path() {
    const std::string folder = user_folder(UserFolder::CONFIG);
    return folder.empty() ? "" : folder + "/settings";
}

// Only the exact words count: "TRUE", "1" and a missing key, which reads as "", all give the
// fallback.
bool Settings::get_bool(const std::string& key, bool fallback) const {
    const std::string value = get_string(key);
    if (value == "true") {
        return true;
    }
    if (value == "false") {
        return false;
    }
    return fallback;
}

// The whole text must be one number that fits an int. "12px" stops at the 'p' and "99999999999" is
// out of range, so both give the fallback; so does " 12", since from_chars skips no white space.
int Settings::get_int(const std::string& key, int fallback) const {
    const std::string value = get_string(key);
    int number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    if (value.empty() || error != std::errc() || stop != end) {
        return fallback;
    }
    return number;
}

// A value outside the range is replaced, not clamped: with a fallback of 5 and a range of 1 to 10,
// a stored 50 gives 5. The fallback itself is not checked against the range.
int Settings::get_int(const std::string& key, int fallback, int lowest, int highest) const {
    const int number = get_int(key, fallback);
    return number >= lowest && number <= highest ? number : fallback;
}

std::string Settings::get_string(const std::string& key, const std::string& fallback) const {
    check_key(key);
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

void Settings::set_bool(const std::string& key, bool value) {
    set(key, value ? "true" : "false");
}

void Settings::set_int(const std::string& key, int value) {
    set(key, std::to_string(value));
}

void Settings::set_string(const std::string& key, const std::string& value) {
    set(key, value);
}

void Settings::remove(const std::string& key) {
    check_key(key);
    // Removing a key that is not there sets no flag and so causes no write.
    if (values.erase(key) > 0) {
        unsaved = true;
        write_pending = true;
    }
}

bool Settings::contains(const std::string& key) const {
    check_key(key);
    return values.count(key) > 0;
}

void Settings::set(const std::string& key, std::string value) {
    check_key(key);
    // The value is passed as an lvalue, so the map gets a copy and the original is still whole for
    // the comparison and the move below. A new key counts as a change; setting an equal value
    // again does not.
    auto [position, inserted] = values.try_emplace(key, value);
    if (!inserted && position->second == value) {
        return;
    }
    position->second = std::move(value);
    unsaved = true;
    write_pending = true;
}

bool Settings::save() {
    // Cleared before the attempt, whatever its outcome: after a failure save_if_changed waits for
    // the next change, while unsaved stays true and changed still reports the difference.
    write_pending = false;
    if (file_path.empty()) {
        unsaved = false;
        return true;
    }
    bool ok = false;
    try {
        ok = write_atomically(file_path, settings_text(values));
    } catch (const std::exception&) {
        ok = false;
    }
    if (ok) {
        unsaved = false;
    }
    return ok;
}

// True does not prove that the values are on disk: after a failed save it is returned until
// something changes again. Ask changed for that.
bool Settings::save_if_changed() {
    return !write_pending || save();
}
