/*
 * Makes sure a time service answers when the settings point at this machine, by forking a child
 * that serves it. The constructor leaves things alone if the address is elsewhere or something
 * already accepts connections there; otherwise it records the child, its address and its log.
 * WaitUntilAnswering then polls until the child listens or has exited, and the destructor stops
 * it. A positive m_child means a child that is still ours to stop and reap, and m_note tells the
 * outcome in words.
 */
#include "app/LocalTimeService.h"
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include "server/TimeService.h"
#include "core/InstallSettings.h"
#include "platform/desktop/UserFolders.h"

namespace {
bool SplitAddress(const std::string& address, std::string& host, std::string& port) {
    // The last colon separates the port, since an IPv6 host has colons of its own: "[::1]:8080"
    // gives "::1" and "8080".
    size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    host = address.substr(0, colon);
    port = address.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    return !host.empty() && !port.empty();
}

// Where the child's request lines go: the state folder, else nowhere.
std::string LogFile() {
    auto env = UserFolders::ProcessEnvironment();
    std::string base;
    // A relative path is ignored, and the home folder is used instead.
    if (const char* state = env("XDG_STATE_HOME"); state && state[0] == '/') base = state;
    else if (std::string home = UserFolders::Home(env); !home.empty()) base = home + "/.local/state";
    if (base.empty()) return "/dev/null";
    std::error_code ec;
    std::filesystem::create_directories(base + "/zorblet", ec);
    return ec ? "/dev/null" : base + "/zorblet/time-service.log";
}
}  // namespace

std::string LocalTimeService::LoopbackAddress(const std::string& timeServiceUrl) {
    auto a = InstallSettings::ParseAddress(timeServiceUrl);
    if (!a || a->scheme != "http" || !InstallSettings::IsLoopback(a->host)) return "";
    // Brackets keep an IPv6 host apart from the port; SplitAddress takes them off again.
    const bool v6 = a->host.find(':') != std::string::npos;
    return (v6 ? "[" + a->host + "]" : a->host) + ":" + std::to_string(a->port);
}

bool LocalTimeService::Answers(const std::string& address, int milliseconds) {
    std::string host, port;
    if (!SplitAddress(address, host, port)) return false;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return false;
    bool answered = false;
    // A name may resolve to several addresses, and one that accepts is enough. The time limit
    // holds for each address, not for the whole call, and no request is sent.
    for (addrinfo* a = found; a && !answered; a = a->ai_next) {
        int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            answered = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t len = sizeof error;
            // A socket turns writable when the attempt ends, even in failure, so SO_ERROR has to
            // tell whether it connected. A poll that times out returns 0 and counts as no answer.
            answered = poll(&p, 1, milliseconds) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
        }
        close(fd);
    }
    freeaddrinfo(found);
    return answered;
}

LocalTimeService::LocalTimeService(const std::string& timeServiceUrl) {
    const std::string address = LoopbackAddress(timeServiceUrl);
    if (address.empty()) { m_note = "the time service is elsewhere: " + timeServiceUrl; return; }
    if (Answers(address, 300)) { m_note = "the time service on " + address + " answers"; return; }
    const std::string log = LogFile();
    const pid_t parent = getpid();
    // Text still buffered would be copied into the child by fork and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    if (child < 0) { m_note = "the time service on " + address + " could not be started"; return; }
    if (child == 0) {
        // Ends when the game does, even if the game is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Had the game died between fork and prctl, the signal would never come; a changed parent
        // shows that case.
        if (getppid() != parent) _exit(0);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        int none = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (out >= 0) { dup2(out, STDOUT_FILENO); dup2(out, STDERR_FILENO); }
        if (none >= 0) dup2(none, STDIN_FILENO);
        // _exit leaves without running the exit handlers and static destructors the child copied
        // from the game.
        _exit(RunTimeService({"time-service", "--listen", address}));
    }
    m_child = child;
    m_address = address;
    m_log = log;
    m_note = "the time service on " + address + " is served by the game";
}

void LocalTimeService::WaitUntilAnswering() {
    if (m_child <= 0 || m_answered) return;
    // A few milliseconds as a rule (the child binds at once); a second at most.
    for (int i = 0; i < 200; ++i) {
        if (Answers(m_address, 5)) { m_answered = true; return; }
        int status = 0;
        // With WNOHANG the call returns 0 while the child runs. Once it is reaped, its number may
        // go to another process, so m_child is cleared to keep the destructor from signalling it.
        if (waitpid(m_child, &status, WNOHANG) == m_child) {
            // It could not listen there (the address taken, or not this machine's).
            m_child = -1;
            m_note = "the time service on " + m_address + " could not be served (see " + m_log + ")";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The child is kept, so a later call waits for it again and the destructor still ends it.
    m_note += " (not answering yet)";
}

LocalTimeService::~LocalTimeService() {
    if (m_child <= 0) return;
    kill(m_child, SIGTERM);
    int status = 0;
    // Waits until the child is gone, so no zombie stays behind; a wait cut short by a signal is
    // taken up again.
    while (waitpid(m_child, &status, 0) < 0 && errno == EINTR) {}
}
