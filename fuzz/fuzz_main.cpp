// SPDX-License-Identifier: GPL-3.0-or-later
// One libFuzzer binary per target; TAVLO_FUZZ_TARGET names the check it runs.
#include "fuzz_checks.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void print_memory_report() {
    std::fprintf(stderr, "fuzz_%s: %s\n", TAVLO_FUZZ_TARGET, memory_report().c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // TAVLO_FUZZ_MEMORY_REPORT=1 prints the input nearest to the memory limit at the end.
    if (std::getenv("TAVLO_FUZZ_MEMORY_REPORT") != nullptr) {
        std::atexit(print_memory_report);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzCheck check = fuzz_check(TAVLO_FUZZ_TARGET);
    if (check == nullptr) {
        std::fprintf(stderr, "unknown fuzz target %s\n", TAVLO_FUZZ_TARGET);
        std::abort();
    }
    try {
        check({reinterpret_cast<const char*>(data), size});
    } catch (const FuzzFailure& failure) {
        std::fprintf(stderr, "fuzz_%s: %s\n", TAVLO_FUZZ_TARGET, failure.what());
        std::abort();
    }
    return 0;
}
