/*
 * Maps a request path to a file under one root folder and loads it whole into memory. Open fixes
 * the canonical root; Get calls Resolve, which checks the path's text first and then the place it
 * really leads to, and builds the answer from the file found. Whatever Resolve refuses gets the
 * same 404, whether it is missing, outside the root or too large.
 */
#include "server/StaticFiles.h"
#include <sys/stat.h>
#include <array>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace {
bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The canonical form of an existing path (links, "." and ".." resolved); "" when there is none.
std::string Canonical(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

bool IsRegularFile(const std::string& path, long long& size) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // size is written only on success; callers must not use it after false.
    size = (long long)info.st_size;
    return true;
}

// A request path that names a file by plain segments only.
bool PlainPath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.size() > 1024) return false;
    // Read as unsigned, so bytes of 0x80 and above, as in UTF-8 names, are not taken for negative
    // control values.
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    size_t start = 1;
    // The bound includes path.size() so that the empty segment after a final slash is visited too.
    // "/a/" gives "a" and "", and both pass: only "." and ".." are refused.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view segment(path.data() + start, end - start);
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

std::optional<StaticFiles> StaticFiles::Open(const std::string& folder, std::string& error) {
    const std::string root = Canonical(folder);
    struct stat info {};
    if (root.empty() || ::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = folder + " is not a folder";
        return std::nullopt;
    }
    // The file system root is kept as an empty string, so that m_root + path does not begin with
    // two slashes and the prefix test in Resolve still finds a slash at m_root.size().
    return StaticFiles(root == "/" ? std::string() : root);
}

std::string StaticFiles::ContentType(const std::string& name) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".webmanifest", "application/manifest+json"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".css", "text/css; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".toml", "text/plain; charset=utf-8"},
        {".zs", "text/plain; charset=utf-8"},
    }};
    // The match is case-sensitive and covers the end of the name: "a.json" does not end in ".js",
    // so the order of these two does not matter.
    for (const auto& [extension, type] : kTypes)
        if (EndsWith(name, extension)) return std::string(type);
    return "application/octet-stream";
}

std::optional<std::string> StaticFiles::Resolve(const std::string& path) const {
    if (!PlainPath(path)) return std::nullopt;
    std::string wanted = m_root + path;
    if (path.back() == '/') {
        long long size = 0;
        // Only a path ending in a slash gets a default page; a folder named without one fails the
        // regular file test below.
        wanted += IsRegularFile(wanted + "zorblet.html", size) ? "zorblet.html" : "index.html";
    }
    // Wherever links lead, the file itself must be inside the folder.
    const std::string real = Canonical(wanted);
    long long size = 0;
    // The length test comes first: it rejects the empty result for a missing file and keeps the
    // index in range. The slash test stops sibling folders: with root "/srv/web", "/srv/website/x"
    // matches the prefix but has "s" at index 8.
    if (real.size() <= m_root.size() + 1 || real.compare(0, m_root.size(), m_root) != 0 || real[m_root.size()] != '/')
        return std::nullopt;
    if (!IsRegularFile(real, size) || size > kMaxFileBytes) return std::nullopt;
    return real;
}

StaticFiles::Answer StaticFiles::Get(const std::string& path) const {
    // Prefilled as a 404, Answer's default status, so a refused path can return at once.
    Answer answer;
    answer.body = "Not found";
    answer.contentType = "text/plain; charset=utf-8";
    const auto file = Resolve(path);
    if (!file) return answer;
    std::ifstream in(*file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        answer.status = 500;
        answer.body = "Not readable";
        return answer;
    }
    answer.status = 200;
    answer.body = std::move(body);
    // Typed by the resolved name, so "/" gets the type of the page chosen and a link gets that of
    // its target.
    answer.contentType = ContentType(*file);
    return answer;
}
