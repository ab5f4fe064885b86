// The desktop's share sheet and analytics: what a phone hands to the system is written to the log.
#pragma once
#include "platform/Services.h"

class Log;

class DesktopSharing final : public ShareSheet, public Analytics {
public:
    explicit DesktopSharing(Log& log) : m_log(log) {}
    void Share(const std::string& text, const Image* picture) override;
    void CustomEvent(const std::string& name) override;

private:
    Log& m_log;
};
