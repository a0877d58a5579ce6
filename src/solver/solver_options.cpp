// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/solver_options.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <sched.h>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr long most_threads = 1024;

// The columns are name, field, default, lowest, highest and meaning. Construction, parsing and the
// help text all read these rows, and the fields of SolverOptions have no initialisers of their
// own, so a new field needs a row here or it starts with an indeterminate value.
const SolverOption options_table[] = {
    {"memory", &SolverOptions::memory_mib, 0, 0, 1L << 24,
     "MiB the SAT engines may take the process to; 0 = the smaller of 1 GiB and a quarter "
     "of physical memory"},
    {"threads", &SolverOptions::threads, 0, 0, most_threads,
     "cores for one puzzle; 0 = every core the process may run on"},
    {"search_ms", &SolverOptions::search_ms, 100, 0, 1L << 30,
     "on one core, the search works alone this long (its own processor time) before the SAT "
     "engine takes over"},
    {"sat_delay_ms", &SolverOptions::sat_delay_ms, 50, 0, 1L << 30,
     "on several cores, the search works alone this long before the SAT engines join"},
    {"cube_percent", &SolverOptions::cube_percent, 0, 0, 100,
     "on several cores, the share of the SAT engines, in percent, that split the puzzle into "
     "cubes; the others (at least one) take on the whole puzzle"},
    {"symmetry", &SolverOptions::symmetry, 1, 0, 1,
     "1 = the SAT engines try pictures with the clues' symmetry first"},
    {"probe_useless_rounds", &SolverOptions::probe_useless_rounds, 64, 1, 1L << 20,
     "probing rounds in a row that learn nothing before probing pauses"},
    {"probe_longest_pause", &SolverOptions::probe_longest_pause, 4096, 1, 1L << 30,
     "the longest pause of probing, in search nodes"},
    {"probe_cells_per_round", &SolverOptions::probe_cells_per_round, 1500, 1, 1L << 30,
     "the most cells one probing round tries"},
};

// Gives 0 when the system reports no usable figure, which memory_budget_bytes() takes as unknown.
// With 4096-byte pages, 2097152 pages make 8 GiB.
std::size_t physical_memory_bytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || page_size <= 0) {
        return 0;
    }
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size);
}

std::optional<long> whole_number(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "12x"; a
    // number too large for long sets the error. A minus sign is accepted, which leaves negative
    // values to the callers' range checks.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

SolverOptions::SolverOptions() {
    for (const SolverOption& option : options_table) {
        this->*option.field = option.default_value;
    }
}

std::span<const SolverOption> solver_options() {
    return options_table;
}

void set_solver_option(SolverOptions& options, std::string_view assignment) {
    const std::size_t equals = assignment.find('=');
    // Without '=' the whole text is the name, so "threads" alone is reported as lacking a value,
    // not as unknown. Only the first '=' splits: "threads=4=2" gives the value "4=2", which is
    // refused.
    const std::string_view name = assignment.substr(0, equals);
    const auto found =
        std::find_if(std::begin(options_table), std::end(options_table),
                     [&](const SolverOption& option) { return option.name == name; });
    if (found == std::end(options_table)) {
        throw std::invalid_argument("unknown solver option \"" + std::string(name) + "\"");
    }
    const std::optional<long> value = equals == std::string_view::npos
                                          ? std::nullopt
                                          : whole_number(assignment.substr(equals + 1));
    if (!value || *value < found->lowest || *value > found->highest) {
        throw std::invalid_argument("solver option " + std::string(name) +
                                    " needs a whole number from " + std::to_string(found->lowest) +
                                    " to " + std::to_string(found->highest));
    }
    // Reached once every check has passed, so a throw leaves the options as they were.
    options.*found->field = *value;
}

long parse_memory_mib(std::string_view text) {
    long scale = 1;
    std::string_view digits = text;
    if (!digits.empty()) {
        switch (digits.back()) {
        case 'M':
        case 'm':
            digits.remove_suffix(1);
            break;
        case 'G':
        case 'g':
            scale = 1024;
            digits.remove_suffix(1);
            break;
        default:
            break;
        }
    }
    const std::optional<long> value = whole_number(digits);
    // Dividing the limit by the scale keeps the product below from overflowing: with G the largest
    // value is 16777216 / 1024 = 16384, and "2G" returns 2048. Zero is refused, as memory_mib = 0
    // would mean the default.
    if (!value || *value <= 0 || *value > (1L << 24) / scale) {
        throw std::invalid_argument("--memory needs a size such as 512M or 2G, not \"" +
                                    std::string(text) + "\"");
    }
    return *value * scale;
}

std::size_t memory_budget_bytes(const SolverOptions& options) {
    constexpr std::size_t mib = std::size_t{1} << 20;
    if (options.memory_mib > 0) {
        return static_cast<std::size_t>(options.memory_mib) * mib;
    }
    const std::size_t one_gib = 1024 * mib;
    const std::size_t physical = physical_memory_bytes();
    // A machine with 2 GiB gets 512 MiB; from 4 GiB up the result is 1 GiB.
    return physical == 0 ? one_gib : std::min(one_gib, physical / 4);
}

int available_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts the cores this process is allowed, which can be fewer than the
    // machine has. If the call fails, for example because the kernel's mask is larger than
    // cpu_set_t, the number of online cores stands in, and max() turns a -1 from sysconf into 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}

int solving_threads(const SolverOptions& options) {
    return options.threads > 0 ? static_cast<int>(options.threads) : available_cores();
}

std::string solver_options_help() {
    constexpr std::size_t indent = 25;
    constexpr std::size_t width = 88;
    std::string text;
    for (const SolverOption& option : options_table) {
        std::string line = "  " + std::string(option.name);
        // Pads to the column of the meanings: "  memory" grows from 8 characters to 25. A name too
        // long for that still gets one space after it.
        line.resize(std::max(indent, line.size() + 1), ' ');
        line += "default " + std::to_string(option.default_value) + ", from " +
                std::to_string(option.lowest) + " to " + std::to_string(option.highest);
        text += line + "\n";
        // The meaning, wrapped at word boundaries under the name's column.
        line.assign(indent, ' ');
        std::string_view rest = option.meaning;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            // A line longer than the indent already holds a word. Without that test, a word too
            // long for the width would be preceded by an empty line.
            if (line.size() > indent && line.size() + 1 + word.size() > width) {
                text += line + "\n";
                line.assign(indent, ' ');
            }
            line += (line.size() > indent ? " " : "") + std::string(word);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
        text += line + "\n";
    }
    return text;
}
