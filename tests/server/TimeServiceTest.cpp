#include "server/TimeService.h"
#include "app/Options.h"
#include <gtest/gtest.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <atomic>
#include <memory>
#include <thread>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include "economy/TimeAnswer.h"
#include "support/ChildProcess.h"

namespace {
long long Now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The service on a free loopback port; `port` is read from its first line.
struct RunningService {
    ChildProcess process{{ZORBLET_BINARY, "time-service", "--listen", "127.0.0.1:0"}};
    int port = 0;
    RunningService() {
        std::smatch m;
        std::string first = process.ReadLine();
        static const std::regex kListening(R"(^time service listening on http://127\.0\.0\.1:(\d+)/getdate\.php$)");
        if (std::regex_match(first, m, kListening)) port = std::stoi(m[1]);
        else ADD_FAILURE() << "first line: " << first;
    }
};
}  // namespace

TEST(TimeService, AnswersTheMonthDayYearAndTheTimeInTheShapeTheGameReads) {
    EXPECT_EQ(TimeServiceAnswer(1715943030), "05-17-2024/10:50:30");
    EXPECT_EQ(TimeServiceAnswer(1735689599), "12-31-2024/23:59:59");
    EXPECT_EQ(TimeServiceAnswer(0), "01-01-1970/00:00:00");
    TimeAnswer a = TimeAnswer::Read(TimeServiceAnswer(1709251199));   // 2024-02-29 23:59:59, a leap day
    EXPECT_EQ(a.day, 29);
    EXPECT_EQ(a.hours, 23);
}

TEST(TimeService, IsACommandOfItsOwnAndTheGameTakesItsAddressFromTheCommandLine) {
    Options o = ParseOptions({"time-service", "--listen", "0.0.0.0:80"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.timeServiceCommand, (std::vector<std::string>{"time-service", "--listen", "0.0.0.0:80"}));
    o = ParseOptions({"--time-url", "https://time.example.org/getdate.php"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.timeUrl, "https://time.example.org/getdate.php");
    EXPECT_NE(ParseOptions({"--time-url", "time.example.org"}).error.find("--time-url"), std::string::npos);
    EXPECT_NE(ParseOptions({"--script", "a.zs", "--time-url", "http://127.0.0.1/getdate.php"}).error, "")
        << "scripts ask the console's clock, never an address";
    EXPECT_NE(ParseOptions({"--headless", "time-service"}).error, "") << "its options come after it";
}

TEST(TimeService, ServesTheUtcTimeLogsEachRequestAndStopsCleanlyOnEitherSignal) {
    for (int sig : {SIGTERM, SIGINT}) {
        RunningService service;
        ASSERT_GT(service.port, 0);
        httplib::Client client("127.0.0.1", service.port);
        long long before = Now();
        auto res = client.Get("/getdate.php");
        long long after = Now();
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Cache-Control"), "public, max-age=1");
        EXPECT_EQ(res->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
        EXPECT_TRUE(res->body == TimeServiceAnswer(before) || res->body == TimeServiceAnswer(after)) << res->body;

        auto missing = client.Get("/other.php");
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);

        // One line per request; the server's threads may write them in either order.
        static const std::regex kLine(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ 127\.0\.0\.1 GET (\S+) (\d+) (\d+)$)");
        std::map<std::string, std::pair<std::string, std::string>> logged;   // path -> status, bytes
        for (int i = 0; i < 2; ++i) {
            std::smatch m;
            std::string line = service.process.ReadLine();
            ASSERT_TRUE(std::regex_match(line, m, kLine)) << line;
            logged[m[1]] = {m[2], m[3]};
        }
        EXPECT_EQ(logged["/getdate.php"], (std::pair<std::string, std::string>{"200", "19"}));
        EXPECT_EQ(logged["/other.php"].first, "404");

        service.process.Signal(sig);
        EXPECT_EQ(service.process.ReadLine(), sig == SIGINT ? "time service stopped (SIGINT)" : "time service stopped (SIGTERM)");
        EXPECT_EQ(service.process.Wait(), 0);
        EXPECT_FALSE(httplib::Client("127.0.0.1", service.port).Get("/getdate.php")) << "the port is closed";
    }
}

TEST(TimeService, RefusesABadListenAddressAndAPortInUse) {
    ChildProcess bad({ZORBLET_BINARY, "time-service", "--listen", "nowhere"});
    EXPECT_EQ(bad.Wait(), 2);
    RunningService first;
    ASSERT_GT(first.port, 0);
    ChildProcess second({ZORBLET_BINARY, "time-service", "--listen", "127.0.0.1:" + std::to_string(first.port)});
    EXPECT_EQ(second.Wait(), 1);
}

TEST(TimeService, TellsTheRunCommandWhichLoopbackAddressTheGameIsSetToAsk) {
    namespace fs = std::filesystem;
    fs::path config = fs::temp_directory_path() / ("zorblet-ts-" + std::to_string(::getpid()));
    fs::create_directories(config / "zorblet");
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + config.string()};
    struct Case { std::string settings; std::vector<std::string> extra; int code; std::string printed; };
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
        std::ofstream(config / "zorblet" / "settings.toml") << c.settings;
        std::vector<std::string> argv{ZORBLET_BINARY, "time-service", "--loopback-address"};
        argv.insert(argv.end(), c.extra.begin(), c.extra.end());
        ChildProcess query(argv, env);
        EXPECT_EQ(query.ReadLine(std::chrono::seconds(5)), c.printed) << c.settings;
        EXPECT_EQ(query.Wait(), c.code) << c.settings;
    }
    fs::remove_all(config);
}

