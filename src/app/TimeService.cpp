/*
 * Serves the current time over HTTP until a signal stops it or, when asked, only prints the
 * loopback address that the game's settings point to. RunTimeService reads the options, blocks the
 * stop signals, sets up and binds the server, and only then starts the thread that runs it. The
 * calling thread sleeps in sigwait meanwhile, then stops the server and joins that thread. Wrong
 * options return 2, a failed bind or failed serving 1, and an ordinary stop 0.
 */
#include "app/TimeService.h"
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <thread>
#include "app/ConsoleClock.h"
#include "app/LaunchSettings.h"
#include "app/StaticFiles.h"
#include "core/Settings.h"

namespace {
constexpr const char* kDefaultListen = "127.0.0.1:8642";

long long NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// gmtime_r fills a local tm, where gmtime would share one between server threads that may be
// logging at once.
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
    // The last colon parts host and port, so "[::1]:8642" gives ::1 and 8642. Colon and port
    // together may be six characters at most, which keeps the number built below at 99999 or less,
    // far from overflow, before it is held against 65535.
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

// The request's path without its query, printable, and short enough for one log line.
std::string LoggedPath(const std::string& path) {
    std::string out;
    // A line break in the path would split the log entry, so control characters become '?'. The
    // cast matters where char is signed: bytes from 0x80 up would be negative there and count as
    // below 0x20.
    for (char c : path.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "zorblet time-service: %s\nusage: zorblet time-service [--listen HOST:PORT]   (default %s)\n"
                         "       zorblet time-service --loopback-address [--time-url URL]\n",
                 problem.c_str(), kDefaultListen);
    return 2;
}

int PrintLoopbackAddress(const std::string& timeUrl) {
    Settings s = LoadLaunchSettings(timeUrl, std::cerr);
    auto a = Settings::ParseAddress(s.timeServiceUrl);
    // Anything but plain http on a loopback host prints no address and returns 1, so the status
    // alone tells the caller.
    if (!a || a->scheme != "http" || !Settings::IsLoopback(a->host)) return 1;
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
        // Checked once for all three options, so the ++i in the branches below can't run past the
        // end.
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

    // Stopping by signal: every thread of the server inherits the blocked mask, and this
    // thread takes the signal with sigwait, so no handler ever runs inside the library.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A stop signal that arrives between here and sigwait stays pending and is taken there, so a
    // stop during start-up isn't lost.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    // These limits on waiting, body size and requests per connection bound how long one client can
    // hold up a server thread.
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    server.set_payload_max_length(1024);
    server.set_keep_alive_max_count(20);
    // The library's default shares the port with any other process that asks (SO_REUSEPORT);
    // a second service on a taken port must fail instead. Reusing a port in TIME_WAIT is fine.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.Get("/getdate.php", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "public, max-age=1");
        res.set_content(TimeServiceAnswer(NowSeconds()), "text/plain; charset=us-ascii");
    });
    // --web DIR: the built web game's files, served beside the clock (app/StaticFiles.h).
    std::optional<StaticFiles> web;
    if (!webFolder.empty()) {
        std::string problem;
        web = StaticFiles::Open(webFolder, problem);
        if (!web) return Usage("--web: " + problem);
        web->Mount(server);
    }
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("%s %s %s %s %d %zu\n", Stamp().c_str(), req.remote_addr.c_str(), req.method.c_str(),
                    LoggedPath(req.path).c_str(), res.status, res.body.size());
        std::fflush(stdout);
    });
    // Binding before the thread starts lets a taken address return 1 at once and gives the real
    // port for the line printed below, even when 0 was asked for.
    int bound = port == 0 ? server.bind_to_any_port(host.c_str()) : (server.bind_to_port(host.c_str(), port) ? port : -1);
    if (bound <= 0) {
        std::fprintf(stderr, "zorblet time-service: cannot listen on %s (address in use, or not an address of this machine)\n",
                     listen.c_str());
        return 1;
    }
    bool v6 = host.find(':') != std::string::npos;
    std::printf("time service listening on http://%s%s%s:%d/getdate.php\n", v6 ? "[" : "", host.c_str(), v6 ? "]" : "", bound);
    std::fflush(stdout);

    // `served` needs no atomic: the thread writes it and this one reads it only after the join.
    // `stopping` is read while both threads run.
    bool served = true;
    std::atomic<bool> stopping{false};
    std::thread serving([&] {
        served = server.listen_after_bind();
        // Wakes the wait below when the server ends by itself.
        if (!stopping) kill(getpid(), SIGTERM);
    });
    int signal = 0;
    // Returns for a signal from outside and also for the SIGTERM that the serving thread sends
    // when the server ends by itself.
    sigwait(&stopSignals, &signal);
    // Set before stop(), or the serving thread could see its server end with `stopping` still
    // false and send a SIGTERM that nothing waits for.
    stopping = true;
    server.stop();
    serving.join();
    std::printf("time service stopped (%s)\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
    std::fflush(stdout);
    return served ? 0 : 1;
}
