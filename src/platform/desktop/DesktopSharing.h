// The desktop's share sheet.
//
// a phone hands the text and the picture to another app; the desktop writes them where
// the player can pick them up: "share-<date>-<time>.txt" (the text) and ".png" (the picture) in
// Pictures/Zorblet, or in <data home>/zorblet/shares when there is no pictures folder. The
// folder is then shown with xdg-open, started with an argument vector. A share counts as made
// only when both files were written; one that fails leaves no half-written file behind, writes
// a warning and reports false. Writing a 128-pixel picture takes about a millisecond, so it
// happens on the calling thread.
#pragma once
#include <string>
#include "platform/Services.h"
#include "platform/desktop/DesktopUrlOpener.h"
#include "platform/desktop/UserFolders.h"

class Log;

class DesktopSharing final : public ShareSheet {
public:
    using Exec = DesktopUrlOpener::Exec;

    /// `folder`: where shares go (DefaultFolder() for the player's); `open` starts the program
    /// that shows it (DesktopUrlOpener::SpawnDetached when null).
    DesktopSharing(Log& log, UrlOpener& urls, std::string folder, Exec open = nullptr);
    bool Share(const std::string& text, const Image* picture) override;

    const std::string& folder() const { return m_folder; }
    /// The file names of the last share made, without the extension; "" before the first one.
    const std::string& lastShare() const { return m_last; }

    /// Pictures/Zorblet when the player has a pictures folder, else <data home>/zorblet/shares.
    static std::string DefaultFolder(const UserFolders::Environment& env);

private:
    bool Write(const std::string& base, const std::string& text, const Image* picture, std::string& why);

    Log& m_log;
    UrlOpener& m_urls;
    std::string m_folder;
    Exec m_open;
    std::string m_last;
};
