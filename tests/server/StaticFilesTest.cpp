#include "server/StaticFiles.h"
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {
// build-web/ in small: the page, its code, a folder, links in and out, and secrets beside it
// (one in a sibling folder whose name starts with the served one's).
struct WebFolder {
    fs::path base = fs::temp_directory_path() / ("zorblet-static-" + std::to_string(::getpid()));
    fs::path root = base / "web";
    WebFolder() {
        fs::remove_all(base);
        fs::create_directories(root / "sub");
        fs::create_directories(base / "web-secret");
        Write(root / "zorblet.html", "<!doctype html>page");
        Write(root / "zorblet.wasm", std::string("\0asm", 4));
        Write(root / "sub" / "zorblet.js", "var Module;");
        Write(root / "manifest.webmanifest", "{}");
        Write(base / "secret.txt", "outside");
        Write(base / "web-secret" / "key.txt", "beside");
        fs::create_symlink(root / "zorblet.html", root / "inside-link.html");
        fs::create_symlink(base / "secret.txt", root / "outside-link.txt");
        fs::create_symlink("../web-secret/key.txt", root / "sibling-link.txt");
        fs::create_symlink(base, root / "up");
    }
    ~WebFolder() { fs::remove_all(base); }
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
};
}  // namespace

TEST(StaticFiles, ServesOnlyRegularFilesInsideTheFolderWithTheirContentTypes) {
    WebFolder web;
    std::string error;
    auto files = StaticFiles::Open(web.root.string(), error);
    ASSERT_TRUE(files) << error;
    struct Case { const char* path; int status; const char* type; const char* body; };
    const Case cases[] = {
        {"/", 200, "text/html; charset=utf-8", "<!doctype html>page"},
        {"/zorblet.html", 200, "text/html; charset=utf-8", "<!doctype html>page"},
        {"/zorblet.wasm", 200, "application/wasm", nullptr},
        {"/sub/zorblet.js", 200, "text/javascript; charset=utf-8", "var Module;"},
        {"/manifest.webmanifest", 200, "application/manifest+json", "{}"},
        {"/inside-link.html", 200, "text/html; charset=utf-8", "<!doctype html>page"},
        // Never anything outside, however the path or the links get there.
        {"/../secret.txt", 404, nullptr, nullptr},
        {"/sub/../../secret.txt", 404, nullptr, nullptr},
        {"/sub/../zorblet.html", 404, nullptr, nullptr},   // dot segments are refused outright
        {"/./zorblet.html", 404, nullptr, nullptr},
        {"/..", 404, nullptr, nullptr},
        {"/outside-link.txt", 404, nullptr, nullptr},
        {"/sibling-link.txt", 404, nullptr, nullptr},
        {"/up/secret.txt", 404, nullptr, nullptr},
        {"/up/web-secret/key.txt", 404, nullptr, nullptr},
        {"/..\\secret.txt", 404, nullptr, nullptr},
        {"/sub", 404, nullptr, nullptr},
        {"/sub/", 404, nullptr, nullptr},
        {"/missing.js", 404, nullptr, nullptr},
        {"", 404, nullptr, nullptr},
        {"zorblet.html", 404, nullptr, nullptr},
        {"/zorblet.html\n", 404, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        StaticFiles::Answer a = files->Get(c.path);
        EXPECT_EQ(a.status, c.status);
        if (c.type) {
            EXPECT_EQ(a.contentType, c.type);
        }
        if (c.body) {
            EXPECT_EQ(a.body, c.body);
        }
        if (c.status == 404) {
            EXPECT_EQ(a.body, "Not found");
        }
    }
    EXPECT_EQ(files->Get("/zorblet.wasm").body, std::string("\0asm", 4));
    EXPECT_EQ(StaticFiles::ContentType("zorblet.data"), "application/octet-stream");
    EXPECT_EQ(StaticFiles::ContentType("noextension"), "application/octet-stream");
    EXPECT_FALSE(StaticFiles::Open((web.root / "zorblet.html").string(), error));
    EXPECT_FALSE(StaticFiles::Open((web.base / "missing").string(), error));
}

// Through the real server: escaped dots are decoded before the folder is asked, and still refused.
TEST(StaticFiles, TheTimeServiceServesTheFolderBesideItsClockAndRefusesEscapedTraversal) {
    WebFolder web;
    ChildProcess process{{ZORBLET_BINARY, "time-service", "--listen", "127.0.0.1:0", "--web", web.root.string()}};
    std::smatch m;
    const std::string first = process.ReadLine();
    static const std::regex kListening(R"(^time service listening on http://127\.0\.0\.1:(\d+)/getdate\.php$)");
    ASSERT_TRUE(std::regex_match(first, m, kListening)) << first;
    httplib::Client client("127.0.0.1", std::stoi(m[1]));
    auto clock = client.Get("/getdate.php");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->status, 200);
    auto wasm = client.Get("/zorblet.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->status, 200);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    EXPECT_EQ(wasm->get_header_value("X-Content-Type-Options"), "nosniff");
    for (const char* path : {"/%2e%2e/secret.txt", "/%2E%2E/secret.txt", "/sub/%2e%2e/%2e%2e/secret.txt",
                             "/..%2fsecret.txt", "/%2e%2e%2fsecret.txt", "/up/secret.txt", "/outside-link.txt",
                             "/%252e%252e/secret.txt"}) {
        SCOPED_TRACE(path);
        auto res = client.Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
        EXPECT_EQ(res->body.find("outside"), std::string::npos);
    }
    process.Signal(SIGTERM);
}

TEST(StaticFiles, TheTimeServiceRefusesAWebFolderThatIsNotOne) {
    ChildProcess process{{ZORBLET_BINARY, "time-service", "--listen", "127.0.0.1:0", "--web", "/nonexistent/zorblet"}};
    EXPECT_EQ(process.Wait(), 2);
}
