#include "app/StopSignals.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <pthread.h>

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

Input WaitToRead(int fd) {
    sigset_t stops, before;
    sigemptyset(&stops);
    for (const int signal : kSignals) sigaddset(&stops, signal);
    for (;;) {
        pthread_sigmask(SIG_BLOCK, &stops, &before);
        if (g_received != 0) {
            pthread_sigmask(SIG_SETMASK, &before, nullptr);
            return Input::Stopped;
        }
        pollfd wanted{fd, POLLIN, 0};
        // The mask from before the block: the stop signals get in during the wait and only then.
        const int ready = ppoll(&wanted, 1, nullptr, &before);
        const int error = errno;
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        if (ready > 0) return Input::Readable;
        if (ready < 0 && error == EINTR) continue;   // the flag decides, at the top
        errno = error;
        return Input::Failed;
    }
}

void Reset() { g_received = 0; }

}  // namespace StopSignals
