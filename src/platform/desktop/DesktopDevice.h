// The desktop's device facts: internet reachability, vibration, language, screen, data folder.
//
// Reachability is assumed (the time service copes when it is absent) unless ZORBLET_OFFLINE=1,
// which lets a player or a test try the offline paths. A vibration writes a log line and starts
// a short wobble that the window may show (Wobble(), 0…1, fading over a quarter second).
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include "platform/Services.h"

class Log;

class DesktopDevice final : public NetworkStatus, public Vibration, public DeviceInfo {
public:
    /// Reads one environment variable (nullptr when unset); tests pass their own.
    using Environment = std::function<const char*(const char* name)>;
    static constexpr double kWobbleSeconds = 0.25;

    DesktopDevice(Log& log, std::string dataFolder, Environment env = nullptr);

    bool Reachable() override;
    void Vibrate() override;
    std::string SystemLanguage() override;
    int ScreenWidth() override { return m_width; }
    int ScreenHeight() override { return m_height; }
    std::string DataFolder() override { return m_dataFolder; }

    /// The window's drawable size in pixels.
    void SetScreen(int width, int height);
    float Wobble() const;
    int vibrations() const { return m_vibrations; }

private:
    Log& m_log;
    std::string m_dataFolder;
    Environment m_env;
    int m_width = 540, m_height = 960;
    int m_vibrations = 0;
    std::chrono::steady_clock::time_point m_lastVibration{};
};
