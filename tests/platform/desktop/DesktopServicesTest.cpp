#include <gtest/gtest.h>
#include <httplib.h>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/desktop/DesktopAlertDialog.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopHttpClient.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/DesktopVideoService.h"
#include "support/TestEngine.h"

namespace {
// Presses a UI element the way a finger does: down and up over its centre, one frame each.
void Tap(TestEngine& t, const GameObject& element) {
    ScreenPoint screen = t.engine.input().letterbox().ToScreen(UiSystem::ReferenceCentre(element));
    t.engine.input().PointerDown(7, screen);
    t.Frames(1);
    t.engine.input().PointerUp(7, screen);
    t.Frames(1);
}

std::string LabelText(Engine& e, const char* name) {
    GameObject* o = e.registry().FindActive(name);
    auto* l = o ? o->GetComponent<TextLabel>() : nullptr;
    return l ? l->text() : "(no label " + std::string(name) + ")";
}

void EmptyScene(Engine&) {}
}  // namespace

// [SECTION] URL opener

TEST(DesktopUrlOpener, RefusesAnythingButWebAndFileAddresses) {
    const char* refused[] = {"", "javascript:alert(1)", "ftp://example.org/x", "mailto:a@b.c", "-h", "http:/x",
                             "https://", "http:///etc/passwd", "https://ok.example\nrm -rf /", "/etc/passwd",
                             "xdg-open", "data:text/html,hi"};
    Log log;
    int calls = 0;
    DesktopUrlOpener opener(log, [&](const std::vector<std::string>&) { ++calls; return true; });
    for (const char* url : refused) EXPECT_FALSE(opener.Open(url)) << "opened \"" << url << "\"";
    EXPECT_EQ(calls, 0);
    for (const char* url : {"https://example.org/page", "HTTP://Example.org", "file:///usr/share/zorblet/PrivacyPolicy.html"})
        EXPECT_TRUE(opener.Open(url)) << url;
    EXPECT_EQ(calls, 3);
}

TEST(DesktopUrlOpener, PassesTheAddressAsOneArgumentWithNoShellBetween) {
    Log log;
    std::vector<std::vector<std::string>> started;
    DesktopUrlOpener opener(log, [&](const std::vector<std::string>& argv) { started.push_back(argv); return true; });
    const std::string url = "https://example.org/a b?q=1;touch /tmp/owned&x=$(id)|y";
    ASSERT_TRUE(opener.Open(url));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", url}));
}

TEST(DesktopUrlOpener, StartsARealProgramDetachedAndReportsAMissingOne) {
    EXPECT_TRUE(DesktopUrlOpener::SpawnDetached({"true"}));
    // The grandchild's exec fails after the intermediate child reported success: detached
    // means the caller only learns that the start was attempted, so only an empty argv fails.
    EXPECT_FALSE(DesktopUrlOpener::SpawnDetached({}));
}

// [SECTION] device

TEST(DesktopDevice, ReadsLanguageAndOfflineSwitchFromTheEnvironment) {
    struct Case { std::optional<std::string> lang, offline; std::string language; bool reachable; };
    const Case cases[] = {
        {"fr_FR.UTF-8", std::nullopt, "fr", true},
        {"DE", "0", "de", true},
        {"pt-BR", "1", "pt", false},
        {"C", std::nullopt, "en", true},
        {"POSIX", std::nullopt, "en", true},
        {std::nullopt, "yes", "en", true},
        {"e", std::nullopt, "en", true},
    };
    Log log;
    for (const Case& c : cases) {
        std::map<std::string, std::optional<std::string>> env{{"LANG", c.lang}, {"ZORBLET_OFFLINE", c.offline}};
        DesktopDevice d(log, "/data", [&](const char* n) -> const char* {
            auto it = env.find(n);
            return it != env.end() && it->second ? it->second->c_str() : nullptr;
        });
        EXPECT_EQ(d.SystemLanguage(), c.language) << (c.lang ? *c.lang : "(unset)");
        EXPECT_EQ(d.Reachable(), c.reachable) << (c.offline ? *c.offline : "(unset)");
        EXPECT_EQ(d.DataFolder(), "/data");
    }
}

