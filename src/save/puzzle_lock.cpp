#include "save/puzzle_lock.hpp"

#include "save/canonical_path.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// FNV-1a: the same name for the same file in every run and every build.
std::string hash_name_of(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

} // namespace

RecordLock lock_puzzle(const Paths& paths, const std::string& puzzle_file) {
    if (paths.user_dir.empty() || puzzle_file.empty()) {
        return RecordLock();
    }
    const std::string folder = paths.user_dir + paths.separator + "locks";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return RecordLock(folder + paths.separator + "puzzle-" +
                      hash_name_of(canonical_file_path(puzzle_file)) + ".lock");
}
