#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <httplib.h>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>
#include "platform/GameObject.h"
#include "platform/Ui.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopHttpClient.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/DesktopVideoService.h"
#include "platform/desktop/DesktopWebView.h"
#include "platform/TextMessage.h"
#include "support/TestEngine.h"

namespace {
// Presses a UI element the way a finger does: down and up over its centre, one frame each.
void Tap(TestEngine& t, const GameObject& element) {
    // Element positions are in reference space and the input takes window pixels, so the letterbox
    // converts between them.
    ScreenPoint screen = t.engine.input().letterbox().ToScreen(UiSystem::ReferenceCentre(element));
    t.engine.input().PointerDown(7, screen);
    t.Frames(1);
    t.engine.input().PointerUp(7, screen);
    t.Frames(1);
}

// A missing object or label gives a readable text instead of a null access, so a failed comparison
// names what was not found.
std::string LabelText(Engine& e, const char* name) {
    GameObject* o = e.registry().FindActive(name);
    auto* l = o ? o->GetComponent<TextLabel>() : nullptr;
    return l ? l->text() : "(no label " + std::string(name) + ")";
}

// For tests that need a loaded scene but nothing of the game in it.
void EmptyScene(Engine&) {}
}  // namespace

// [SECTION] URL opener

namespace {
// A data folder with the two legal pages, a sub-folder, and a secret file beside the folder.
struct DataFolder {
    // The process id and a counter make the name unique across processes and within one. Declared
    // before data, which is built from it.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("zorblet-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // The space in the name makes the tests cover both raw and %20 forms of an address.
    std::filesystem::path data = root / "data dir";
    DataFolder() {
        std::filesystem::create_directories(data / "sub");
        for (auto p : {data / "PrivacyPolicy.html", data / "TermsOfUse.html", data / "sub" / "page.html", root / "secret.txt"})
            std::ofstream(p) << "x";
        // The link lies inside the data folder but leads out of it. A check on the path's text
        // alone would let it through; the real path has to be resolved.
        std::filesystem::create_symlink(root / "secret.txt", data / "link.html");
    }
    // remove_all deletes a symbolic link itself and does not follow it.
    ~DataFolder() { std::filesystem::remove_all(root); }
    // Nothing is escaped here, so the space in the folder name stays as it is.
    std::string Url(const std::string& rest) const { return "file://" + data.string() + rest; }
    static inline int counter = 0;
};
}  // namespace

TEST(DesktopUrlOpener, OpensWebPagesAndTheDataFoldersFilesAndRefusesEverythingElse) {
    DataFolder f;
    // The same folder with its space written as %20. The opener has to decode it before it looks
    // at the disk.
    const std::string esc = "file://" + (f.root / "data%20dir").string();
    // Covers other schemes, web addresses without a host, a line break, plain paths and options,
    // and file addresses that leave the folder. "%2e%2e" decodes to "..", so the folder check must
    // come after decoding. An encoded zero byte, a malformed escape, a foreign host, a folder and
    // a missing file are refused as well.
    const std::string refused[] = {"", "javascript:alert(1)", "ftp://example.org/x", "mailto:a@b.c", "-h", "http:/x",
                                   "https://", "http:///etc/passwd", "https://ok.example\nrm -rf /", "/etc/passwd",
                                   "xdg-open", "data:text/html,hi", "file:///etc/passwd", "file://" + f.root.string() + "/secret.txt",
                                   f.Url("/../secret.txt"), f.Url("/link.html"), f.Url("/missing.html"), f.Url("/sub"),
                                   f.Url(""), esc + "/%2e%2e/secret.txt", esc + "/Privacy%00Policy.html", esc + "/%zz",
                                   "file://otherhost" + f.data.string() + "/PrivacyPolicy.html", "file:relative.html"};
    Log log;
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a program: it keeps the argument list and reports success, so any
    // refusal comes from the opener itself.
    DesktopUrlOpener opener(log, f.data.string(), [&](const std::vector<std::string>& argv) { started.push_back(argv); return true; });
    for (const std::string& url : refused) EXPECT_FALSE(opener.Open(url)) << "opened \"" << url << "\"";
    EXPECT_TRUE(started.empty());
    EXPECT_NE(log.Lines().back().text.find("Refused"), std::string::npos);

    struct Case { std::string url, opened; };
    // The opener passes on the resolved path, so the expected one is resolved too; the temp folder
    // may itself lie behind a link.
    const std::string page = (std::filesystem::canonical(f.data) / "PrivacyPolicy.html").string();
    // Web addresses go through unchanged, with capitals kept. File addresses become plain paths:
    // escapes are decoded, "#top" is dropped, "localhost" counts as this machine, and "sub/../sub"
    // is folded to "sub".
    const Case opened[] = {
        {"https://example.org/page", "https://example.org/page"},
        {"HTTP://Example.org", "HTTP://Example.org"},
        {f.Url("/PrivacyPolicy.html"), page},
        {"file:///" + f.data.string().substr(1) + "/TermsOfUse.html", (std::filesystem::canonical(f.data) / "TermsOfUse.html").string()},
        {"file:///" + f.data.string() + "/PrivacyPolicy.html", page},   // "file:///" + an absolute path: four slashes
        {esc + "/PrivacyPolicy.html#top", page},
        {"file://localhost" + f.data.string() + "/sub/../sub/page.html", (std::filesystem::canonical(f.data) / "sub" / "page.html").string()},
    };
    for (const Case& c : opened) {
        // Cleared for each case, so the count below is of this address alone.
        started.clear();
        EXPECT_TRUE(opener.Open(c.url)) << c.url;
        ASSERT_EQ(started.size(), 1u) << c.url;
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.opened})) << c.url;
    }
}

