#include "app/StopSignals.h"

#include <csignal>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

volatile std::sig_atomic_t g_received = 0;

extern "C" void NoteStop(int signal) {
    if (g_received == 0) g_received = signal;
}

}  // namespace

namespace StopSignals {

void Install() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read (a script on standard input) returns, and the run ends.
    // SA_RESETHAND: the next signal of the kind takes its default course.
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kSignals) {
        // A signal ignored from the start stays ignored: nohup, or a shell's background job.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int Received() { return g_received; }

int ExitStatus(int status) { return g_received != 0 ? 128 + g_received : status; }

const char* Name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    case SIGQUIT: return "SIGQUIT";
    default: return "a signal";
    }
}

void Reset() { g_received = 0; }

}  // namespace StopSignals
