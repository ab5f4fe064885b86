// Scriptable doubles of every device and service, for tests, the console and headless runs.
// Results that a real service delivers later (HTTP, videos) arrive at the next frame. Alert
// dialogs are the game's own (AlertOverlay), drawn and pressed exactly as in the window.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include "platform/AlertOverlay.h"
#include "platform/Services.h"

class Engine;

/// What a script sets of the device and its services: the network, the share sheet, the next
/// video, the language and the screen. A new launch's doubles take it over whole
/// (`HeadlessDevice& = old`), so the console keeps no list of its own.
struct HeadlessDevice {
    bool reachable = true;
    bool shareWorks = true;
    bool videoReady = true;
    AdResult nextResult = AdResult::Finished;
    std::string language = "en";
    int screenWidth = 1080, screenHeight = 1920;
};

class HeadlessServices final : public HeadlessDevice, public NetworkStatus, public Vibration, public DeviceInfo, public UrlOpener,
                               public HttpClient, public RewardedVideoService,
                               public ShareSheet, public WebViewBridge, public Analytics {
public:
    explicit HeadlessServices(Engine& engine) : alerts(engine), m_engine(engine) {}
    Services AsServices();

    // Network and device.
    int vibrations = 0;
    std::string dataFolder = ".";
    bool Reachable() override { return reachable; }
    void Vibrate() override { ++vibrations; }
    std::string SystemLanguage() override { return language; }
    int ScreenWidth() override { return screenWidth; }
    int ScreenHeight() override { return screenHeight; }
    std::string DataFolder() override { return dataFolder; }

    // Addresses, share sheet, web view, analytics: recorded. A web-view call is recorded as its
    // function and arguments separated by spaces ("OpenWebView https://…"). A share made while
    // `shareWorks` is false is refused and not recorded.
    std::vector<std::string> openedUrls, shares, webViewCalls, events;
    std::vector<const Image*> sharedPictures;   ///< one per recorded share, null for none
    bool Open(const std::string& url) override { openedUrls.push_back(url); return true; }
    bool Share(const std::string& text, const Image* picture) override {
        if (!shareWorks) return false;
        shares.push_back(text);
        sharedPictures.push_back(picture);
        return true;
    }
    void Call(const std::string& function, const std::vector<std::string>& arguments) override;
    void CustomEvent(const std::string& name) override { events.push_back(name); }

    // HTTP: answered by `httpHandler` when the request is made (no handler, or no network: a
    // failure), and delivered at the first frame `httpDelay` seconds of game time later (at the
    // next frame when that is sooner), as a slow server would.
    std::function<HttpResult(const std::string& url)> httpHandler;
    double httpDelay = 0;   ///< seconds
    std::vector<std::string> httpRequests;
    void Get(const std::string& url, std::function<void(HttpResult)> done) override;

    // Rewarded videos: every initialisation is kept, with the consent it carried.
    struct VideoInit {
        std::string gameId;
        bool testMode = false;
        bool personalised = false;
    };
    bool videoSupported = true;
    int videoInitCount = 0, videosShown = 0;
    std::string videoGameId;
    bool videoTestMode = false;
    std::vector<VideoInit> videoInits;
    bool IsSupported() override { return videoSupported; }
    void Initialize(const std::string& gameId, bool testMode, bool personalisedAds) override;
    bool IsReady(const std::string&) override { return videoSupported && videoReady; }
    void Show(const std::string& placement, std::function<void(AdResult)> done) override;

    // Alert dialogs: the game's own overlay, answered by button title.
    AlertOverlay alerts;
    /// Presses the button of that title on the most recent dialog that has one.
    bool Answer(const std::string& buttonTitle) { return alerts.Press(buttonTitle); }

private:
    void Deliver(double due, std::function<void(HttpResult)> done, HttpResult r);

    Engine& m_engine;
};
