// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into the sanitizer builds of the tests that open SDL's video. SDL unloads its video,
// input and font drivers when it quits, so what they leak is reported from unknown modules and
// can be neither suppressed nor told apart from a leak of ours; leak checking is off for these
// binaries only. Every other sanitizer check stays on.
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
