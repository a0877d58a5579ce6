// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

// The player's remembered choices: a map from lower-case keys to text, with typed access,
// kept in one file of property lines (key "value"). Reading and writing never throw: a
// missing, unreadable or damaged file gives the defaults, and a failed write keeps the
// values in memory for the next try.
class Settings {
public:
    // Values only in memory; save writes nothing.
    Settings() = default;
    // Reads the file, if any; save writes back to it.
    static Settings load(const std::string& path);
    // "settings" in the user's config folder (user_folder): $XDG_CONFIG_HOME/tavlo, else
    // ~/.config/tavlo; empty when neither can be used.
    static std::string default_path();

    const std::string& path() const { return file_path; }

    // Keys are non-empty lower-case words without white space; anything else throws
    // std::invalid_argument. A missing or unreadable value gives the fallback.
    bool get_bool(const std::string& key, bool fallback) const;
    int get_int(const std::string& key, int fallback) const;
    // The value when it lies within [lowest, highest], else the fallback: a damaged or
    // crafted file cannot hand the caller a number its arithmetic was not made for.
    int get_int(const std::string& key, int fallback, int lowest, int highest) const;
    std::string get_string(const std::string& key, const std::string& fallback = "") const;

    void set_bool(const std::string& key, bool value);
    void set_int(const std::string& key, int value);
    void set_string(const std::string& key, const std::string& value);
    void remove(const std::string& key);
    bool contains(const std::string& key) const;

    // Whether a value changed since the last load or successful save.
    bool changed() const { return unsaved; }
    // Writes every value atomically: a temporary file in the same folder, flushed to the
    // disk, then renamed over the old file. False on failure (the old file stays as it was).
    bool save();
    // Saves when a value changed since the last attempt, so a folder that cannot be written
    // costs one try per change rather than one per call. The result of save, or true.
    bool save_if_changed();

private:
    void set(const std::string& key, std::string value);

    std::string file_path;
    std::map<std::string, std::string> values;
    bool unsaved = false;
    bool write_pending = false;
};
