/*
 * Builds the legal pages' addresses as strings, keeping no state and never checking that a page
 * exists. The web versions join a trimmed host and a fixed path, and the default ones feed the
 * host of a freshly made InstallSettings through the same route. The local version makes the
 * folder absolute, appends the name and escapes the result byte by byte.
 */
#include "ui/LegalPages.h"
#include <filesystem>
#include "core/InstallSettings.h"

namespace {
std::string Under(std::string host, const char* path) {
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + path;
}

bool Plain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}
}  // namespace

std::string LegalPages::TermsOfUse(const std::string& host) { return Under(host, "/terms-of-use"); }
std::string LegalPages::PrivacyPolicy(const std::string& host) { return Under(host, "/privacy-policy"); }
std::string LegalPages::DefaultTermsOfUse() { return TermsOfUse(InstallSettings{}.legalHost); }
std::string LegalPages::DefaultPrivacyPolicy() { return PrivacyPolicy(InstallSettings{}.legalHost); }

std::string LegalPages::LocalFile(const std::string& folder, const std::string& name) {
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing; the folder is then
    // used as given.
    std::filesystem::path dir = std::filesystem::absolute(folder.empty() ? "." : folder, ec);
    std::string path = (ec ? std::filesystem::path(folder) : dir.lexically_normal()).generic_string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    path += "/" + name;
    static const char* kHex = "0123456789ABCDEF";
    std::string url = "file://";
    // A path that starts with a drive letter has no leading slash; without this one its first part
    // would be read as a host name.
    if (path.empty() || path[0] != '/') url += '/';
    // Unsigned bytes keep the table index within 0 to 15 even above 127. A space, 0x20, becomes
    // "%20", and a multi-byte character gets one escape per byte.
    for (unsigned char c : path) {
        if (Plain(c)) {
            url += char(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}
