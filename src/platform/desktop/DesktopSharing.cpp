/*
 * Saves a share as a text file, with a PNG beside it when there is a picture, and then opens the
 * folder for the player. Share checks the folder and picks an unused base name; Write puts the
 * files there under that name or removes what it made. Success means the files exist, whether or
 * not the folder could be shown.
 */
#include "platform/desktop/DesktopSharing.h"
#include <ctime>
#include <filesystem>
#include <fstream>
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Png.h"

namespace fs = std::filesystem;

namespace {
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Both endings are checked because a share's text and picture use the same base name.
bool Taken(const std::string& base) {
    std::error_code ec;
    return fs::exists(base + ".txt", ec) || fs::exists(base + ".png", ec);
}
}  // namespace

DesktopSharing::DesktopSharing(Log& log, UrlOpener& urls, std::string folder, Exec open)
    : m_log(log), m_urls(urls), m_folder(std::move(folder)),
      m_open(open ? std::move(open) : Exec(&DesktopUrlOpener::SpawnDetached)) {}

std::string DesktopSharing::DefaultFolder(const UserFolders::Environment& env) {
    std::string pictures = UserFolders::Pictures(env);
    if (!pictures.empty()) return pictures + "/Zorblet";
    std::string data = UserFolders::DataHome(env);
    return data.empty() ? "" : data + "/zorblet/shares";
}

bool DesktopSharing::Share(const std::string& text, const Image* picture) {
    std::string why;
    // Only an absolute folder: xdg-open must never see an argument it could read as an option.
    if (m_folder.empty() || m_folder[0] != '/') {
        m_log.Warning("Share failed: there is no folder to write it to (no home folder?)");
        return false;
    }
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        m_log.Warning("Share failed: cannot make the folder " + m_folder + ": " + ec.message());
        return false;
    }
    std::string base = m_folder + "/share-" + Stamp();
    // The stamp only resolves seconds, so a second share within the same second gets "-2" at the
    // end, the next "-3".
    for (int n = 2; Taken(base) && n < 1000; ++n) base = m_folder + "/share-" + Stamp() + "-" + std::to_string(n);
    if (!Write(base, text, picture, why)) {
        m_log.Warning("Share failed: " + why);
        return false;
    }
    // Set only after a complete write, so a failed share leaves the previous name in place.
    m_last = base;
    m_log.Info("Shared to " + base + (picture && !picture->Empty() ? ".txt and .png" : ".txt"));
    if (!m_open({"xdg-open", m_folder})) m_log.Warning("Could not start xdg-open to show " + m_folder);
    return true;
}

bool DesktopSharing::Write(const std::string& base, const std::string& text, const Image* picture, std::string& why) {
    // Each file is written under a temporary name and renamed into place, so a failure halfway
    // leaves nothing that looks like a share.
    const std::string textTmp = base + ".txt.part", pngTmp = base + ".png.part";
    // Removes the final names as well, which is why base must not belong to an earlier share.
    // Files that were never made are no problem, as errors go into a local code that nobody reads.
    auto cleanUp = [&] {
        std::error_code ec;
        for (const std::string& f : {textTmp, pngTmp, base + ".txt", base + ".png"}) fs::remove(f, ec);
    };
    {
        std::ofstream out(textTmp, std::ios::binary | std::ios::trunc);
        out << text << '\n';
        // Closed before the test because buffered text may reach the disk only now, and a full
        // disk would show up here.
        out.close();
        if (!out) {
            why = "cannot write " + textTmp;
            cleanUp();
            return false;
        }
    }
    if (picture && !picture->Empty() && !Png::Write(pngTmp, *picture, &why)) {
        why = "cannot write " + pngTmp + (why.empty() ? "" : ": " + why);
        cleanUp();
        return false;
    }
    std::error_code ec;
    fs::rename(textTmp, base + ".txt", ec);
    // Runs only if the text was renamed. If this second rename fails, the clean-up takes the text
    // file away again, so no half share remains.
    if (!ec && picture && !picture->Empty()) fs::rename(pngTmp, base + ".png", ec);
    if (ec) {
        why = "cannot name the files " + base + ": " + ec.message();
        cleanUp();
        return false;
    }
    return true;
}
