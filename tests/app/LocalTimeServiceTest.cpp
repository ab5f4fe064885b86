/*
 * Checks when the game serves its own time answers: only for plain HTTP on a loopback address,
 * only while the service object lives, and only if nothing else holds the port. One test runs the
 * address parser over a table, the other starts real services and queries them over HTTP. The
 * second test depends on its order: the state folder is set before the first service starts, and
 * the log is looked for before that folder is removed.
 */
#include "app/LocalTimeService.h"
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "economy/TimeAnswer.h"

namespace {
// A loopback port nothing listens on (taken and let go at once).
int FreePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // The zeroed sin_port lets the kernel choose a free port, and getsockname reads back which one
    // it chose.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

std::string Url(int port) { return "http://127.0.0.1:" + std::to_string(port) + "/getdate.php"; }
}  // namespace

TEST(LocalTimeService, OnlyPlainHttpOnLoopbackIsServedByTheGame) {
    struct Case { const char* url; const char* address; };
    // An empty address means the game does not serve that URL. A URL without a port gets 80, and
    // an IPv6 host keeps its brackets.
    const Case cases[] = {
        {"http://127.0.0.1:8642/getdate.php", "127.0.0.1:8642"},
        {"http://localhost/getdate.php", "localhost:80"},
        {"http://[::1]:9000/getdate.php", "[::1]:9000"},
        {"https://127.0.0.1:8642/getdate.php", ""},
        {"http://time.example.org/getdate.php", ""},
        {"not an address", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalTimeService::LoopbackAddress(c.url), c.address) << c.url;
}

TEST(LocalTimeService, ServesTheAddressWhileItLivesWhenNothingAnswersThere) {
    // The process id keeps test runs at the same time out of each other's state folder.
    const std::string state = testing::TempDir() + "local-time-" + std::to_string(::getpid());
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    const int port = FreePort();
    const std::string address = "127.0.0.1:" + std::to_string(port);
    // The port must be silent first, because a service that finds an answer there does not serve.
    ASSERT_FALSE(LocalTimeService::Answers(address, 100));
    {
        LocalTimeService service(Url(port));
        service.WaitUntilAnswering();
        ASSERT_TRUE(service.serving()) << service.note();
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get("/getdate.php");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_TRUE(TimeAnswer::Read(res->body).hasClock()) << res->body;

        // A second game finds it answering and leaves it alone.
        LocalTimeService second(Url(port));
        EXPECT_FALSE(second.serving());
    }
    EXPECT_FALSE(LocalTimeService::Answers(address, 100)) << "the service ends with the game";
    EXPECT_TRUE(std::filesystem::exists(state + "/zorblet/time-service.log"));
    std::filesystem::remove_all(state);
    unsetenv("XDG_STATE_HOME");

    LocalTimeService elsewhere("https://time.example.org/getdate.php");
    EXPECT_FALSE(elsewhere.serving());

    // A port taken by something that does not answer HTTP: the child cannot listen, and says so.
    int held = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(bind(held, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    getsockname(held, reinterpret_cast<sockaddr*>(&a), &len);
    // Bound, not listening: a connection is refused, and a second bind fails.
    LocalTimeService taken(Url(ntohs(a.sin_port)));
    taken.WaitUntilAnswering();
    EXPECT_FALSE(taken.serving()) << taken.note();
    close(held);
}
