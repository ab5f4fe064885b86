// The install settings (not the in-game settings panel): what an installation may change
// without a new build (the time service's address, the video service's game id, the social and
// legal pages, the developer tools), read from TOML files.
//
// The defaults ship in the read-only data folder (data/settings.toml, every key documented
// there); the player's own file ($XDG_CONFIG_HOME/zorblet/settings.toml) replaces any of them.
// A file that cannot be used is reported in one line naming the file, the line and the key (or
// why the file was not read at all: not a regular file, too large, shaped as no settings file),
// and nothing of it is taken: the game goes on with what it had before, so a slip never stops play.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct InstallSettings {
    /// HTTP(S) address of the time service's "getdate.php".
    std::string timeServiceUrl = "http://127.0.0.1:8642/getdate.php";
    /// The rewarded-video service's identifier of the game.
    std::string videoGameId = "zorblet-game";
    std::string facebookPage = "https://social.zorblet.example/facebook";
    std::string instagramPage = "https://social.zorblet.example/instagram";
    /// Where the privacy policy and terms of use are served from (scheme and host).
    std::string legalHost = "https://legal.zorblet.example";
    /// The developer tools (debug buttons, the Space key's debug push): off for players.
    bool developerTools = false;

    /// Only a regular file of at most this many bytes is read.
    static constexpr size_t kMostFileBytes = 64 * 1024;
    /// Text with a longer dotted key, or deeper nesting of tables and arrays, is refused before
    /// it is parsed: the keys here have two parts and tables one level.
    static constexpr int kMostDottedParts = 8;
    static constexpr int kMostNesting = 8;

    /// Overlays the keys of the TOML file at `path`. Returns "" or the one error line
    /// ("FILE:LINE: KEY: what is wrong"); on an error nothing changes. A missing file is
    /// fine when `optional`.
    std::string Read(const std::string& path, bool optional);
    /// The same for TOML text; `name` is the file an error names.
    std::string Parse(std::string_view text, const std::string& name);

    /// $XDG_CONFIG_HOME/zorblet/settings.toml, or ~/.config/zorblet/settings.toml.
    static std::string UserPath();

    struct Address {
        std::string scheme;   ///< "http" or "https"
        std::string host;     ///< without the brackets of an IPv6 literal
        int port = 0;         ///< the scheme's default when none is written
        std::string path;     ///< "/" when none is written
    };
    /// An http:// or https:// address with a host and a valid port; else nullopt and `why`.
    static std::optional<Address> ParseAddress(std::string_view url, std::string* why = nullptr);
    /// Whether the host names this machine (localhost, 127.0.0.0/8, ::1).
    static bool IsLoopback(std::string_view host);
};
