// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SIGTERM and SIGHUP (logout, shutdown, a closed terminal) only set a flag that the frame
// loop reads: the program then saves what it can and ends by itself, with status 0, before
// the session manager loses patience.
void install_termination_handlers();
// True once after a signal came; the request is used up by asking.
bool take_termination_request();
// Whether a signal came, leaving the request for take_termination_request.
bool termination_requested();