TEST(DesktopUrlOpener, OpensNoFileWithoutADataFolder) {
    DataFolder f;
    Log log;
    int calls = 0;
    // An empty folder means that no file may be opened, even one that exists. The launcher would
    // report success, so the count shows it was not reached.
    DesktopUrlOpener opener(log, "", [&](const std::vector<std::string>&) { ++calls; return true; });
    EXPECT_FALSE(opener.Open(f.Url("/PrivacyPolicy.html")));
    EXPECT_EQ(calls, 0);
}

TEST(DesktopUrlOpener, PassesTheAddressAsOneArgumentWithNoShellBetween) {
    Log log;
    std::vector<std::vector<std::string>> started;
    DesktopUrlOpener opener(log, "", [&](const std::vector<std::string>& argv) { started.push_back(argv); return true; });
    // Holds a space, a semicolon, an ampersand, a command substitution and a pipe. A shell would
    // split or run these; as one argv element they stay plain text.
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
    // nullopt means that the variable is unset, which is not the same as an empty value.
    struct Case { std::optional<std::string> lang, offline; std::string language; bool reachable; };
    // The language is the first two letters in lower case: "pt-BR" gives "pt". "C", "POSIX", a
    // single letter and an unset variable fall back to "en". Only "1" among these values switches
    // the network off; "0" and "yes" do not.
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
            // Gives null both for names the map lacks and for those held as unset. The returned
            // pointer stays good because env outlives the device.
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
    // Read straight after the call, while the wobble is still running.
    EXPECT_GT(d.Wobble(), 0.f);
    EXPECT_LE(d.Wobble(), 1.f);
    // Stops the test here if nothing was logged, as back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, "Vibrate");
}

// [SECTION] rewarded video

TEST(DesktopVideoService, IsReadyAMomentAfterInitialisingAndAgainAfterEachVideo) {
    TestEngine t;
    t.Load(1, EmptyScene);
    DesktopVideoService video(t.engine);
    EXPECT_FALSE(video.IsReady("rewardedVideo")) << "not before Initialize";
    video.Initialize("1234", true, false);
    t.Frames(84);   // 1.4 s
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    video.Initialize("1234", true, false);   // other components initialise too: no new delay
    t.Frames(12);   // 1.6 s
    // 84 + 12 = 96 frames since the first Initialize. Had the second call restarted the wait, only
    // 12 frames, 0.2 s, would have counted and the video would not be ready.
    EXPECT_TRUE(video.IsReady("rewardedVideo"));

    std::vector<AdResult> results;
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    EXPECT_FALSE(video.IsReady("rewardedVideo")) << "not while one plays";
    // Lets the overlay be built, so that its close button exists when Tap dereferences the object
    // found by name.
    t.Frames(2);
    ASSERT_NE(video.overlay(), nullptr);
    Tap(t, *t.engine.registry().FindActive("Test Video Close"));
    t.Frames(1);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Skipped});
    // The same wait runs again after a video: not ready 84 frames on, ready 12 later.
    t.Frames(84);
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    t.Frames(12);
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
}

