/*
 * Checks a time service at two levels: the answer formatter and the option parser are called
 * directly, while the built binary runs as a child process that is judged by its printed lines,
 * its exit codes and its HTTP answers. The lines of a child are read strictly in sequence, so a
 * test has to consume the listening line, then the request lines, then the stop line. Ports and
 * folders are picked per run, which lets several runs share a machine.
 */
#include "app/TimeService.h"
#include "app/Options.h"
#include <gtest/gtest.h>
#include <httplib.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include "economy/TimeAnswer.h"
#include "support/ChildProcess.h"

namespace {
// Whole seconds since the epoch, fractions dropped, the unit TimeServiceAnswer takes.
long long Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The service on a free loopback port; `port` is read from its first line.
struct RunningService {
    // Port 0 makes the system pick a free port. The child is started by this initializer, so it is
    // already running when the constructor body reads from it.
    ChildProcess process{{ZORBLET_BINARY, "time-service", "--listen", "127.0.0.1:0"}};
    int port = 0;
    RunningService() {
        // The match results point into `first`, so the port has to be taken from them while that
        // string is alive.
        std::smatch m;
        std::string first = process.ReadLine();
        static const std::regex kListening(R"(^time service listening on http://127\.0\.0\.1:(\d+)/getdate\.php$)");
        // Any other first line records a failure and leaves `port` at 0. A constructor cannot use
        // the ASSERT macros, so each test asserts that the port is above 0 before using it.
        if (std::regex_match(first, m, kListening)) port = std::stoi(m[1]);
        else ADD_FAILURE() << "first line: " << first;
    }
};
}  // namespace

TEST(TimeService, AnswersTheMonthDayYearAndTheTimeInTheShapeTheGameReads) {
    // 1715943030 is 19860 whole days plus 39030 seconds, and 39030 s is 10 h 50 min 30 s.
    EXPECT_EQ(TimeServiceAnswer(1715943030), "05-17-2024/10:50:30");
    // The last second of a year: one more would change every field.
    EXPECT_EQ(TimeServiceAnswer(1735689599), "12-31-2024/23:59:59");
    EXPECT_EQ(TimeServiceAnswer(0), "01-01-1970/00:00:00");
    TimeAnswer a = TimeAnswer::Read(TimeServiceAnswer(1709251199));   // 2024-02-29 23:59:59, a leap day
    EXPECT_EQ(a.day, 29);
    EXPECT_EQ(a.hours, 23);
}