namespace {
// A raw loopback TCP client, to misbehave as no HTTP library lets one.
class RawClient {
public:
    explicit RawClient(int port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(port));
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawClient() {
        if (m_fd >= 0) ::close(m_fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_fd >= 0; }
    /// False once the service has closed the connection (or never took it).
    bool Send(std::string_view bytes) {
        while (m_fd >= 0 && !bytes.empty()) {
            pollfd p{m_fd, POLLOUT, 0};
            if (::poll(&p, 1, 2000) <= 0) return false;
            ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(size_t(n));
        }
        return m_fd >= 0;
    }
    /// What arrives until the service closes the connection or `wait` passes.
    std::string ReadAll(std::chrono::milliseconds wait = std::chrono::seconds(3)) {
        std::string got;
        auto until = std::chrono::steady_clock::now() + wait;
        while (m_fd >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            pollfd p{m_fd, POLLIN, 0};
            if (left <= 0 || ::poll(&p, 1, int(left)) <= 0) break;
            char buf[4096];
            ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) {
                m_closed = true;
                break;
            }
            got.append(buf, size_t(n));
        }
        return got;
    }
    /// One whole answer (head and its Content-Length of body), or "" when none came in `wait`.
    std::string ReadAnswer(std::chrono::milliseconds wait = std::chrono::seconds(3)) {
        auto until = std::chrono::steady_clock::now() + wait;
        for (;;) {
            size_t end = m_buffer.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::smatch m;
                std::string head = m_buffer.substr(0, end + 4);
                static const std::regex kLength("Content-Length: (\\d+)");
                size_t length = std::regex_search(head, m, kLength) ? std::stoul(m[1]) : 0;
                if (m_buffer.size() >= end + 4 + length) {
                    std::string answer = m_buffer.substr(0, end + 4 + length);
                    m_buffer.erase(0, answer.size());
                    return answer;
                }
            }
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
            pollfd p{m_fd, POLLIN, 0};
            if (m_fd < 0 || left <= 0 || ::poll(&p, 1, int(left)) <= 0) return "";
            char buf[4096];
            ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            if (n <= 0) {
                m_closed = true;
                return "";
            }
            m_buffer.append(buf, size_t(n));
        }
    }
    /// Whether a read has found the connection closed by the service.
    bool ClosedByService() const { return m_closed; }

private:
    int m_fd = -1;
    bool m_closed = false;
    std::string m_buffer;
};

constexpr const char* kGet = "GET /getdate.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

int Status(const std::string& answer) {
    return answer.rfind("HTTP/1.1 ", 0) == 0 && answer.size() >= 12 ? std::atoi(answer.substr(9, 3).c_str()) : 0;
}

long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}
}  // namespace

// 100 clients that send their request head a line at a time, and 300 that connect and say
// nothing, while ordinary requests come: each ordinary one is answered, the service keeps no more
// than its cap of one peer's connections, and the slow ones get 408 when their head is late.
TEST(TimeService, SlowAndIdleClientsNeverShutOutAnOrdinaryRequest) {
    RunningService service;
    ASSERT_GT(service.port, 0);
    std::vector<std::unique_ptr<RawClient>> slow, idle;
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawClient>(service.port));
    for (int i = 0; i < 100; ++i) {
        slow.push_back(std::make_unique<RawClient>(service.port));
        slow.back()->Send("GET /getdate.php HTTP/1.1\r\n");
    }
    int answered = 0;
    for (int round = 0; round < 12; ++round) {   // 12 × 0.5 s: past the head's 5 s
        for (auto& c : slow) c->Send("X-Slow: 1\r\n");
        for (int i = 0; i < 3; ++i) {
            RawClient ordinary(service.port);
            ASSERT_TRUE(ordinary.Send(kGet));
            std::string a = ordinary.ReadAnswer(std::chrono::seconds(2));
            EXPECT_EQ(Status(a), 200) << "round " << round << ": " << a;
            answered += Status(a) == 200;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    EXPECT_EQ(answered, 36);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));   // past the 408's linger
    int open = 0, late = 0;
    for (auto& c : slow) {
        std::string rest = c->ReadAll(std::chrono::milliseconds(20));
        late += Status(rest) == 408;
        open += !c->ClosedByService();
    }
    for (auto& c : idle) {
        c->ReadAll(std::chrono::milliseconds(20));
        open += !c->ClosedByService();
    }
    EXPECT_EQ(open, 0) << "every slow or idle connection is closed, by its deadline or by the peer's cap";
    EXPECT_GT(late, 0) << "slow heads still held after 5 s are answered 408";
}

