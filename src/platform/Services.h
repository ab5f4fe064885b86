// Devices and outside services the game reaches, each an interface with a desktop
// implementation (platform/desktop) and a scriptable double (platform/headless).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/Math.h"

struct Image;

class NetworkStatus {
public:
    virtual ~NetworkStatus() = default;
    virtual bool Reachable() = 0;
};

class Vibration {
public:
    virtual ~Vibration() = default;
    virtual void Vibrate() = 0;
};

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    /// "fr", "en", …
    virtual std::string SystemLanguage() = 0;
    /// Screen size in pixels (portrait: width < height).
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;
    /// Folder of read-only game data (the legal pages).
    virtual std::string DataFolder() = 0;
};

/// Opens a web or local-file address in the system browser, started with an argument vector.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

struct HttpResult {
    bool ok = false;
    int status = 0;
    std::string body;
    std::string error;

    /// What a server's answer gives: ok for a 2xx status, else an error naming the status.
    static HttpResult Answer(int status, std::string body) {
        HttpResult r;
        r.status = status;
        r.ok = status >= 200 && status < 300;
        r.body = std::move(body);
        if (!r.ok) r.error = "HTTP status " + std::to_string(status);
        return r;
    }
    /// No answer at all (no connection, a timeout): the error says why.
    static HttpResult Failure(std::string error) {
        HttpResult r;
        r.error = std::move(error);
        return r;
    }
};

/// HTTP GET on a worker thread. `done` runs on the main thread (posted to the engine).
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void Get(const std::string& url, std::function<void(HttpResult)> done) = 0;
};

enum class AdResult { Finished, Skipped, Failed };

class RewardedVideoService {
public:
    virtual ~RewardedVideoService() = default;
    virtual bool IsSupported() = 0;
    /// `personalisedAds`: the player's answer to personalised ads; false asks for none.
    virtual void Initialize(const std::string& gameId, bool testMode, bool personalisedAds) = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    /// `done` is called once, on the main thread, when the video ends.
    virtual void Show(const std::string& placementId, std::function<void(AdResult)> done) = 0;
};

struct DialogButton {
    std::string title;
    std::function<void()> onPress;
};

/// A modal dialog: a title, a message and titled buttons in the given order. Pressing one closes
/// the dialog, then runs its action.
class AlertDialog {
public:
    virtual ~AlertDialog() = default;
    virtual void Show(const std::string& title, const std::string& message,
                      std::vector<DialogButton> buttons) = 0;
};

/// The system's share sheet: a text and an optional picture handed to whatever the player
/// shares with.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    /// True when the share was handed over; false when it could not be (nothing was shared).
    virtual bool Share(const std::string& text, const Image* picture) = 0;
};

/// The in-app web view reached through a native bridge, by function name and text arguments:
///   "SetupCallBack" (object name, method name, text): where the view sends its messages; the
///                   method of that scene object is called with one text (see SendTextMessage)
///   "OpenWebView"   (address): shows the page
class WebViewBridge {
public:
    virtual ~WebViewBridge() = default;
    virtual void Call(const std::string& function, const std::vector<std::string>& arguments) = 0;
};

/// Named custom events for the game's analytics. Sending one never waits for a disk or network.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void CustomEvent(const std::string& name) = 0;
};

/// Every service the engine hands to components. Owned by whoever builds the engine.
struct Services {
    NetworkStatus* network = nullptr;
    Vibration* vibration = nullptr;
    DeviceInfo* device = nullptr;
    UrlOpener* urls = nullptr;
    HttpClient* http = nullptr;
    RewardedVideoService* video = nullptr;
    AlertDialog* dialog = nullptr;
    ShareSheet* share = nullptr;
    WebViewBridge* webView = nullptr;
    Analytics* analytics = nullptr;
};
