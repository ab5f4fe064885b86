// A polite stop for headless runs: SIGTERM, SIGINT, SIGHUP and SIGQUIT ask the run to stop after
// the frame in flight, so that it flushes the store, prints its summary, writes what was asked
// (a recording) and exits with the conventional status, 128 + the signal's number.
//
// Usage: Install() once before the run; the frame loops stop when Requested(); the process exits
// with ExitStatus(what it would return otherwise). A second signal of the same kind ends the
// process at once, as if nothing were installed (a run stuck outside its frame loop can still be
// stopped). Reading a script from standard input waits through WaitToRead(), which a stop signal
// ends whenever it comes, even just before the wait begins. A signal the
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
enum class Input { Readable, Stopped, Failed };
/// Waits until `fd` has something to read (or its end), or a stop signal arrives. Failed leaves
/// the poll's errno. The stop signals are held back from the look at the flag to the wait, which
/// lets them through: one sent between the two ends the wait at once.
Input WaitToRead(int fd);
/// Forgets a received signal (tests).
void Reset();

}  // namespace StopSignals