// Four clients keep sending header lines; the service stops on the signal all the same.
TEST(TimeService, StopsOnASignalWhileSlowClientsKeepSending) {
    RunningService service;
    ASSERT_GT(service.port, 0);
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 8; ++i) {
        slow.push_back(std::make_unique<RawClient>(service.port));
        slow.back()->Send("GET /getdate.php HTTP/1.1\r\n");
    }
    std::atomic<bool> sending{true};
    std::thread keepSending([&] {
        for (int i = 0; i < 400 && sending; ++i) {   // at most 4 s
            for (auto& c : slow) c->Send("X-Slow: 1\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    service.process.Signal(SIGTERM);
    EXPECT_EQ(service.process.ReadLine(std::chrono::seconds(2)), "time service stopped (SIGTERM)");
    EXPECT_EQ(service.process.Wait(std::chrono::seconds(2)), 0);
    sending = false;
    keepSending.join();
}

// A request line past 2 KiB is 414, a head past 8 KiB 431, a body 413; the service reads no more
// of them than it takes to tell, and keeps none of it.
TEST(TimeService, RefusesOverlongRequestLinesAndHeadsAndKeepsNoneOfThem) {
    RunningService service;
    ASSERT_GT(service.port, 0);
    struct Case { std::string request; int status; };
    const Case cases[] = {
        {"GET /" + std::string(2000, 'a') + " HTTP/1.1\r\n\r\n", 404},   // a long line within 2 KiB
        {"GET /" + std::string(2100, 'a') + " HTTP/1.1\r\n\r\n", 414},
        {"GET /" + std::string(100000, 'a'), 414},                                       // no end of line at all
        {"GET /getdate.php HTTP/1.1\r\nX-A: " + std::string(8000, 'a') + "\r\n\r\n", 200},
        {"GET /getdate.php HTTP/1.1\r\nX-A: " + std::string(8200, 'a') + "\r\n\r\n", 431},
        {"GET /getdate.php HTTP/1.1\r\n" + [] { std::string h; for (int i = 0; i < 2000; ++i) h += "X-B: 1\r\n"; return h; }(), 431},
        {"GET /getdate.php HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", 413},
        {"GET /getdate.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 413},
        {"POST /getdate.php HTTP/1.1\r\n\r\n", 405},
        {"GET /getdate.php\r\n\r\n", 400},
        {"GET /getdate.php HTTP/9\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        RawClient client(service.port);
        client.Send(c.request);
        EXPECT_EQ(Status(client.ReadAnswer()), c.status) << c.request.substr(0, 60);
    }
    // 64 MB of headers, as fast as the socket takes them: one 431, then closed, and the
    // service's memory no bigger for it.
    long before = PeakKiB(service.process.pid());
    RawClient flood(service.port);
    flood.Send("GET /getdate.php HTTP/1.1\r\n");
    std::string line = "X-Flood: " + std::string(1000, 'f') + "\r\n";
    size_t sent = 0;
    while (sent < (64u << 20) && flood.Send(line)) sent += line.size();
    EXPECT_LT(sent, 64u << 20) << "the service closed the flood";
    EXPECT_LT(PeakKiB(service.process.pid()) - before, 8 * 1024) << "growth of the peak resident memory in KiB";
    RawClient after(service.port);
    after.Send(kGet);
    EXPECT_EQ(Status(after.ReadAnswer()), 200);
}

// Kept-alive requests each get their whole answer, CORS included, and the log line of a request
// shows its method and path escaped and cut, never a raw control byte.
TEST(TimeService, ServesKeptAliveRequestsAndLogsHostileMethodsAndPathsEscaped) {
    RunningService service;
    ASSERT_GT(service.port, 0);
    RawClient keep(service.port);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(keep.Send(kGet));
        std::string a = keep.ReadAnswer();
        ASSERT_EQ(Status(a), 200) << i;
        EXPECT_NE(a.find("\r\nAccess-Control-Allow-Origin: *\r\n"), std::string::npos);
        EXPECT_NE(a.find("\r\nConnection: keep-alive\r\n"), std::string::npos);
        EXPECT_EQ(service.process.ReadLine().find("GET /getdate.php 200 19"), 21u + 10u);
    }
    // Two requests in one write are two answers.
    ASSERT_TRUE(keep.Send(std::string(kGet) + kGet));
    EXPECT_EQ(Status(keep.ReadAnswer()), 200);
    EXPECT_EQ(Status(keep.ReadAnswer()), 200);
    service.process.ReadLine();
    service.process.ReadLine();

    RawClient hostile(service.port);
    hostile.Send("G\x1b[2JET /\x07" + std::string(300, 'p') + "?q=\x1b HTTP/1.1\r\n\r\n");
    EXPECT_EQ(Status(hostile.ReadAnswer()), 404);
    std::string line = service.process.ReadLine();
    EXPECT_EQ(line.find_first_of("\x1b\x07"), std::string::npos) << line;
    EXPECT_NE(line.find(" G\\x1b[2JET /\\x07ppp"), std::string::npos) << line;
    EXPECT_NE(line.find("...(102 more bytes) 404 9"), std::string::npos) << line;
}
