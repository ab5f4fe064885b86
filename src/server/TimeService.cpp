#include "server/TimeService.h"
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include "automation/ConsoleClock.h"
#include "app/LaunchSettings.h"
#include "server/StaticFiles.h"
#include "core/InstallSettings.h"
#include "platform/Printable.h"

namespace {
using namespace time_service;
using Clock = std::chrono::steady_clock;
constexpr const char* kDefaultListen = "127.0.0.1:8642";
constexpr size_t kLoggedBytes = 200;
constexpr const char* kPlainText = "text/plain; charset=us-ascii";
// An answer that closes its connection lingers this long for the client to read it.
constexpr auto kLinger = std::chrono::milliseconds(1000);
constexpr size_t kMaxLinger = 64 * 1024;
// On a stop signal, answers on their way get this long to go out.
constexpr auto kStopGrace = std::chrono::milliseconds(500);

long long NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string Stamp() {
    std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buf;
}

// "HOST:PORT" or "[V6]:PORT"; port 0 takes any free port.
bool SplitListen(const std::string& s, std::string& host, int& port) {
    size_t colon = s.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= s.size() || s.size() - colon > 6) return false;
    host = s.substr(0, colon);
    if (host.front() == '[') {
        if (host.back() != ']' || host.size() < 3) return false;
        host = host.substr(1, host.size() - 2);
    }
    port = 0;
    for (char c : s.substr(colon + 1)) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + (c - '0');
    }
    return port <= 65535;
}

// "%2e" and the like decoded, as a file path is looked up; nothing for a broken escape or a NUL.
std::optional<std::string> PercentDecoded(std::string_view path) {
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '%') { out += path[i]; continue; }
        if (i + 2 >= path.size() || !std::isxdigit(static_cast<unsigned char>(path[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(path[i + 2])))
            return std::nullopt;
        char c = char(std::stoi(std::string(path.substr(i + 1, 2)), nullptr, 16));
        if (c == '\0') return std::nullopt;
        out += c;
        i += 2;
    }
    return out;
}

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

struct Connection {
    enum class State { Reading, Writing, Lingering };
    int fd = -1;
    std::string peer;
    State state = State::Reading;
    std::string in;    // bytes of requests not yet answered
    std::string out;   // answer bytes not yet sent
    Clock::time_point deadline;   // the head due, the answer gone, or the linger over
    Clock::time_point since;      // when it began to wait for its current request
    int served = 0;
    bool closeAfter = false;
    size_t lingered = 0;   // bytes read and forgotten after a closing answer
};

class Server {
public:
    Server(int listenFd, int signalFd, const StaticFiles* web) : m_listen(listenFd), m_signals(signalFd), m_web(web) {}
    ~Server() {
        for (auto& c : m_connections) ::close(c->fd);
    }

    /// Serves until a stop signal; returns it.
    int Run() {
        int signal = 0;
        std::vector<pollfd> fds;
        while (signal == 0) {
            Clock::time_point now = Clock::now();
            Expire(now);
            fds.clear();
            fds.push_back({m_listen, POLLIN, 0});
            fds.push_back({m_signals, POLLIN, 0});
            for (auto& c : m_connections)
                fds.push_back({c->fd, short(c->state == Connection::State::Writing ? POLLOUT : POLLIN), 0});
            int ready = ::poll(fds.data(), fds.size(), WaitMs(now));
            if (ready < 0 && errno != EINTR) break;
            if (ready <= 0) continue;
            if (fds[1].revents) signal = ReadSignal();
            // Connections first: an accept may close (evict) one and move the others.
            size_t n = m_connections.size();
            std::vector<Connection*> due;
            for (size_t i = 0; i < n; ++i)
                if (fds[i + 2].revents) due.push_back(m_connections[i].get());
            for (Connection* c : due) {
                if (c->state == Connection::State::Writing) {
                    Write(*c);
                    if (c->fd >= 0 && c->state == Connection::State::Reading) Serve(*c);   // requests sent behind it
                } else {
                    Read(*c);
                }
            }
            Sweep();
            if (signal == 0 && (fds[0].revents & POLLIN)) Accept();
        }
        Stop();
        return signal;
    }

private:
    int WaitMs(Clock::time_point now) const {
        Clock::time_point next = now + std::chrono::seconds(1);
        for (auto& c : m_connections) next = std::min(next, c->deadline);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        return int(std::clamp<long long>(ms, 0, 1000));
    }

    int ReadSignal() {
        signalfd_siginfo info{};
        if (::read(m_signals, &info, sizeof info) != ssize_t(sizeof info)) return 0;
        return int(info.ssi_signo);
    }

