// A polite stop for headless runs: SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the run to stop after
// the frame in flight, so that it flushes the store, prints its summary, writes what was asked
// (a recording) and exits with the conventional status, 128 + the signal's number.
//
// Usage: Install() once before the run; the frame loops stop when Requested(); the process exits
// with ExitStatus(what it would return otherwise). A second signal of the same kind ends the
// process at once, as if nothing were installed (a run stuck outside its frame loop can still be
// stopped). Reading a script from standard input is interrupted too, not resumed. A signal the
// process was started ignoring (under nohup, or as a shell's background job) stays ignored.
// The window polls Requested() too and closes as if its close button were clicked.
#pragma once

namespace StopSignals {

/// Installs the handlers; safe to call again.
void Install();
/// The first stop signal received, or 0.
int Received();
inline bool Requested() { return Received() != 0; }
/// 128 + the signal once one arrived, else `status`.
int ExitStatus(int status);
/// "SIGTERM" and so on.
const char* Name(int signal);
/// Forgets a received signal (tests).
void Reset();

}  // namespace StopSignals
