// The signals by which the system or a user asks the program to end:
// SIGTERM (kill, the session's logout), SIGINT (Ctrl+C in the terminal) and
// SIGHUP (the terminal or the session went away).
//
// The handler does only what is safe inside a signal handler: it records
// the signal and writes one byte to a pipe whose reading end an event loop
// can watch, so a loop blocked waiting for input wakes up. The program
// itself closes on its GUI thread when its loop sees the request. A second
// signal while the first is being handled ends the process at once, with
// the signal's default action.
#pragma once

namespace os {

// Installs the handlers (once; later calls do nothing). False when the
// wake-up pipe or a handler could not be set up.
bool InstallTerminationSignals();
// Puts the default actions back, forgets a request and closes the pipe.
void RemoveTerminationSignals();
// The signal that asked the program to end, or 0.
int TerminationSignal();
// The reading end of the wake-up pipe (-1 when not installed): readable
// once a request arrived.
int TerminationSignalFd();
// Empties the wake-up pipe (the request itself stays).
void DrainTerminationSignalFd();

}  // namespace os
