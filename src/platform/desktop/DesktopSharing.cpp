#include "platform/desktop/DesktopSharing.h"
#include "platform/Image.h"
#include "platform/Log.h"

void DesktopSharing::Share(const std::string& text, const Image* picture) {
    std::string what = picture ? " (with a " + std::to_string(picture->width) + "x" + std::to_string(picture->height) + " picture)" : "";
    m_log.Info("Share: " + text + what);
}

void DesktopSharing::CustomEvent(const std::string& name) { m_log.Info("Analytics event: " + name); }
