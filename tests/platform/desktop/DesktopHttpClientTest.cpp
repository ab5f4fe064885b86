#include "platform/desktop/DesktopHttpClient.h"
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>
#include <optional>
#include <thread>
#include "support/MisbehavingServer.h"
#include "support/TestEngine.h"

using namespace std::chrono_literals;

TEST(DesktopHttpClient, TakesOnlyAWholeTwoHundredAnswerAndGivesEveryOtherOutcomeOneErrorLine) {
    MisbehavingServer server;
    // An empty error in a failing case means that the wording is left open, and the test then asks
    // only for some one-line text.
    struct Case { std::string url; bool ok; int status; const char* error; size_t bodySize; };
    // The size limit is tested on both sides, 4096 bytes accepted and 4097 refused. A chunked
    // answer announces no total length, so the client has to count while reading. Status stays 0
    // where no answer was accepted, while refused redirects and error pages keep theirs.
    const Case cases[] = {
        {server.Url("/answer/05-17-2024%2F10:50:30"), true, 200, "", 19},
        {server.Url("/answer/"), true, 200, "", 0},
        {server.Url("/big/4096"), true, 200, "", 4096},
        {server.Url("/big/4097"), false, 0, "answer longer than 4 KiB refused", 0},
        {server.Url("/chunked/5000"), false, 0, "answer longer than 4 KiB refused", 0},
        {server.Url("/status/500"), false, 500, "HTTP status 500", 1},   // the page is kept, not used
        {server.Url("/status/404"), false, 404, "HTTP status 404", 1},
        {server.Url("/redirect"), false, 302, "redirect refused (HTTP 302)", 0},
        {server.Url("/silent"), false, 0, "no complete answer within 400 ms", 0},
        {server.Url("/drip"), false, 0, "no complete answer within 400 ms", 0},
        {server.Url("/drip-headers"), false, 0, "no complete answer within 400 ms", 0},
        {server.Url("/hangup"), false, 0, "", 0},
        {"http://127.0.0.1:" + std::to_string(MisbehavingServer::ClosedPort()) + "/getdate.php", false, 0, "", 0},
        {"ftp://127.0.0.1/getdate.php", false, 0, "not an http(s) address: ftp://127.0.0.1/getdate.php", 0},
        {"http:///getdate.php", false, 0, "no host in http:///getdate.php", 0},
    };
    for (const Case& c : cases) {
        HttpResult r = DesktopHttpClient::Fetch(c.url, 400ms);
        EXPECT_EQ(r.ok, c.ok) << c.url << ": " << r.error;
        EXPECT_EQ(r.status, c.status) << c.url;
        EXPECT_EQ(r.body.size(), c.bodySize) << c.url;
        if (c.ok) {
            EXPECT_EQ(r.error, "") << c.url;
        } else {
            EXPECT_FALSE(r.error.empty()) << c.url;
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.url;
            if (c.error[0]) {
                EXPECT_EQ(r.error, c.error) << c.url;
            }
        }
    }
    // The %2F in the address comes back as a slash, giving the 19 bytes counted above.
    EXPECT_EQ(DesktopHttpClient::Fetch(server.Url("/answer/05-17-2024%2F10:50:30"), 400ms).body, "05-17-2024/10:50:30");
}

TEST(DesktopHttpClient, CutsAServerThatKeepsSendingAfterFiveSecondsInAllAndAnswersOnTheMainThread) {
    // Every byte comes 20 ms after the last, far inside any per-read timeout: only a budget
    // for the whole request stops it before its 20 s are over.
    MisbehavingServer server;
    TestEngine t;
    DesktopHttpClient http(t.engine);
    std::optional<HttpResult> got;
    std::thread::id doneOn;
    http.Get(server.Url("/drip"), [&](HttpResult r) { got = r; doneOn = std::this_thread::get_id(); });
    // Waits at least 20 s if nothing arrives, well beyond the 5 s budget. The callback can run
    // only inside Frames.
    for (int i = 0; i < 2000 && !got; ++i) {
        std::this_thread::sleep_for(10ms);
        t.Frames(1);
    }
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->error, "no complete answer within 5000 ms");
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    EXPECT_GT(server.dripBytesSent(), 0);
    // At one byte per 20 ms, 5 s is about 250 bytes and the full 20 s would be 1000, so a lower
    // count shows that the connection was cut early.
    EXPECT_LT(server.dripBytesSent(), 1000);
}