    void Accept() {
        // A batch per wake-up, so a flood of connections cannot starve the rest.
        for (int i = 0; i < 64; ++i) {
            sockaddr_storage addr{};
            socklen_t len = sizeof addr;
            int fd = ::accept4(m_listen, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->peer = PeerName(addr);
            c->since = Clock::now();
            c->deadline = c->since + std::chrono::seconds(kHeadSeconds);
            auto held = m_perPeer.find(c->peer);
            if (held != m_perPeer.end() && held->second >= kMaxPerPeer && !Evict(&c->peer)) { ::close(fd); continue; }
            if (m_connections.size() >= kMaxConnections && !Evict(nullptr)) { ::close(fd); continue; }
            ++m_perPeer[c->peer];
            m_connections.push_back(std::move(c));
        }
    }

    static std::string PeerName(const sockaddr_storage& addr) {
        char text[INET6_ADDRSTRLEN] = "?";
        if (addr.ss_family == AF_INET) {
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(addr).sin_addr, text, sizeof text);
        } else if (addr.ss_family == AF_INET6) {
            const in6_addr& a6 = reinterpret_cast<const sockaddr_in6&>(addr).sin6_addr;
            if (IN6_IS_ADDR_V4MAPPED(&a6)) ::inet_ntop(AF_INET, &a6.s6_addr[12], text, sizeof text);
            else ::inet_ntop(AF_INET6, &a6, text, sizeof text);
        }
        return text;
    }

    // Closes the connection (of `peer`, or of anyone) that has waited longest for a request it has
    // not finished sending; answers on their way are never cut. False when there is none.
    bool Evict(const std::string* peer) {
        Connection* oldest = nullptr;
        for (auto& c : m_connections) {
            if (c->fd < 0 || c->state == Connection::State::Writing || (peer && c->peer != *peer)) continue;
            if (!oldest || c->since < oldest->since) oldest = c.get();
        }
        if (!oldest) return false;
        Close(*oldest);
        Sweep();
        return true;
    }

    void Close(Connection& c) {
        if (c.fd < 0) return;
        ::close(c.fd);
        c.fd = -1;
        auto it = m_perPeer.find(c.peer);
        if (it != m_perPeer.end() && --it->second == 0) m_perPeer.erase(it);
    }

    // Drops the closed connections from the list.
    void Sweep() {
        std::erase_if(m_connections, [](const std::unique_ptr<Connection>& c) { return c->fd < 0; });
    }

    void Expire(Clock::time_point now) {
        for (auto& c : m_connections) {
            if (c->fd < 0 || now < c->deadline) continue;
            // An idle kept-alive connection just ends; a request that did not arrive in time gets 408.
            if (c->state == Connection::State::Reading && !(c->in.empty() && c->served > 0))
                Fail(*c, 408, "-", "-");
            else
                Close(*c);
        }
        Sweep();
    }