TEST(DesktopVideoService, FinishesWhenTheCountdownEndsAndTellsTheGameOnTheNextFrame) {
    TestEngine t;
    t.Load(1, EmptyScene);
    DesktopVideoService video(t.engine);
    video.Initialize("1234", true, false);
    // About 1.67 s, past the waiting time seen in the test above.
    t.Frames(100);
    std::vector<AdResult> results;
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    t.Frames(2);
    EXPECT_EQ(LabelText(t.engine, "Test Video Title"), "Desktop test mode");
    // The number is rounded up: two frames in, about 4.97 s remain and it shows 5.
    EXPECT_EQ(LabelText(t.engine, "Test Video Countdown"), "5");
    t.Frames(150);
    // After 152 frames, about 2.53 s, some 2.47 s remain, which shows as 3.
    EXPECT_EQ(LabelText(t.engine, "Test Video Countdown"), "3");
    EXPECT_TRUE(results.empty());
    // A scene load in the middle (the game reloads for a new run) keeps the video on screen.
    t.engine.LoadScene(1);
    // The overlay must outlive the scene's objects, and its countdown goes on: this is frame 153,
    // and 145 more make 298.
    t.Frames(1);
    EXPECT_NE(t.engine.registry().FindActive("Test Video Title"), nullptr);
    t.Frames(145);   // 298 frames of the video's 300
    EXPECT_TRUE(results.empty());
    // Frame 300 ends the countdown and the result follows a frame later; four frames reach 302 and
    // cover both.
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
        // Belongs to the game, not to the overlay, although its name begins like the overlay's
        // objects. It spans y from -820 to -420.
        auto* b = e.CreateObject("Test Video Skip Under", canvas);
        b->SetLocalPosition({0, -620});
        b->AddComponent<RectTransform>()->size = {1080, 400};
        b->AddComponent<UIImage>();
        b->AddComponent<Button>()->AddListener("Game.Button", [&] { ++gameClicks; });
    });
    DesktopVideoService video(t.engine);
    std::vector<AdResult> results;
    // Initialize has not been called, so this show has to fail.
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    EXPECT_TRUE(results.empty()) << "delivered on a later frame, not inside Show";
    t.Frames(1);
    EXPECT_EQ(results, std::vector<AdResult>{AdResult::Failed});
    EXPECT_EQ(video.overlay(), nullptr);

    // Shows first that the button can be clicked at all. Without this, the check under the overlay
    // could pass for the wrong reason.
    Tap(t, *t.engine.registry().FindActive("Test Video Skip Under"));
    EXPECT_EQ(gameClicks, 1) << "the game's button works without a video";
    video.Initialize("1234", true, false);
    t.Frames(100);
    video.Show("rewardedVideo", [&](AdResult r) { results.push_back(r); });
    t.Frames(1);
    // The count stays at 1 because the overlay takes the tap, although the game's button is still
    // active beneath it.
    Tap(t, *t.engine.registry().FindActive("Test Video Title"));
    EXPECT_EQ(gameClicks, 1) << "the overlay swallows taps meant for the game";
}

// [SECTION] web view

namespace {
// Records the texts sent to its object's "CallBack".
class CallBackReceiver : public Component {
public:
    std::vector<std::string> received;
    void CallBack(const std::string& text) { received.push_back(text); }
    // Registers CallBack under its text name, so that a message can find it by string. The info is
    // static because a reference to it is returned.
    const ClassInfo& Info() const override {
        static const ClassInfo info{"CallBackReceiver", 0, {}, {}, {TextMethod("CallBack", &CallBackReceiver::CallBack)}};
        return info;
    }
};

// Records the address even when told to fail, so the list counts attempts, not successes.
struct RecordingOpener : UrlOpener {
    std::vector<std::string> opened;
    bool ok = true;
    bool Open(const std::string& url) override { opened.push_back(url); return ok; }
};
}  // namespace

TEST(DesktopWebView, OpensThePageInTheBrowserThenSendsTheSetUpTextToTheReceiverNextFrame) {
    TestEngine t;
    CallBackReceiver* receiver = nullptr;
    // The object's name has to match the first argument of SetupCallBack, as the receiver is
    // looked up by name.
    t.Load(1, [&](Engine& e) { receiver = e.CreateObject("WebViewPrivacy")->AddComponent<CallBackReceiver>(); });
    RecordingOpener urls;
    DesktopWebView view(t.engine, urls);
    // The arguments are object name, method name and the text to send. This comes before
    // OpenWebView, which uses the receiver set up by then.
    view.Call("SetupCallBack", {"WebViewPrivacy", "CallBack", "Calling back from Android"});
    view.Call("OpenWebView", {"https://legal.example/privacy-policy"});
    EXPECT_EQ(urls.opened, std::vector<std::string>{"https://legal.example/privacy-policy"});
    EXPECT_TRUE(receiver->received.empty()) << "the page is up only at the next frame";
    t.Frames(1);
    EXPECT_EQ(receiver->received, std::vector<std::string>{"Calling back from Android"});
}

