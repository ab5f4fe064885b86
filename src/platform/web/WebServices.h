// Every service of the browser build in one place, for the page's main to build next to each
// engine (Game::Config::platform).
//
//   urls      window.open (a new tab; the data folder's own pages open from the page's files)
//   http      emscripten_fetch: GET, 5 s in all, answers over 4 KiB refused; a server on another
//             origin must allow it (Access-Control-Allow-Origin). Unlike the desktop's client, it
//             cannot refuse a redirect: the browser follows same-origin-allowed ones itself.
//   share     the Web Share API with the text and the picture as a PNG file, where the browser has
//             it; elsewhere the picture and the text are downloaded as files
//   analytics one console line per event (the page has nowhere else to keep them)
//   device, dialog, video, webView: the desktop's own (platform-neutral) ones
#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/AlertOverlay.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopVideoService.h"
#include "platform/desktop/DesktopWebView.h"

class Engine;
class Log;

class WebUrlOpener final : public UrlOpener {
public:
    WebUrlOpener(Log& log, std::string dataFolder) : m_log(log), m_dataFolder(std::move(dataFolder)) {}
    bool Open(const std::string& url) override;
    int opened = 0;

private:
    Log& m_log;
    std::string m_dataFolder;
};

class WebHttpClient final : public HttpClient {
public:
    static constexpr size_t kMaxAnswerBytes = 4 * 1024;
    static constexpr unsigned kTimeoutMs = 5000;
    explicit WebHttpClient(Engine& engine);
    ~WebHttpClient() override;
    void Get(const std::string& url, std::function<void(HttpResult)> done) override;

    struct Pending;   // one request in flight (WebServices.cpp)
private:
    Engine& m_engine;
    std::shared_ptr<bool> m_alive;
};

class WebShareSheet final : public ShareSheet {
public:
    explicit WebShareSheet(Log& log) : m_log(log) {}
    bool Share(const std::string& text, const Image* picture) override;

private:
    Log& m_log;
};

class WebAnalytics final : public Analytics {
public:
    void CustomEvent(const std::string& name) override;
    int sent = 0;
};

class WebServices {
public:
    WebServices(Engine& engine, const std::string& dataFolder);
    Services AsServices();

    DesktopDevice device;
    WebUrlOpener urls;
    WebHttpClient http;
    DesktopVideoService video;
    AlertOverlay dialog;
    WebShareSheet sharing;
    WebAnalytics analytics;
    DesktopWebView webView;
};
