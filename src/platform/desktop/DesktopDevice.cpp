/*
 * Answers the game's questions about the device from environment variables and from values the
 * window sets. Vibrate only records a count and a time; Wobble works out the fading strength from
 * them whenever it is asked, so nothing has to be updated per frame.
 */
#include "platform/desktop/DesktopDevice.h"
#include <cctype>
#include <cstdlib>
#include "platform/Log.h"

DesktopDevice::DesktopDevice(Log& log, std::string dataFolder, Environment env)
    : m_log(log), m_dataFolder(std::move(dataFolder)), m_env(env ? std::move(env) : Environment([](const char* n) { return std::getenv(n); })) {}

bool DesktopDevice::Reachable() {
    const char* offline = m_env("ZORBLET_OFFLINE");
    return !(offline && std::string(offline) == "1");
}

void DesktopDevice::Vibrate() {
    ++m_vibrations;
    m_lastVibration = std::chrono::steady_clock::now();
    m_log.Info("Vibrate");
}

float DesktopDevice::Wobble() const {
    if (m_vibrations == 0) return 0;
    double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_lastVibration).count();
    // Falls in a straight line: 0.125 s after a vibration the result is 0.5, and from 0.25 s on it
    // is 0.
    return since >= kWobbleSeconds ? 0.f : float(1 - since / kWobbleSeconds);
}

std::string DesktopDevice::SystemLanguage() {
    // "fr_FR.UTF-8" → "fr"; "C", "POSIX" or nothing → English.
    const char* lang = m_env("LANG");
    // The tests run left to right, so "C" stops at its terminating null and lang[2] is read only
    // after two letters.
    if (!lang || !std::isalpha(static_cast<unsigned char>(lang[0])) || !std::isalpha(static_cast<unsigned char>(lang[1])))
        return "en";
    std::string two{char(std::tolower(static_cast<unsigned char>(lang[0]))), char(std::tolower(static_cast<unsigned char>(lang[1])))};
    // A third letter means this is no two-letter code: "POSIX" ends here as "en".
    if (lang[2] != '\0' && lang[2] != '_' && lang[2] != '.' && lang[2] != '@' && lang[2] != '-') return "en";
    return two;
}

void DesktopDevice::SetScreen(int width, int height) {
    // A size with a zero or negative side is ignored whole, and the last usable one stays.
    if (width > 0 && height > 0) { m_width = width; m_height = height; }
}
