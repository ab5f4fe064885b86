#include "platform/desktop/DesktopSharing.h"
#include "platform/Image.h"
#include "platform/Log.h"

void DesktopSharing::Share(const std::string& text, const Image* picture) {
    std::string what = picture ? " (with a " + std::to_string(picture->width) + "x" + std::to_string(picture->height) + " picture)" : "";
    m_log.Info("Share: " + text + what);
}

void DesktopSharing::OpenPage(const std::string& url) {
    m_log.Info("Web view: " + url);
    m_urls.Open(url);
}

void DesktopSharing::Call(const std::string& function, const std::string& argument) {
    m_log.Info("Web view call: " + function + "(" + argument + ")");
}

void DesktopSharing::CustomEvent(const std::string& name) { m_log.Info("Analytics event: " + name); }
