// Linux calls the browser's C library declares but does not have. The code that makes them (the
// script reader's wait, the time service's signal descriptor, the local time service's child)
// runs natively; here each says what the browser can do instead.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <time.h>

extern "C" {
// No signals reach a page: a plain wait for the descriptors.
int ppoll(struct pollfd* fds, nfds_t n, const struct timespec* timeout, const sigset_t*) {
    int ms = timeout ? int(timeout->tv_sec * 1000 + timeout->tv_nsec / 1000000) : -1;
    return poll(fds, n, ms);
}

int prctl(int, ...) {
    errno = ENOSYS;
    return -1;
}

int signalfd(int, const sigset_t*, int) {
    errno = ENOSYS;
    return -1;
}
}