TEST(DesktopDevice, LogsAVibrationAndWobblesForAMoment) {
    Log log;
    DesktopDevice d(log, ".");
    EXPECT_EQ(d.Wobble(), 0.f);
    d.Vibrate();
    EXPECT_GT(d.Wobble(), 0.f);
    EXPECT_LE(d.Wobble(), 1.f);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "Vibrate");
}

// [SECTION] rewarded video

TEST(DesktopVideoService, IsReadyAMomentAfterInitialisingAndAgainAfterEachVideo) {
    TestEngine t;
    t.Load(1, EmptyScene);
    DesktopVideoService video(t.engine);
    EXPECT_FALSE(video.IsReady("rewardedVideo")) << "not before Initialize";
    video.Initialize("1234", true);
    t.Frames(84);   // 1.4 s
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    video.Initialize("1234", true);   // other components initialise too: no new delay
    t.Frames(12);   // 1.6 s
    EXPECT_TRUE(video.IsReady("rewardedVideo"));

    std::vector<AdResult> results;
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    EXPECT_FALSE(video.IsReady("rewardedVideo")) << "not while one plays";
    t.Frames(2);
    ASSERT_NE(video.overlay(), nullptr);
    Tap(t, *t.engine.registry().FindActive("Test Video Close"));
    t.Frames(1);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    t.Frames(84);
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    t.Frames(12);
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
}

TEST(DesktopVideoService, FinishesWhenTheCountdownEndsAndTellsTheGameOnTheNextFrame) {
    TestEngine t;
    t.Load(1, EmptyScene);
    DesktopVideoService video(t.engine);
    video.Initialize("1234", true);
    t.Frames(100);
    std::vector<AdResult> results;
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    t.Frames(2);
    EXPECT_EQ(LabelText(t.engine, "Test Video Title"), "Desktop test mode");
    EXPECT_EQ(LabelText(t.engine, "Test Video Countdown"), "5");
    t.Frames(150);
    EXPECT_EQ(LabelText(t.engine, "Test Video Countdown"), "3");
    EXPECT_TRUE(results.empty());
    // A scene load in the middle (the game reloads for a new run) keeps the video on screen.
    t.engine.LoadScene(1);
    t.Frames(1);
    EXPECT_NE(t.engine.registry().FindActive("Test Video Title"), nullptr);
    t.Frames(145);   // 298 frames of the video's 300
    EXPECT_TRUE(results.empty());
    t.Frames(4);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Finished});
    EXPECT_EQ(t.engine.registry().FindActive("Test Video Title"), nullptr) << "the overlay is gone";
}

TEST(DesktopVideoService, FailsAShowWhileNotReadyAndCoversTheGameWhileItPlays) {
    TestEngine t;
    int gameClicks = 0;
    t.Load(1, [&](Engine& e) {
        auto* canvas = e.CreateObject("Game Canvas");
        canvas->AddComponent<Canvas>();
        auto* b = e.CreateObject("Test Video Skip Under", canvas);
        b->SetLocalPosition({0, -620});
        b->AddComponent<RectTransform>()->size = {1080, 400};
        b->AddComponent<UIImage>();
        b->AddComponent<Button>()->AddListener("Game.Button", [&] { ++gameClicks; });
    });
    DesktopVideoService video(t.engine);
    std::vector<AdResult> results;
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "delivered on a later frame, not inside Show";
    t.Frames(1);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(video.overlay(), nullptr);

    Tap(t, *t.engine.registry().FindActive("Test Video Skip Under"));
    EXPECT_EQ(gameClicks, 1) << "the game's button works without a video";
    video.Initialize("1234", true);
    t.Frames(100);
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    t.Frames(1);
    Tap(t, *t.engine.registry().FindActive("Test Video Title"));
    EXPECT_EQ(gameClicks, 1) << "the overlay swallows taps meant for the game";
}

