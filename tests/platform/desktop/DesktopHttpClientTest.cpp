/*
 * Drives the HTTP client against a local server that answers badly on purpose, and checks how each
 * request ends. Fetch is the blocking call, with its own time limit and an optional cancel flag.
 * Get runs a request in the background and calls back on the thread that runs the engine's frames,
 * so those tests must keep running frames to see an answer.
 */
#include "platform/desktop/DesktopHttpClient.h"
#include <gtest/gtest.h>
#include <atomic>
#include <optional>
#include <thread>
#include "support/MisbehavingServer.h"
#include "support/TestEngine.h"

using namespace std::chrono_literals;

TEST(DesktopHttpClient, TakesOnlyAWholeTwoHundredAnswerAndGivesEveryOtherOutcomeOneErrorLine) {
    MisbehavingServer server;
    // An empty error in a failing case means that the wording is left open, and the test then asks
    // only for some one-line text.
    struct Case { std::string url; bool ok; int status; const char* error; size_t bodySize; };
    // The size limit is tested on both sides, 4096 bytes accepted and 4097 refused. A chunked
    // answer announces no total length, so the client has to count while reading. Status stays 0
    // where no answer was accepted, while refused redirects and error pages keep theirs.
    const Case cases[] = {
        {server.Url("/answer/05-17-2024%2F10:50:30"), true, 200, "", 19},
        {server.Url("/answer/"), true, 200, "", 0},
        {server.Url("/big/4096"), true, 200, "", 4096},
        {server.Url("/big/4097"), false, 0, "answer longer than 4 KiB refused", 0},
        {server.Url("/chunked/5000"), false, 0, "answer longer than 4 KiB refused", 0},
        {server.Url("/status/500"), false, 500, "HTTP status 500", 1},   // the page is kept, not used
        {server.Url("/status/404"), false, 404, "HTTP status 404", 1},
        {server.Url("/redirect"), false, 302, "redirect refused (HTTP 302)", 0},
        {server.Url("/silent"), false, 0, "no complete answer within 400 ms", 0},
        {server.Url("/drip"), false, 0, "no complete answer within 400 ms", 0},
        {server.Url("/drip-headers"), false, 0, "no complete answer within 400 ms", 0},
        {server.Url("/hangup"), false, 0, "", 0},
        {"http://127.0.0.1:" + std::to_string(MisbehavingServer::ClosedPort()) + "/getdate.php", false, 0, "", 0},
        {"ftp://127.0.0.1/getdate.php", false, 0, "not an http(s) address: ftp://127.0.0.1/getdate.php", 0},
        {"http:///getdate.php", false, 0, "no host in http:///getdate.php", 0},
    };
    for (const Case& c : cases) {
        HttpResult r = DesktopHttpClient::Fetch(c.url, 400ms);
        EXPECT_EQ(r.ok, c.ok) << c.url << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.url;
        EXPECT_EQ(r.body.size(), c.bodySize) << c.url;
        if (c.ok) {
            EXPECT_EQ(r.error, "") << c.url;
        } else {
            EXPECT_FALSE(r.error.empty()) << c.url;
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.url;
            if (c.error[0]) {
                EXPECT_EQ(r.error, c.error) << c.url;
            }
        }
    }
    // The %2F in the address comes back as a slash, giving the 19 bytes counted above.
    EXPECT_EQ(DesktopHttpClient::Fetch(server.Url("/answer/05-17-2024%2F10:50:30"), 400ms).body, "05-17-2024/10:50:30");
}

TEST(DesktopHttpClient, CutsAServerThatKeepsSendingAfterFiveSecondsInAllAndAnswersOnTheMainThread) {
    // Every byte comes 20 ms after the last, far inside any per-read timeout: only a budget
    // for the whole request stops it before its 20 s are over.
    MisbehavingServer server;
    TestEngine t;
    DesktopHttpClient http(t.engine);
    std::optional<HttpResult> got;
    std::thread::id doneOn;
    http.Get(server.Url("/drip"), [&](HttpResult r) { got = r; doneOn = std::this_thread::get_id(); });
    // Waits at least 20 s if nothing arrives, well beyond the 5 s budget. The callback can run
    // only inside Frames.
    for (int i = 0; i < 2000 && !got; ++i) {
        std::this_thread::sleep_for(10ms);
        t.Frames(1);
    }
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->error, "no complete answer within 5000 ms");
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    EXPECT_GT(server.dripBytesSent(), 0);
    // At one byte per 20 ms, 5 s is about 250 bytes and the full 20 s would be 1000, so a lower
    // count shows that the connection was cut early.
    EXPECT_LT(server.dripBytesSent(), 1000);
}

TEST(DesktopHttpClient, ARequestInFlightEndsAsCancelledWhenTheClientGoesAway) {
    MisbehavingServer server;
    std::atomic<bool> cancel{false};
    std::optional<HttpResult> got;
    // With a 60 s limit, a quick end can come only from the cancel flag, which is set once the
    // server has seen the connection.
    std::thread fetching([&] { got = DesktopHttpClient::Fetch(server.Url("/silent"), 60s, &cancel); });
    while (server.connections() == 0) std::this_thread::sleep_for(1ms);
    cancel = true;
    // The other thread writes got, so it may be read only after the join.
    fetching.join();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->error, "cancelled");

    // The client's own going away: the silent request never calls back.
    TestEngine t;
    bool called = false;
    {
        // The client goes away at the end of this block before any frame has run, so even a
        // request that was answered in time has had no chance to call back.
        DesktopHttpClient http(t.engine);
        http.Get(server.Url("/silent"), [&](HttpResult) { called = true; });
        http.Get(server.Url("/answer/x"), [&](HttpResult) { called = true; });
        while (server.connections() < 2) std::this_thread::sleep_for(1ms);
    }
    t.Frames(2);
    EXPECT_FALSE(called);
}
