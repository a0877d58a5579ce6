// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The properties every fuzz target checks on one input. They are shared by the libFuzzer
// binaries and by the test suite, which replays the inputs that once broke them.

// The code under test broke a promise on this input (wrong result, unexpected exception).
// Crashes, hangs and huge allocations are caught by the sanitizers and libFuzzer instead.
class FuzzFailure : public std::logic_error {
public:
    explicit FuzzFailure(const std::string& message) : std::logic_error(message) {}
};

using FuzzCheck = void (*)(std::string_view input);

struct FuzzTarget {
    const char* name;
    FuzzCheck check;
};

// Every target, by the name of its binary (fuzz_<name>) and of its regression folder.
const std::vector<FuzzTarget>& fuzz_targets();
// nullptr for an unknown name.
FuzzCheck fuzz_check(std::string_view name);

// The input that came nearest to the memory limit of reading so far, as one line of text.
std::string memory_report();

// Random stroke, tool and undo sequences on a small puzzle (controller_check.cpp).
void check_controller(std::string_view input);

// Random sizes, colours, difficulties and seeds of the generator (generate_check.cpp).
void check_generate(std::string_view input);