// [SECTION] alert dialog

TEST(DesktopAlertDialog, ShowsTitleMessageAndOneButtonPerActionAndClosesOnAPress) {
    TestEngine t;
    t.Load(1, EmptyScene);
    DesktopAlertDialog dialog(t.engine);
    std::vector<std::string> pressed;
    dialog.Show("Privacy", "Do you accept personalised ads?",
                {{"No", [&] { pressed.push_back("No"); }}, {"Yes", [&] { pressed.push_back("Yes"); }}});
    t.Frames(1);
    EXPECT_EQ(LabelText(t.engine, "Alert Title"), "Privacy");
    EXPECT_EQ(LabelText(t.engine, "Alert Message"), "Do you accept personalised ads?");
    EXPECT_EQ(LabelText(t.engine, "Alert Button No Text"), "No");
    ASSERT_EQ(dialog.open().size(), 1u);
    Tap(t, *t.engine.registry().FindActive("Alert Button Yes"));
    EXPECT_EQ(pressed, std::vector<std::string>{"Yes"});
    t.Frames(1);
    EXPECT_TRUE(dialog.open().empty());
    EXPECT_EQ(t.engine.registry().FindActive("Alert Title"), nullptr);
}

// [SECTION] HTTP

namespace {
// A loopback server for the duration of one test.
struct LocalServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    LocalServer() {
        server.Get("/time", [](const httplib::Request&, httplib::Response& r) { r.set_content("2024-05-17/10:20:30", "text/plain"); });
        server.Get("/big", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(100 * 1024, 'x'), "text/plain"); });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~LocalServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

// Frames until the answer arrives, at most about ten seconds of real waiting.
std::optional<HttpResult> Await(TestEngine& t, std::optional<HttpResult>& slot) {
    for (int i = 0; i < 1000 && !slot; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        t.Frames(1);
    }
    return slot;
}
}  // namespace

TEST(DesktopHttpClient, DeliversTheAnswerOnTheMainThreadAtTheNextFrame) {
    LocalServer server;
    ASSERT_GT(server.port, 0);
    TestEngine t;
    DesktopHttpClient http(t.engine);
    std::optional<HttpResult> got;
    std::thread::id doneOn;
    http.Get(server.Url("/time"), [&](HttpResult r) { got = r; doneOn = std::this_thread::get_id(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(got) << "never delivered between frames";
    ASSERT_TRUE(Await(t, got));
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "2024-05-17/10:20:30");
    EXPECT_EQ(doneOn, std::this_thread::get_id());
}

TEST(DesktopHttpClient, RefusesLongAnswersAndReportsMissingPagesAndServers) {
    LocalServer server;
    int closedPort = 0;
    {
        LocalServer gone;
        closedPort = gone.port;
    }
    struct Case { std::string url; bool ok; int status; };
    const Case cases[] = {
        {server.Url("/big"), false, 0},
        {server.Url("/missing"), false, 404},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/time", false, 0},
        {"ftp://127.0.0.1/time", false, 0},
    };
    TestEngine t;
    DesktopHttpClient http(t.engine);
    for (const Case& c : cases) {
        std::optional<HttpResult> got;
        http.Get(c.url, [&](HttpResult r) { got = r; });
        ASSERT_TRUE(Await(t, got)) << c.url;
        EXPECT_EQ(got->ok, c.ok) << c.url;
        EXPECT_EQ(got->status, c.status) << c.url;
        EXPECT_FALSE(got->error.empty()) << c.url;
        EXPECT_LE(got->body.size(), DesktopHttpClient::kMaxAnswerBytes) << c.url;
    }
}