    void Read(Connection& c) {
        char buf[16 * 1024];
        // A few reads per wake-up, so one fast sender cannot keep the others waiting.
        for (int reads = 0; reads < 4; ++reads) {
            ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
                Close(c);
                return;
            }
            if (n < 0) break;
            if (c.state == Connection::State::Lingering) {
                // Read and forgotten, up to a limit: a sender that never stops is cut off.
                c.lingered += size_t(n);
                if (c.lingered > kMaxLinger) return Close(c);
                continue;
            }
            c.in.append(buf, size_t(n));
            if (c.in.size() > kMaxHead + 1) break;   // enough to tell it is too long
        }
        if (c.state == Connection::State::Reading) Serve(c);
    }

    // Answers every whole request head in `in`, one at a time.
    void Serve(Connection& c) {
        while (c.fd >= 0 && c.state == Connection::State::Reading) {
            size_t lineEnd = c.in.find('\n');
            if ((lineEnd == std::string::npos ? c.in.size() : lineEnd + 1) > kMaxRequestLine)
                return Fail(c, 414, "-", "-");
            size_t crlf = c.in.find("\r\n\r\n"), lf = c.in.find("\n\n");
            size_t end = std::min(crlf == std::string::npos ? crlf : crlf + 4, lf == std::string::npos ? lf : lf + 2);
            if (end == std::string::npos ? c.in.size() > kMaxHead : end > kMaxHead) return Fail(c, 431, "-", "-");
            if (end == std::string::npos) return;
            std::string head = c.in.substr(0, end);
            c.in.erase(0, end);
            Answer(c, head);
        }
    }

    void Answer(Connection& c, std::string_view head) {
        size_t lineEnd = head.find('\n');
        std::string_view line = Trimmed(head.substr(0, lineEnd));
        size_t sp1 = line.find(' '), sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos)
            return Fail(c, 400, line.substr(0, sp1), "-");
        std::string_view method = line.substr(0, sp1), target = line.substr(sp1 + 1, sp2 - sp1 - 1),
                         version = line.substr(sp2 + 1);
        if (version != "HTTP/1.1" && version != "HTTP/1.0") return Fail(c, 400, method, target);
        // An absolute target (as a forward proxy sends) names the same path.
        for (std::string_view scheme : {"http://", "https://"}) {
            if (target.substr(0, scheme.size()) != scheme) continue;
            size_t slash = target.find('/', scheme.size());
            target = slash == std::string_view::npos ? "/" : target.substr(slash);
        }
        std::string_view path = target.substr(0, target.find('?'));

        bool keepAlive = version == "HTTP/1.1";
        std::string_view rest = head.substr(lineEnd + 1);
        while (!rest.empty()) {
            size_t nl = rest.find('\n');
            std::string_view h = Trimmed(rest.substr(0, nl));
            rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
            if (h.empty()) continue;
            size_t colon = h.find(':');
            if (colon == std::string_view::npos || colon == 0) return Fail(c, 400, method, target);
            std::string_view name = h.substr(0, colon), value = Trimmed(h.substr(colon + 1));
            if (SameText(name, "Connection")) {
                if (SameText(value, "close")) keepAlive = false;
                else if (SameText(value, "keep-alive")) keepAlive = true;
            } else if ((SameText(name, "Content-Length") && value != "0") || SameText(name, "Transfer-Encoding")) {
                // The service takes no request bodies; not reading one would misread the next request.
                return Fail(c, 413, method, target);
            }
        }
        ++c.served;
        if (c.served >= kMaxRequestsPerConnection) keepAlive = false;

        int status = 200;
        std::string body, extra, type = kPlainText;
        if (path != "/getdate.php" && m_web && (method == "GET" || method == "HEAD")) {
            std::optional<std::string> decoded = PercentDecoded(path);
            StaticFiles::Answer file = decoded ? m_web->Get(*decoded) : StaticFiles::Answer{404, "Not found", kPlainText};
            status = file.status;
            body = std::move(file.body);
            if (!file.contentType.empty()) type = file.contentType;
            extra = "X-Content-Type-Options: nosniff\r\n";
            if (status == 200) extra += "Cache-Control: no-cache\r\n";
        } else if (path != "/getdate.php") {
            status = 404;
            body = "not found";
        } else if (method != "GET" && method != "HEAD") {
            status = 405;
            body = "GET only";
            extra = "Allow: GET, HEAD\r\n";
        } else {
            body = TimeServiceAnswer(NowSeconds());
            extra = "Cache-Control: public, max-age=1\r\n";
        }
        Send(c, status, method, target, body, extra, method == "HEAD", !keepAlive, type);
    }

    void Fail(Connection& c, int status, std::string_view method, std::string_view target) {
        Send(c, status, method, target, Reason(status), "", false, true);
    }

    // The whole answer in one write (TCP_NODELAY is set): a kept-alive client waits for nothing.
    void Send(Connection& c, int status, std::string_view method, std::string_view target, const std::string& body,
              const std::string& extra, bool headOnly, bool close, std::string_view type = kPlainText) {
        std::string a = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
        a += "Content-Type: " + std::string(type) + "\r\n";
        a += "Access-Control-Allow-Origin: *\r\n";
        a += extra;
        a += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        a += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
        if (!headOnly) a += body;
        std::printf("%s %s %s %s %d %zu\n", Stamp().c_str(), c.peer.c_str(), Printable(method, kLoggedBytes).c_str(),
                    Printable(target.substr(0, target.find('?')), kLoggedBytes).c_str(), status,
                    headOnly ? size_t(0) : body.size());
        std::fflush(stdout);
        c.out = std::move(a);
        c.closeAfter = close;
        c.state = Connection::State::Writing;
        c.deadline = Clock::now() + std::chrono::seconds(kHeadSeconds);
        Write(c);
    }

    void Write(Connection& c) {
        while (!c.out.empty()) {
            ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;   // the rest when it can
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return Close(c);
            c.out.erase(0, size_t(n));
            // A large file (the web game) goes out as fast as the client takes it.
            c.deadline = Clock::now() + std::chrono::seconds(kHeadSeconds);
        }
        Clock::time_point now = Clock::now();
        if (c.closeAfter) {
            // Closing with unread bytes would reset the connection and could lose the answer:
            // end the sending side, then read and forget what still comes for a moment.
            ::shutdown(c.fd, SHUT_WR);
            c.state = Connection::State::Lingering;
            c.in.clear();
            c.deadline = now + kLinger;
            return;
        }
        c.state = Connection::State::Reading;
        c.since = now;
        c.deadline = now + std::chrono::seconds(kHeadSeconds);
    }

    // Answers on their way get a short grace; everything else is closed now.
    void Stop() {
        ::close(m_listen);
        Clock::time_point until = Clock::now() + kStopGrace;
        for (auto& c : m_connections)
            if (c->state != Connection::State::Writing) Close(*c);
        Sweep();
        while (!m_connections.empty() && Clock::now() < until) {
            std::vector<pollfd> fds;
            for (auto& c : m_connections) fds.push_back({c->fd, POLLOUT, 0});
            if (::poll(fds.data(), fds.size(), 20) > 0)
                for (size_t i = 0; i < fds.size(); ++i)
                    if (fds[i].revents) Write(*m_connections[i]);
            for (auto& c : m_connections)
                if (c->state != Connection::State::Writing) Close(*c);
            Sweep();
        }
    }

    int m_listen, m_signals;
    const StaticFiles* m_web = nullptr;
    std::vector<std::unique_ptr<Connection>> m_connections;
    std::unordered_map<std::string, size_t> m_perPeer;
};

