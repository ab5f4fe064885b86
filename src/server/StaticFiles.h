// The files of one folder served over HTTP: `zorblet time-service --web DIR` hosts the built web
// game (build-web/) beside its clock.
//
// Only regular files inside DIR are served, and only by GET (or HEAD): a path with a "." or ".."
// segment (however it was escaped: the server decodes %2e before this sees it), a backslash, a
// NUL or a control character, or one that resolves (through symbolic links) to anything outside
// DIR, is answered 404 like a file that is not there. "/" is zorblet.html (or index.html). The
// content type comes from the name (.wasm is application/wasm, which streaming compilation
// needs), with nosniff; answers say no-cache, so a new build is seen at once (the service worker
// keeps the copy that plays offline).
#pragma once
#include <optional>
#include <string>

class StaticFiles {
public:
    /// Files larger than this are not served (the game's largest is a few megabytes).
    static constexpr long long kMaxFileBytes = 256ll << 20;

    /// The folder's files; nullopt (with `error`) when `folder` is not a readable directory.
    static std::optional<StaticFiles> Open(const std::string& folder, std::string& error);

    struct Answer {
        int status = 404;
        std::string body;          ///< the file's bytes; "Not found" for a 404
        std::string contentType;
    };
    /// The answer to a GET of `path` (decoded, without the query: as the server gives it).
    Answer Get(const std::string& path) const;
    /// The file `path` names inside the folder, resolved; nullopt when it is none to serve.
    std::optional<std::string> Resolve(const std::string& path) const;
    /// By the name's extension; application/octet-stream when it is none of the known ones.
    static std::string ContentType(const std::string& name);

    const std::string& root() const { return m_root; }

private:
    explicit StaticFiles(std::string root) : m_root(std::move(root)) {}
    std::string m_root;   // canonical, no trailing slash
};
