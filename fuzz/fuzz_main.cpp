// One libFuzzer binary per target; TAVLO_FUZZ_TARGET names the check it runs.
#include "fuzz_checks.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