TEST(DesktopWebView, SendsNothingWhenThePageCouldNotOpenOrNoReceiverWasSetUp) {
    TestEngine t;
    CallBackReceiver* receiver = nullptr;
    t.Load(1, [&](Engine& e) { receiver = e.CreateObject("Receiver")->AddComponent<CallBackReceiver>(); });
    RecordingOpener urls;
    DesktopWebView view(t.engine, urls);
    view.Call("OpenWebView", {"https://legal.example/terms-of-use"});   // no receiver yet
    // Three arguments are needed, so this leaves the view without a receiver and the next open
    // sends nothing either.
    view.Call("SetupCallBack", {"Receiver", "CallBack"});               // wrong arity: ignored
    view.Call("OpenWebView", {"https://legal.example/terms-of-use"});
    urls.ok = false;
    // Now the receiver is complete, so the failed open is the only thing left that keeps the text
    // from being sent.
    view.Call("SetupCallBack", {"Receiver", "CallBack", "hello"});
    view.Call("OpenWebView", {"ftp://nowhere"});
    // Gives a wrongly queued text time to arrive before the list is checked.
    t.Frames(2);
    // All three opens reached the opener; a missing receiver does not keep the page from opening.
    EXPECT_EQ(urls.opened.size(), 3u);
    EXPECT_TRUE(receiver->received.empty());
}

TEST(SendTextMessage, CallsTheNamedTextOperationOfTheFirstActiveObjectOfThatName) {
    TestEngine t;
    CallBackReceiver *hidden = nullptr, *shown = nullptr;
    t.Load(1, [&](Engine& e) {
        // Created first under the same name but switched off, so a search that ignored the active
        // state would find this one.
        GameObject* a = e.CreateObject("Page");
        hidden = a->AddComponent<CallBackReceiver>();
        a->SetActive(false);
        shown = e.CreateObject("Page")->AddComponent<CallBackReceiver>();
    });
    EXPECT_TRUE(SendTextMessage(t.engine, "Page", "CallBack", "one"));
    // False tells the caller that nothing was called, whether the object lacks the operation, as
    // here, or no object has the name, as below.
    EXPECT_FALSE(SendTextMessage(t.engine, "Page", "Other", "two"));
    EXPECT_FALSE(SendTextMessage(t.engine, "Nobody", "CallBack", "three"));
    EXPECT_TRUE(hidden->received.empty());
    EXPECT_EQ(shown->received, std::vector<std::string>{"one"});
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
        // Binding to a free port happens before the thread starts, so the port number is known
        // when the constructor returns and tests can run side by side.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits up to about a second for the server to be running, so that requests do not come
        // too early.
        for (int i = 0; i < 500 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // stop makes the listening call return, which lets join finish. A std::thread destroyed while
    // still joinable would end the program.
    ~LocalServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

// Frames until the answer arrives, at most about ten seconds of real waiting.
std::optional<HttpResult> Await(TestEngine& t, std::optional<HttpResult>& slot) {
    // The callback fills slot from inside Frames, so sleeping alone would never end the wait. On a
    // timeout the result is empty, which the callers assert on.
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
    // Long enough for a loopback answer to arrive. With no frame run in between, it must stay
    // queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(got) << "never delivered between frames";
    ASSERT_TRUE(Await(t, got));
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "2024-05-17/10:20:30");
    // The test's own thread runs the frames, so it counts as the main thread here.
    EXPECT_EQ(doneOn, std::this_thread::get_id());
}

TEST(DesktopHttpClient, RefusesLongAnswersAndReportsMissingPagesAndServers) {
    LocalServer server;
    int closedPort = 0;
    {
        // Takes a free port and gives it up at the end of the block, which leaves a number where
        // nothing is expected to listen.
        LocalServer gone;
        closedPort = gone.port;
    }
    struct Case { std::string url; bool ok; int status; };
    // /big sends 102400 bytes, far over the limit, and is refused with status 0, like the closed
    // port and the unsupported scheme. The missing page keeps its 404.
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
        // The limit holds for failed requests too, so a refused answer does not hand over an
        // oversized body.
        EXPECT_LE(got->body.size(), DesktopHttpClient::kMaxAnswerBytes) << c.url;
    }
}
