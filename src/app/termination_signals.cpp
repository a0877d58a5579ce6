// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/termination_signals.hpp"

#include <csignal>

namespace {

volatile std::sig_atomic_t requested = 0;

extern "C" void note_termination(int) {
    requested = 1;
}

} // namespace

void install_termination_handlers() {
    struct sigaction action {};
    action.sa_handler = note_termination;
    sigemptyset(&action.sa_mask);
    // System calls resume: a frame in the middle of a file write finishes it.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool take_termination_request() {
    const bool taken = requested != 0;
    requested = 0;
    return taken;
}

bool termination_requested() {
    return requested != 0;
}
