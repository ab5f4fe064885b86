/*
 * Measures frame times while HTTP requests hang on a loopback socket that listens but is never
 * read. The game and the bench's own requests share one URL and one client; callbacks count the
 * outcomes, and frames run until those counts add up to the number requested. Sleep between frames
 * is left out of the timings.
 */
#include "automation/HttpTimeoutBench.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>
#include "app/Game.h"
#include "platform/desktop/DesktopHttpClient.h"

namespace {
using Clock = std::chrono::steady_clock;

// A loopback port that takes connections into its queue and never accepts or answers them.
struct SilentListener {
    int fd = -1;
    int port = 0;
    SilentListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The zeroed sin_port lets the system pick a free port. On failure port stays 0, which the
        // caller tests.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 512) != 0) return;
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentListener() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

int RunHttpTimeoutBench(long requests) {
    SilentListener silent;
    if (silent.port == 0) {
        std::fprintf(stderr, "zorblet: no loopback port for the silent server\n");
        return 1;
    }
    std::string url = "http://127.0.0.1:" + std::to_string(silent.port) + "/getdate.php";
    Game::Config cfg;
    cfg.settings.timeServiceUrl = url;
    Game game(cfg);
    DesktopHttpClient http(game.engine());
    // Set before Begin, so that requests the game makes from there on find this client.
    game.engine().services.http = &http;
    game.Begin();

    long failed = 0, answered = 0;
    for (long i = 0; i < requests; ++i)
        http.Get(url, [&](HttpResult r) { (r.ok ? answered : failed) += 1; });

    const auto frame = std::chrono::microseconds(16667);
    std::vector<double> ms;
    auto start = Clock::now(), next = start;
    // The callbacks hold references to the two counters, so the loop stays until each request has
    // reported.
    while (failed + answered < requests) {
        auto t0 = Clock::now();
        game.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        // Deadlines advance from the start time, not from the frame's end: after a 20 ms frame the
        // next sleep is shorter, and the average pace holds.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double v : ms) mean += v;
    mean /= double(ms.size());
    std::printf("%ld requests to a silent server: %ld failed, %ld answered, in %.1f s over %zu frames\n", requests, failed,
                answered, seconds, ms.size());
    // With 600 frames the 99th percentile is sorted[594], leaving five longer or equal frames
    // above it.
    std::printf("frame time: longest %.3f ms, 99th percentile %.3f ms, mean %.3f ms (game scene %s)\n", sorted.back(),
                sorted[sorted.size() * 99 / 100], mean, game.engine().activeSceneName().c_str());
    game.Pause();
    return failed == requests ? 0 : 1;
}
