// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The settings of the solving heuristics. Every one is a whole number with a default, a range
// and a meaning, all given once in the table of solver_options(); a default-made value holds
// every default.
struct SolverOptions {
    SolverOptions();

    // Memory the SAT engines may take the process to, in MiB; 0 is the smaller of 1 GiB and a
    // quarter of the physical memory.
    long memory_mib;
    // Cores one puzzle is solved on; 0 is every core this process may run on.
    long threads;
    // On one core: how long the search works alone, in its own processor time, before the
    // SAT engine takes over.
    long search_ms;
    // On several cores: how long the search works alone before the SAT engines join it.
    long sat_delay_ms;
    // On several cores: the share of the SAT engines, in percent, that work on cubes of the
    // puzzle rather than on the whole of it (at least one works on the whole).
    long cube_percent;
    // Whether the SAT engines look for pictures that share the clues' symmetry first.
    long symmetry;
    // Probing rounds in a row that learn nothing before probing pauses.
    long probe_useless_rounds;
    // The longest pause of probing, in search nodes.
    long probe_longest_pause;
    // The most cells one probing round tries on a large grid.
    long probe_cells_per_round;
};

struct SolverOption {
    std::string_view name;
    long SolverOptions::*field;
    long default_value;
    long lowest;
    long highest;
    std::string_view meaning;
};

std::span<const SolverOption> solver_options();

// Sets one option from "name=value". Throws std::invalid_argument with a message for the user
// when the name is unknown or the value not a whole number in the option's range.
void set_solver_option(SolverOptions& options, std::string_view assignment);

// A memory size such as "512M", "2G" or "1500" (MiB), in MiB. Throws std::invalid_argument.
long parse_memory_mib(std::string_view text);

// The memory budget in bytes: the option, or the default for this machine.
std::size_t memory_budget_bytes(const SolverOptions& options);

// The cores one puzzle is solved on: the option, or the cores this process may run on.
int solving_threads(const SolverOptions& options);
// The cores this process may run on (at least 1).
int available_cores();

// The options table as lines for a --help text: name, default, range and meaning.
std::string solver_options_help();