TEST(DesktopHttpClient, ARequestInFlightEndsAsCancelledWhenTheClientGoesAway) {
    MisbehavingServer server;
    std::atomic<bool> cancel{false};
    std::optional<HttpResult> got;
    // With a 60 s limit, a quick end can come only from the cancel flag, which is set once the
    // server has seen the connection.
    std::thread fetching([&] { got = DesktopHttpClient::Fetch(server.Url("/silent"), 60s, &cancel); });
    while (server.connections() == 0) std::this_thread::sleep_for(1ms);
    cancel = true;
    // The other thread writes got, so it may be read only after the join.
    fetching.join();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->error, "cancelled");

    // The client's own going away: the silent request never calls back.
    TestEngine t;
    bool called = false;
    {
        // The client goes away at the end of this block before any frame has run, so even a
        // request that was answered in time has had no chance to call back.
        DesktopHttpClient http(t.engine);
        http.Get(server.Url("/silent"), [&](HttpResult) { called = true; });
        http.Get(server.Url("/answer/x"), [&](HttpResult) { called = true; });
        while (server.connections() < 2) std::this_thread::sleep_for(1ms);
    }
    t.Frames(2);
    EXPECT_FALSE(called);
}

// The cap covers the whole answer: a server that sends headers without end is cut off at the
// first byte past 8 KiB, long before its time is up, and headers that fit are fine.
TEST(DesktopHttpClient, CapsTheWholeAnswerHeadersIncludedAndStopsReadingPastIt) {
    MisbehavingServer server;
    struct Case { std::string path; bool ok; const char* error; };
    const Case cases[] = {
        {"/headers/6000", true, ""},
        {"/headers/8200", false, "answer longer than 8 KiB in all refused"},
        {"/endless-headers", false, "answer longer than 8 KiB in all refused"},
    };
    for (const Case& c : cases) {
        HttpResult r = DesktopHttpClient::Fetch(server.Url(c.path), 5s);
        EXPECT_EQ(r.ok, c.ok) << c.path << ": " << r.error;
        EXPECT_EQ(r.error, c.error) << c.path;
        if (c.ok) {
            EXPECT_EQ(r.body, "05-17-2024/10:50:30");
        }
    }
    // What the endless server got out is what the socket buffers took: the client read no more.
    EXPECT_LT(server.headerBytesSent(), 16L << 20);
}

namespace {
// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~Environment() {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
}  // namespace

TEST(DesktopHttpClient, TakesItsProxiesFromTheEnvironmentAsOtherProgramsDo) {
    Environment env;
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"}) env.Set(name, nullptr);
    EXPECT_FALSE(DesktopHttpClient::ProxyFor("http://time.example.org/getdate.php"));
    env.Set("HTTP_PROXY", "http://proxy.example.org:3128");
    EXPECT_FALSE(DesktopHttpClient::ProxyFor("http://time.example.org/getdate.php")) << "the upper-case name is a CGI header's";
    env.Set("http_proxy", "http://proxy.example.org:3128");
    env.Set("HTTPS_PROXY", "tunnel.example.org");
    env.Set("no_proxy", " .internal.example, 10.1.2.3,other.example:8080 ");
    struct Case { const char* url; const char* host; int port; };
    const Case cases[] = {
        {"http://time.example.org/getdate.php", "proxy.example.org", 3128},
        {"https://time.example.org/getdate.php", "tunnel.example.org", 1080},
        {"http://127.0.0.1:8642/getdate.php", nullptr, 0},      // this machine: always direct
        {"http://localhost/getdate.php", nullptr, 0},
        {"http://[::1]:8642/getdate.php", nullptr, 0},
        {"http://internal.example/getdate.php", nullptr, 0},    // listed, and its subdomains
        {"http://a.b.internal.example/getdate.php", nullptr, 0},
        {"http://notinternal.example/getdate.php", "proxy.example.org", 3128},
        {"http://10.1.2.3/getdate.php", nullptr, 0},
        {"http://other.example:8080/getdate.php", nullptr, 0},  // listed with its port
        {"http://other.example/getdate.php", "proxy.example.org", 3128},
    };
    for (const Case& c : cases) {
        auto p = DesktopHttpClient::ProxyFor(c.url);
        EXPECT_EQ(bool(p), c.host != nullptr) << c.url;
        if (p && c.host) {
            EXPECT_EQ(p->host, c.host) << c.url;
            EXPECT_EQ(p->port, c.port) << c.url;
            EXPECT_EQ(p->problem, "") << c.url;
        }
    }
    env.Set("NO_PROXY", "*");
    env.Set("no_proxy", nullptr);
    EXPECT_FALSE(DesktopHttpClient::ProxyFor("http://time.example.org/getdate.php"));
    env.Set("NO_PROXY", nullptr);
    env.Set("http_proxy", "socks5://user:secret@proxy.example.org:1080");
    HttpResult r = DesktopHttpClient::Fetch("http://time.example.org/getdate.php", 400ms);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.find("secret"), std::string::npos) << "a proxy's password is never in an error line";
    EXPECT_NE(r.error.find("socks5"), std::string::npos) << r.error;
}