TEST(TimeService, IsACommandOfItsOwnAndTheGameTakesItsAddressFromTheCommandLine) {
    // The command's words are kept whole, its own name included, for the service to read later.
    Options o = ParseOptions({"time-service", "--listen", "0.0.0.0:80"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.timeServiceCommand, (std::vector<std::string>{"time-service", "--listen", "0.0.0.0:80"}));
    o = ParseOptions({"--time-url", "https://time.example.org/getdate.php"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.timeUrl, "https://time.example.org/getdate.php");
    // An address without a scheme is refused, and the message has to name the option at fault.
    EXPECT_NE(ParseOptions({"--time-url", "time.example.org"}).error.find("--time-url"), std::string::npos);
    EXPECT_NE(ParseOptions({"--script", "a.zs", "--time-url", "http://127.0.0.1/getdate.php"}).error, "")
        << "scripts ask the console's clock, never an address";
    EXPECT_NE(ParseOptions({"--headless", "time-service"}).error, "") << "its options come after it";
}

TEST(TimeService, ServesTheUtcTimeLogsEachRequestAndStopsCleanlyOnEitherSignal) {
    // Each signal ends its child, so every round starts a new service on a new port.
    for (int sig : {SIGTERM, SIGINT}) {
        RunningService service;
        ASSERT_GT(service.port, 0);
        httplib::Client client("127.0.0.1", service.port);
        // The clock is read on both sides of the request because a second may tick over during it:
        // with 10:50:30 before and 10:50:31 after, either answer is right.
        long long before = Now();
        auto res = client.Get("/getdate.php");
        long long after = Now();
        // A request that failed carries no response, so this must stop the test before `res->` is
        // used.
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Cache-Control"), "public, max-age=1");
        // Searching backwards from position 0 can only match at the start, so a charset after the
        // type is accepted.
        EXPECT_EQ(res->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
        EXPECT_TRUE(res->body == TimeServiceAnswer(before) || res->body == TimeServiceAnswer(after)) << res->body;

        auto missing = client.Get("/other.php");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);

        // One line per request; the server's threads may write them in either order.
        static const std::regex kLine(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ 127\.0\.0\.1 GET (\S+) (\d+) (\d+)$)");
        std::map<std::string, std::pair<std::string, std::string>> logged;   // path -> status, bytes
        // Exactly as many lines are read as requests were made; one left over would be taken for
        // the stop line below.
        for (int i = 0; i < 2; ++i) {
            std::smatch m;
            std::string line = service.process.ReadLine();
            ASSERT_TRUE(std::regex_match(line, m, kLine)) << line;
            logged[m[1]] = {m[2], m[3]};
        }
        // 19 bytes is the bare answer: 10 for the date, 1 for the slash, 8 for the time, and no
        // newline.
        EXPECT_EQ(logged["/getdate.php"], (std::pair<std::string, std::string>{"200", "19"}));
        EXPECT_EQ(logged["/other.php"].first, "404");

        service.process.Signal(sig);
        EXPECT_EQ(service.process.ReadLine(), sig == SIGINT ? "time service stopped (SIGINT)" : "time service stopped (SIGTERM)");
        EXPECT_EQ(service.process.Wait(), 0);
        // Asked only after Wait has returned, when the process can no longer hold the port.
        EXPECT_FALSE(httplib::Client("127.0.0.1", service.port).Get("/getdate.php")) << "the port is closed";
    }
}

TEST(TimeService, RefusesABadListenAddressAndAPortInUse) {
    ChildProcess bad({ZORBLET_BINARY, "time-service", "--listen", "nowhere"});
    // Exit code 2 stands for an address that cannot be used as written, 1 for a good address whose
    // port is taken.
    EXPECT_EQ(bad.Wait(), 2);
    // Has to stay in scope until `second` has ended, since it is what keeps the port occupied.
    RunningService first;
    ASSERT_GT(first.port, 0);
    ChildProcess second({ZORBLET_BINARY, "time-service", "--listen", "127.0.0.1:" + std::to_string(first.port)});
    EXPECT_EQ(second.Wait(), 1);
}

TEST(TimeService, TellsTheRunCommandWhichLoopbackAddressTheGameIsSetToAsk) {
    namespace fs = std::filesystem;
    fs::path config = fs::temp_directory_path() / ("zorblet-ts-" + std::to_string(::getpid()));
    fs::create_directories(config / "zorblet");
    // Points the child at the temporary folder, so the settings of whoever runs the tests play no
    // part.
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + config.string()};
    struct Case { std::string settings; std::vector<std::string> extra; int code; std::string printed; };
    // Without a port in the URL, http means 80. An address that is not loopback prints nothing and
    // exits with 1, whether it came from the file or the command line; when both give one, the
    // command line wins, as the last case shows.
    const Case cases[] = {
        {"", {}, 0, "127.0.0.1:8642"},
        {"[time_service]\nurl = \"http://localhost:9000/t/getdate.php\"\n", {}, 0, "localhost:9000"},
        {"[time_service]\nurl = \"http://[::1]/getdate.php\"\n", {}, 0, "[::1]:80"},
        {"[time_service]\nurl = \"https://time.example.org/getdate.php\"\n", {}, 1, ""},
        {"", {"--time-url", "http://time.example.org/getdate.php"}, 1, ""},
        {"[time_service]\nurl = 5\n", {}, 0, "127.0.0.1:8642"},   // a broken file: the defaults
        {"[time_service]\nurl = \"https://time.example.org/getdate.php\"\n", {"--time-url", "http://127.0.0.1:7000/getdate.php"}, 0,
         "127.0.0.1:7000"},
    };
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the child starts. Opening it also empties the file of the previous case.
        std::ofstream(config / "zorblet" / "settings.toml") << c.settings;
        std::vector<std::string> argv{ZORBLET_BINARY, "time-service", "--loopback-address"};
        argv.insert(argv.end(), c.extra.begin(), c.extra.end());
        ChildProcess query(argv, env);
        EXPECT_EQ(query.ReadLine(std::chrono::seconds(5)), c.printed) << c.settings;
        EXPECT_EQ(query.Wait(), c.code) << c.settings;
    }
    fs::remove_all(config);
}
