// The desktop's stand-in for the phone's in-app web view: there is no view inside the window,
// so "OpenWebView" opens the page in the browser through the URL opener, and the message the
// view would send once it is up (the text given to "SetupCallBack") is sent back to the
// receiving scene object at the start of the next frame, as the phone's bridge does.
//
// One receiver at a time, like the native bridge: the latest "SetupCallBack" wins. Calls with
// the wrong number of arguments and unknown functions are logged and ignored.
#pragma once
#include <string>
#include <vector>
#include "platform/Services.h"

class Engine;

class DesktopWebView final : public WebViewBridge {
public:
    DesktopWebView(Engine& engine, UrlOpener& urls) : m_engine(engine), m_urls(urls) {}
    void Call(const std::string& function, const std::vector<std::string>& arguments) override;

private:
    Engine& m_engine;
    UrlOpener& m_urls;
    std::string m_receiver, m_method, m_message;
};
