// The desktop's share sheet, in-app web view and analytics: what a phone hands to the system
// is written to the log, and web pages open in the browser through the URL opener.
#pragma once
#include "platform/Services.h"

class Log;

class DesktopSharing final : public ShareSheet, public WebViewBridge, public Analytics {
public:
    DesktopSharing(Log& log, UrlOpener& urls) : m_log(log), m_urls(urls) {}
    void Share(const std::string& text, const Image* picture) override;
    void OpenPage(const std::string& url) override;
    void Call(const std::string& function, const std::string& argument) override;
    void CustomEvent(const std::string& name) override;

private:
    Log& m_log;
    UrlOpener& m_urls;
};