// A loopback proxy double: the request for another host goes to it in absolute form, with the
// credentials of the setting; an https:// one asks it for a tunnel first.
TEST(DesktopHttpClient, AsksThroughTheProxyDoubleWithItsCredentialsAndTunnelsHttps) {
    MisbehavingServer proxy;
    Environment env;
    for (const char* name : {"no_proxy", "NO_PROXY", "HTTPS_PROXY"}) env.Set(name, nullptr);
    std::string setting = "http://user:p%40ss@127.0.0.1:" + std::to_string(proxy.port());
    env.Set("http_proxy", setting.c_str());
    env.Set("https_proxy", setting.c_str());

    HttpResult r = DesktopHttpClient::Fetch("http://time.example.org/answer/05-17-2024%2F10:50:30", 2s);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "05-17-2024/10:50:30");
    std::string asked = proxy.lastRequest();
    EXPECT_EQ(asked.rfind("GET http://time.example.org/answer/05-17-2024%2F10:50:30 HTTP/1.1\r\n", 0), 0u) << asked;
    EXPECT_NE(asked.find("\r\nHost: time.example.org\r\n"), std::string::npos) << asked;
    EXPECT_NE(asked.find("\r\nProxy-Authorization: Basic dXNlcjpwQHNz\r\n"), std::string::npos) << asked;   // user:p@ss

    r = DesktopHttpClient::Fetch("https://time.example.org/getdate.php", 2s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "proxy refused the tunnel (HTTP 404)");
    asked = proxy.lastRequest();
    EXPECT_EQ(asked.rfind("CONNECT time.example.org:443 HTTP/1.1\r\nHost: time.example.org:443\r\n", 0), 0u) << asked;
    EXPECT_NE(asked.find("\r\nProxy-Authorization: Basic dXNlcjpwQHNz\r\n"), std::string::npos) << asked;
}

namespace {
// A loopback TLS server with a certificate made for the test, signed by itself: no system store
// trusts it. It answers whoever completes the handshake.
class SelfSignedServer {
public:
    SelfSignedServer() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
        m_ctx = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_ctx, cert);
        SSL_CTX_use_PrivateKey(m_ctx, key);
        X509_free(cert);
        EVP_PKEY_free(key);

        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 8) != 0) std::abort();
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            while (!m_stop) {
                pollfd p{m_listen, POLLIN, 0};
                if (::poll(&p, 1, 10) <= 0) continue;
                int c = ::accept(m_listen, nullptr, nullptr);
                if (c < 0) continue;
                timeval wait{1, 0};
                ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                SSL* ssl = SSL_new(m_ctx);
                SSL_set_fd(ssl, c);
                if (SSL_accept(ssl) == 1) {
                    ++m_handshakes;
                    char buf[1024];
                    SSL_read(ssl, buf, sizeof buf);
                    const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 19\r\nConnection: close\r\n\r\n05-17-2024/10:50:30";
                    SSL_write(ssl, answer, int(sizeof answer - 1));
                }
                SSL_free(ssl);
                ::close(c);
            }
        });
    }
    ~SelfSignedServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
        SSL_CTX_free(m_ctx);
    }
    int port() const { return m_port; }
    int handshakes() const { return m_handshakes; }

private:
    SSL_CTX* m_ctx = nullptr;
    int m_listen = -1, m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_handshakes{0};
    std::thread m_thread;
};
}  // namespace

// An https:// address is asked over TLS with the server's certificate checked: one no trusted
// authority signed is refused before a byte of the request goes out.
TEST(DesktopHttpClient, RefusesAServerWhoseCertificateNoTrustedAuthoritySigned) {
    SelfSignedServer server;
    HttpResult r = DesktopHttpClient::Fetch("https://127.0.0.1:" + std::to_string(server.port()) + "/getdate.php", 2s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("request failed (certificate: ", 0), 0u) << r.error;
    EXPECT_EQ(server.handshakes(), 0);
}
