#include "save/save_manager.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "formats/grid_text.hpp"
#include "formats/text_helpers.hpp"

namespace {

constexpr std::size_t max_slug_length = 32;
constexpr int max_candidates = 9999;

// The `file` value of an existing progress file, or "" when it has none.
std::string file_of_progress(std::istream& in) {
    std::string line;
    while (read_line(in, line)) {
        auto [key, value] = parse_property_line(line);
        if (key == "file") {
            return value;
        }
    }
    return "";
}

void read_progress(std::istream& in, PuzzleProgress& record) {
    std::string line;
    while (read_line(in, line)) {
        auto [key, value] = parse_property_line(line);
        if (key == "file") {
            record.file = value;
        } else if (key == "completed") {
            record.completed = value == "yes";
        } else if (key == "best_time") {
            record.best_time = static_cast<uint32_t>(parse_time(value));
        } else if (key == "time") {
            record.time = static_cast<uint32_t>(parse_time(value));
        } else if (key == "solution") {
            read_grid_block(in, record.solution);
        } else if (key == "progress") {
            read_grid_block(in, record.progress);
        }
    }
}

std::string progress_text(const PuzzleProgress& record) {
    std::ostringstream out;
    out << "file \"" << escape(record.file) << "\"\n";
    out << "completed " << (record.completed ? "yes" : "no") << '\n';
    out << "best_time \"" << format_time(record.best_time, true) << "\"\n";
    out << "time \"" << format_time(record.time, true) << "\"\n";
    // A block without rows would let the reader take the next line ("progress") for one of
    // its colour lines, and the progress grid for the solution. Only damaged files give a
    // completed record without a solution. A puzzle saved from the editor has a solution,
    // the author's picture, without being completed.
    if (!record.solution.cells.empty()) {
        out << "solution\n";
        write_grid_block(out, record.solution);
        out << '\n';
    }
    out << "progress\n";
    write_grid_block(out, record.progress);
    out << '\n';
    return out.str();
}

// Writes the text to path and forces it to the disk; false on any failure.
bool write_durably(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fflush(file) == 0 && ok;
#if defined(_WIN32)
    ok = _commit(_fileno(file)) == 0 && ok;
#else
    ok = fsync(fileno(file)) == 0 && ok;
#endif
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

} // namespace

std::string SaveManager::slugify(const std::string& text) {
    std::string slug;
    for (char c : text) {
        if (is_space(c)) {
            slug += '_';
        } else if (is_letter(c) || is_digit(c)) {
            slug += to_lower(std::string(1, c));
        } else if (c == '&') {
            slug += "and";
        } else if (c == '/' || c == ':' || c == '\\') {
            slug += '-';
        }
    }
    if (slug.size() > max_slug_length) {
        slug.resize(max_slug_length);
    }
    return slug;
}

std::string SaveManager::progress_path(const std::string& file, const std::string& collection,
                                       const std::string& name) const {
    std::string c = slugify(collection);
    if (c.empty()) {
        c = "default";
    }
    std::string n = slugify(name);
    if (n.empty()) {
        n = "untitled";
    }
    const char separator = paths_->separator;
    const std::string dir = paths_->saves_dir() + separator + c + separator;
    for (int k = 0; k < max_candidates; ++k) {
        std::string candidate = dir + n + (k == 0 ? "" : std::to_string(k)) + ".psv";
        std::ifstream in(candidate, std::ios::binary);
        if (!in) {
            return candidate;
        }
        if (file_of_progress(in) == file) {
            return candidate;
        }
    }
    return dir + n + ".psv";
}

void SaveManager::load_progress(PuzzleProgress& record, const std::string& file,
                                const std::string& collection, const std::string& name) const {
    std::string path = progress_path(file, collection, name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        record = PuzzleProgress(file);
        return;
    }
    read_progress(in, record);
}

void SaveManager::save_progress(const PuzzleProgress& record, const std::string& file,
                                const std::string& collection, const std::string& name) const {
    std::string path = progress_path(file, collection, name);
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (!directory.empty() && !std::filesystem::exists(directory)) {
        std::filesystem::create_directories(directory);
    }
    // A crash or a full disk while writing must not cost the previous progress: write a
    // temporary file beside it and rename it over the old one only once it is complete.
    const std::string temporary = path + ".tmp";
    std::error_code error;
    if (!write_durably(temporary, progress_text(record))) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("SaveManager::save_progress: could not save to file " + path);
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("SaveManager::save_progress: could not save to file " + path);
    }
}