// A listening socket on `host`:`port` (0: any free one), non-blocking; -1 when it cannot be had.
int Listen(const std::string& host, int port, int& bound) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // Reusing a port in TIME_WAIT is fine; sharing one with another process (SO_REUSEPORT) is
        // not: a second service on a taken port must fail.
        int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) return -1;
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    bound = ntohs(addr.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(addr).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(addr).sin_port);
    return fd;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "zorblet time-service: %s\nusage: zorblet time-service [--listen HOST:PORT]   (default %s)\n"
                         "       zorblet time-service --loopback-address [--time-url URL]\n",
                 Printable(problem, kLoggedBytes).c_str(), kDefaultListen);
    return 2;
}

int PrintLoopbackAddress(const std::string& timeUrl) {
    InstallSettings s = LoadLaunchSettings(timeUrl, std::cerr);
    auto a = InstallSettings::ParseAddress(s.timeServiceUrl);
    if (!a || a->scheme != "http" || !InstallSettings::IsLoopback(a->host)) return 1;
    bool v6 = a->host.find(':') != std::string::npos;
    std::printf("%s%s%s:%d\n", v6 ? "[" : "", a->host.c_str(), v6 ? "]" : "", a->port);
    return 0;
}
}  // namespace

std::string TimeServiceAnswer(long long unixSeconds) { return ConsoleClock::Answer(unixSeconds); }

int RunTimeService(const std::vector<std::string>& args) {
    std::string listen = kDefaultListen, timeUrl, webFolder;
    bool loopbackQuery = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if ((a == "--listen" || a == "--time-url" || a == "--web") && i + 1 >= args.size()) return Usage(a + " needs a value");
        if (a == "--web") { webFolder = args[++i]; continue; }
        if (a == "--listen") listen = args[++i];
        else if (a == "--time-url") timeUrl = args[++i];
        else if (a == "--loopback-address") loopbackQuery = true;
        else if (a == "--help" || a == "-h") { Usage("the date and time web service of the game"); return 0; }
        else return Usage("unknown option " + a);
    }
    if (loopbackQuery) return PrintLoopbackAddress(timeUrl);
    std::string host;
    int port = 0;
    if (!SplitListen(listen, host, port)) return Usage("--listen wants HOST:PORT, e.g. 127.0.0.1:8642");

    // The stop signals are read from a descriptor the loop waits on, never taken by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    int signals = ::signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC);
    // Room for every connection the service holds, when the system allows it.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < kMaxConnections + 64) {
        files.rlim_cur = std::min<rlim_t>(files.rlim_max, kMaxConnections + 64);
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    // --web DIR: the built web game's files, served beside the clock (app/StaticFiles.h).
    std::optional<StaticFiles> web;
    if (!webFolder.empty()) {
        std::string problem;
        web = StaticFiles::Open(webFolder, problem);
        if (!web) return Usage("--web: " + problem);
    }
    int bound = 0;
    int fd = Listen(host, port, bound);
    if (fd < 0 || signals < 0) {
        std::fprintf(stderr, "zorblet time-service: cannot listen on %s (address in use, or not an address of this machine)\n",
                     listen.c_str());
        return 1;
    }
    bool v6 = host.find(':') != std::string::npos;
    std::printf("time service listening on http://%s%s%s:%d/getdate.php\n", v6 ? "[" : "", host.c_str(), v6 ? "]" : "", bound);
    std::fflush(stdout);

    int signal = Server(fd, signals, web ? &*web : nullptr).Run();
    ::close(signals);
    std::printf("time service stopped (%s)\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
    std::fflush(stdout);
    return signal == 0 ? 1 : 0;
}
