#include "platform/desktop/DesktopHttpClient.h"
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
// A build without OpenSSL (the browser's, which asks through the page instead) answers https
// addresses with an error line.
#ifndef ZORBLET_NO_TLS
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#else
using SSL = void;
#endif
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <memory>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include "platform/Engine.h"

namespace {
using Clock = std::chrono::steady_clock;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a signed char gives for bytes from 0x80 up.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// An address cut into its parts; `problem` says why it could not be.
struct Target {
    bool tls = false;
    std::string host;   // without brackets
    int port = 0;
    std::string path;   // from the first "/", the query kept, no fragment
    bool portGiven = false;
    std::string problem;

    // The host with the port only when it is not the scheme's default, and with the brackets
    // ParseTarget took off an IPv6 address. Over TLS, host "::1" gives "[::1]" on port 443 and
    // "[::1]:8443" on port 8443.
    std::string HostHeader() const {
        bool v6 = host.find(':') != std::string::npos;
        std::string h = v6 ? "[" + host + "]" : host;
        return port == (tls ? 443 : 80) ? h : h + ":" + std::to_string(port);
    }
};

Target ParseTarget(const std::string& url, bool proxySetting = false) {
    Target t;
    std::string lower = Lower(url.substr(0, 8));
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)) {
        t.problem = "not an http(s) address: " + url.substr(0, 200);
        return t;
    }
    t.tls = lower.rfind("https://", 0) == 0;
    size_t hostStart = schemeEnd + 3;
    size_t pathStart = url.find_first_of("/?#", hostStart);
    std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
    t.path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    t.path = t.path.substr(0, t.path.find('#'));
    if (t.path.empty() || t.path[0] != '/') t.path = "/" + t.path;
    // A proxy's address may carry credentials; an address to ask may not.
    if (!proxySetting && authority.find('@') != std::string::npos) {
        t.problem = "unusable address " + url.substr(0, pathStart == std::string::npos ? 200 : std::min<size_t>(pathStart, 200));
        return t;
    }
    authority = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    std::string portText;
    // Brackets are handled first because the colons inside them belong to the IPv6 address; only a
    // colon straight after "]" introduces a port. In the other branch the first colon ends the
    // host, so an IPv6 address without brackets is refused.
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) {
            t.problem = "unusable address " + url.substr(0, 200);
            return t;
        }
        t.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') {
                t.problem = "unusable address " + url.substr(0, 200);
                return t;
            }
            portText = authority.substr(close + 2);
        }
    } else {
        size_t colon = authority.find(':');
        t.host = authority.substr(0, colon);
        if (colon != std::string::npos) portText = authority.substr(colon + 1);
    }
    if (t.host.empty()) {
        t.problem = "no host in " + url.substr(0, 200);
        return t;
    }
    // The host ends up in a header line and in the name lookup, so spaces and control characters
    // are refused. Bytes from 0x80 up pass.
    for (char c : t.host)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
            t.problem = "unusable address " + url.substr(0, 200);
            return t;
        }
    t.port = t.tls ? 443 : 80;
    if (!portText.empty()) {
        // At most five digits, so atoi cannot overflow; the range check after it still has to
        // refuse 0 and values such as 70000.
        if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos) {
            t.problem = "unusable address " + url.substr(0, 200);
            return t;
        }
        t.port = std::atoi(portText.c_str());
        t.portGiven = true;
        if (t.port < 1 || t.port > 65535) {
            t.problem = "unusable address " + url.substr(0, 200);
            return t;
        }
    }
    return t;
}

bool IsLoopbackHost(const std::string& host) {
    std::string h = Lower(host);
    if (h == "localhost" || h.ends_with(".localhost") || h == "::1") return true;
    in_addr a4{};
    return ::inet_pton(AF_INET, h.c_str(), &a4) == 1 && (ntohl(a4.s_addr) >> 24) == 127;
}

// Whether `host`:`port` is listed in a no_proxy value.
bool Bypassed(std::string_view list, const std::string& host, int port) {
    std::string h = Lower(host);
    while (!list.empty()) {
        size_t comma = list.find(',');
        // The entry is lower-cased like the host, so the comparison ignores case.
        std::string entry = Lower(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        entry.erase(0, entry.find_first_not_of(" \t"));
        entry.erase(entry.find_last_not_of(" \t") + 1);
        if (entry.empty()) continue;
        if (entry == "*") return true;
        // Zero stands for "any port", so an entry without a port matches whatever port is asked
        // for, while "example.com:8080" matches port 8080 alone.
        int entryPort = 0;
        if (entry[0] == '[') {
            size_t close = entry.find(']');
            if (close != std::string::npos && close + 2 < entry.size() && entry[close + 1] == ':')
                entryPort = std::atoi(entry.c_str() + close + 2);
            entry = entry.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        } else if (std::count(entry.begin(), entry.end(), ':') == 1) {
            size_t colon = entry.find(':');
            entryPort = std::atoi(entry.c_str() + colon + 1);
            entry = entry.substr(0, colon);
        }
        if (entryPort != 0 && entryPort != port) continue;
        if (entry[0] == '.') entry.erase(0, 1);
        // An entry matches the host itself and its subdomains. "example.com" and ".example.com"
        // both cover "example.com" and "a.example.com", but not "notexample.com", because the
        // character before the matched ending has to be a dot.
        if (h == entry || (h.size() > entry.size() && h.ends_with(entry) && h[h.size() - entry.size() - 1] == '.')) return true;
    }
    return false;
}

// Turns %XX into the byte it names and leaves a "%" without two hex digits after it as it is, so
// malformed input is passed on rather than refused. "p%40ss" becomes "p@ss".
std::string PercentDecoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += char(std::strtol(std::string(s.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Packs three bytes into 24 bits and writes them as four digits of six bits each. Missing bytes at
// the end count as zero bits and their digits become "=": "ab" gives "YWI=".
std::string Base64(std::string_view in) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t v = uint32_t(static_cast<unsigned char>(in[i])) << 16;
        if (i + 1 < in.size()) v |= uint32_t(static_cast<unsigned char>(in[i + 1])) << 8;
        if (i + 2 < in.size()) v |= uint32_t(static_cast<unsigned char>(in[i + 2]));
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < in.size() ? kDigits[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

// An empty variable counts as unset, so ProxyFor goes on to the upper-case name when the
// lower-case one is set but empty.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0] ? v : nullptr;
}

#ifndef ZORBLET_NO_TLS
// The certificate store of the system, loaded once for every TLS connection.
SSL_CTX* TlsContext() {
    // A static's initializer runs once even when several threads arrive together. A null result is
    // kept as well, so after a failed creation each later Secure() reports "no TLS" without trying
    // again.
    static SSL_CTX* ctx = [] {
        SSL_CTX* c = SSL_CTX_new(TLS_client_method());
        if (c) {
            SSL_CTX_set_default_verify_paths(c);
            // With SSL_VERIFY_PEER a client handshake fails when the server's certificate does not
            // lead to a trusted root. The check of the name is set for each connection in
            // Secure().
            SSL_CTX_set_verify(c, SSL_VERIFY_PEER, nullptr);
            SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION);
        }
        return c;
    }();
    return ctx;
}
#endif

// One connection: a socket, TLS over it once Secure() has run, every wait held to the deadline
// and the cancel flag. A failure leaves its one-line reason in `error`.
class Link {
public:
    // `deadline` ends the waits; `budget` is the same limit as a duration and serves only the text
    // of the timeout message. `cancel` may be null, and otherwise must outlive the link.
    Link(Clock::time_point deadline, const std::atomic<bool>* cancel, std::chrono::milliseconds budget)
        : m_deadline(deadline), m_cancel(cancel), m_budget(budget) {}
    ~Link() {
#ifndef ZORBLET_NO_TLS
        // The TLS object goes before the socket it uses. SSL_set_fd leaves the descriptor with the
        // caller, so the link has to close it itself.
        if (m_ssl) SSL_free(m_ssl);
#endif
        if (m_fd >= 0) ::close(m_fd);
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // Empty until something fails; Fail() keeps the first reason, so a later, vaguer one cannot
    // hide it.
    std::string error;

    // Tries the resolved addresses in order and keeps the first that accepts. A refused address
    // moves on to the next, but a failed Wait gives up altogether, since the deadline and the
    // cancel flag hold for all addresses alike.
    bool Connect(const std::string& host, int port) {
        addrinfo* found = nullptr;
        if (!Resolve(host, port, found)) return false;
        std::string why = "connection refused";
        for (addrinfo* a = found; a; a = a->ai_next) {
            // Non-blocking, so that connect, send and receive return at once and the waiting
            // happens in Wait(), which watches the deadline and the cancel flag.
            int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
            if (r != 0 && errno == EINPROGRESS) {
                if (!Wait(fd, POLLOUT)) {
                    ::close(fd);
                    ::freeaddrinfo(found);
                    return false;
                }
                // A writable socket only says that the attempt is over; SO_ERROR tells how it
                // ended. The value is put into errno so that the message below can be made the
                // same way for an immediate and a delayed failure.
                int soError = 0;
                socklen_t len = sizeof soError;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len);
                r = soError == 0 ? 0 : -1;
                errno = soError;
            }
            if (r == 0) {
                int one = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                m_fd = fd;
                break;
            }
            // Taken before close(), which may change errno.
            why = std::strerror(errno);
            ::close(fd);
        }
        ::freeaddrinfo(found);
        return m_fd >= 0 || Fail("request failed (" + why + ")");
    }

    // TLS over the connection, the server's certificate checked against `host`.
    bool Secure(const std::string& host) {
#ifdef ZORBLET_NO_TLS
        (void)host;
        return Fail("request failed (https is not available in this build)");
#else
        // Needs a socket from Connect(), and through a proxy also an open tunnel. Once m_ssl is
        // set, SendAll and Receive go through TLS.
        SSL_CTX* ctx = TlsContext();
        if (!ctx || !(m_ssl = SSL_new(ctx))) return Fail("request failed (no TLS)");
        SSL_set_fd(m_ssl, m_fd);
        in6_addr ip{};
        bool literal = ::inet_pton(AF_INET, host.c_str(), &ip) == 1 || ::inet_pton(AF_INET6, host.c_str(), &ip) == 1;
        // For an IP address the certificate must list that address, and no server name is sent,
        // because the TLS server name extension carries only DNS names. For a name, both the
        // extension and the certificate check use it.
        if (literal) {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), host.c_str());
        } else {
            SSL_set_tlsext_host_name(m_ssl, host.c_str());
            SSL_set1_host(m_ssl, host.c_str());
        }
        for (;;) {
            int r = SSL_connect(m_ssl);
            if (r == 1) return true;
            int e = SSL_get_error(m_ssl, r);
            // The handshake sends and receives by turns, so OpenSSL says which direction it waits
            // for, and the same call is repeated once the socket is ready.
            if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
                if (!Wait(m_fd, e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT)) return false;
                continue;
            }
            // Tells a rejected certificate, whose reason is worth showing, from any other
            // handshake failure.
            long verify = SSL_get_verify_result(m_ssl);
            ERR_clear_error();
            return Fail(verify != X509_V_OK ? std::string("request failed (certificate: ") + X509_verify_cert_error_string(verify) + ")"
                                            : "request failed (TLS handshake)");
        }
#endif
    }

    bool SendAll(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t n;
#ifndef ZORBLET_NO_TLS
            if (m_ssl) {
                int r = SSL_write(m_ssl, bytes.data(), int(bytes.size()));
                if (r <= 0) {
                    int e = SSL_get_error(m_ssl, r);
                    if ((e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) && Wait(m_fd, e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT))
                        continue;
                    // A Wait that failed has already left its reason, such as "cancelled".
                    return error.empty() ? Fail("request failed (could not send)") : false;
                }
                n = r;
            } else
#endif
            {
                // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE,
                // which ends the process by default.
                n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                    if (!Wait(m_fd, POLLOUT)) return false;
                    continue;
                }
                if (n <= 0) return Fail("request failed (could not send)");
            }
            // A send may take only part of the bytes; the loop goes on with the rest.
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }

    /// Up to `max` bytes into `out`: their count, 0 at the end of the stream, -1 on a failure.
    ssize_t Receive(char* out, size_t max) {
        for (;;) {
#ifndef ZORBLET_NO_TLS
            if (m_ssl) {
                int r = SSL_read(m_ssl, out, int(max));
                if (r > 0) return r;
                int e = SSL_get_error(m_ssl, r);
                // The peer closed the TLS stream properly.
                if (e == SSL_ERROR_ZERO_RETURN) return 0;
                if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
                    if (!Wait(m_fd, e == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT)) return -1;
                    continue;
                }
                ERR_clear_error();
                // A peer that closes without saying so over TLS: the end of what it sent.
                if (e == SSL_ERROR_SYSCALL || e == SSL_ERROR_SSL) return 0;
                Fail("request failed (TLS read)");
                return -1;
            }
#endif
            ssize_t n = ::recv(m_fd, out, max, 0);
            if (n >= 0) return n;
            if (errno == EAGAIN || errno == EINTR) {
                if (!Wait(m_fd, POLLIN)) return -1;
                continue;
            }
            // A reset counts as the end of the stream. AnswerReader still reports a head, a chunk
            // or a body of known length that was cut short.
            if (errno == ECONNRESET) return 0;
            Fail("request failed (" + std::string(std::strerror(errno)) + ")");
            return -1;
        }
    }

private:
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    // The name looked up on a thread of its own, so a resolver that hangs is held to the deadline
    // and the cancel flag like everything else; a lookup given up on ends by itself and frees
    // what it found.
    bool Resolve(const std::string& host, int port, addrinfo*& found) {
        struct Lookup {
            std::mutex mutex;
            std::condition_variable done;
            bool finished = false, abandoned = false;
            int status = 0;
            addrinfo* result = nullptr;
        };
        // Shared by both threads, because either may finish first: the caller can give up and
        // leave while getaddrinfo is still running. The host is copied into the thread for the
        // same reason.
        auto lookup = std::make_shared<Lookup>();
        std::thread([lookup, host, port] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            hints.ai_flags = AI_NUMERICSERV;
            addrinfo* result = nullptr;
            int status = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &result);
            std::lock_guard lock(lookup->mutex);
            // `finished` and `abandoned` are both set under the mutex, so exactly one side ends up
            // owning the address list: this thread when the caller has gone, otherwise Connect,
            // which frees it.
            if (lookup->abandoned) {
                if (status == 0) ::freeaddrinfo(result);
                return;
            }
            lookup->status = status;
            lookup->result = result;
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
        std::unique_lock lock(lookup->mutex);
        while (!lookup->finished) {
            bool cancelled = m_cancel && *m_cancel;
            if (cancelled || Clock::now() >= m_deadline) {
                lookup->abandoned = true;
                return Fail(cancelled ? "cancelled" : "no complete answer within " + std::to_string(m_budget.count()) + " ms");
            }
            // Nothing notifies the condition variable when the cancel flag changes, so the wait is
            // cut into 20 ms slices and the flag is looked at between them.
            lookup->done.wait_for(lock, std::chrono::milliseconds(20));
        }
        if (lookup->status != 0)
            return Fail("request failed (could not resolve " + host.substr(0, 200) + ": " + gai_strerror(lookup->status) + ")");
        found = lookup->result;
        return true;
    }

    // Waits for `events` in short slices, so the cancel flag is seen within a few hundredths of
    // a second; false at the deadline or on cancel.
    bool Wait(int fd, short events) {
        for (;;) {
            if (m_cancel && *m_cancel) return Fail("cancelled");
            // Rounded down to whole milliseconds, so less than one millisecond left already counts
            // as the deadline.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
            if (left <= 0) return Fail("no complete answer within " + std::to_string(m_budget.count()) + " ms");
            pollfd p{fd, events, 0};
            int r = ::poll(&p, 1, int(std::min<long long>(left, 20)));
            // Also reached when poll reports an error or a hang-up; the socket call that the
            // caller makes next then finds out what happened.
            if (r > 0) return true;
            if (r < 0 && errno != EINTR) return Fail("request failed (poll)");
        }
    }

    int m_fd = -1;
    SSL* m_ssl = nullptr;
    Clock::time_point m_deadline;
    const std::atomic<bool>* m_cancel;
    std::chrono::milliseconds m_budget;
};

// An answer's head: its status and the headers the client acts on.
struct Head {
    int status = 0;
    bool chunked = false;
    // Empty when the answer gave no Content-Length, which is different from a length of 0.
    std::optional<size_t> length;
};

// Gives nullopt for a malformed status line or Content-Length. Lines without a colon, the closing
// blank line among them, are skipped, and of a repeated header the last one counts.
std::optional<Head> ParseHead(std::string_view head) {
    Head h;
    size_t lineEnd = head.find('\n');
    std::string_view status = head.substr(0, lineEnd);
    // In "HTTP/1.1 200 OK" the space is at index 8 and the status fills indexes 9 to 11, so at
    // least 12 characters are needed before they may be read.
    if (status.substr(0, 7) != "HTTP/1." || status.size() < 12 || status[8] != ' ') return std::nullopt;
    for (int i = 9; i < 12; ++i)
        if (!std::isdigit(static_cast<unsigned char>(status[size_t(i)]))) return std::nullopt;
    h.status = std::atoi(std::string(status.substr(9, 3)).c_str());
    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 1);
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        std::string_view line = rest.substr(0, nl);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string name = Lower(line.substr(0, colon));
        std::string value = Lower(line.substr(colon + 1));
        value.erase(0, value.find_first_not_of(" \t"));
        // The "\r" of a CRLF line ending is still on the value and goes here together with
        // trailing blanks.
        value.erase(value.find_last_not_of(" \t\r") + 1);
        if (name == "transfer-encoding") h.chunked = value.find("chunked") != std::string::npos;
        if (name == "content-length") {
            // Eighteen digits always fit in an unsigned 64-bit number, so strtoull cannot
            // overflow.
            if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
            h.length = size_t(std::strtoull(value.c_str(), nullptr, 10));
        }
    }
    return h;
}

// Reads one answer: at most kMaxResponseBytes in all, stopping at the first byte past it.
class AnswerReader {
public:
    explicit AnswerReader(Link& link) : m_link(link) {}
    std::string error;

    // The head, up to its blank line; the bytes read past it stay in `m_buffer`.
    std::optional<Head> ReadHead() {
        for (;;) {
            size_t crlf = m_buffer.find("\r\n\r\n"), lf = m_buffer.find("\n\n");
            // Accepts CRLF and bare LF line endings and takes whichever blank line comes first;
            // npos is the largest size_t, so min() prefers a position that was found. For
            // "HTTP/1.1 200 OK\r\n\r\nhi" the end is 15 + 4 = 19 and "hi" stays in the buffer for
            // ReadBody.
            size_t end = std::min(crlf == std::string::npos ? crlf : crlf + 4, lf == std::string::npos ? lf : lf + 2);
            if (end != std::string::npos) {
                std::optional<Head> h = ParseHead(std::string_view(m_buffer).substr(0, end));
                m_buffer.erase(0, end);
                if (!h) Fail("request failed (not an HTTP answer)");
                return h;
            }
            if (!More()) {
                // An empty text makes Fail() take over the link's reason. If More() has already
                // recorded that the answer is too long, that reason stays.
                Fail(m_ended ? "request failed (the server closed the connection)" : "");
                return std::nullopt;
            }
        }
    }

    // Call once, after ReadHead, whose leftover bytes begin the body. The body's end is found by
    // chunks first, then by Content-Length, then by the end of the stream, so a chunked answer is
    // read by its chunks even if it also states a length.
    std::optional<std::string> ReadBody(const Head& h) {
        std::string body;
        if (h.length && *h.length > DesktopHttpClient::kMaxAnswerBytes) return TooLong(false);
        if (h.chunked) {
            for (;;) {
                std::string line;
                if (!Line(line)) return std::nullopt;
                size_t size = 0;
                size_t digits = 0;
                for (char c : line) {
                    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
                    // Eight hex digits keep the size within 32 bits; leading zeros count too. The
                    // size line "1a" gives 1 * 16 + 10 = 26, and reading stops at the first other
                    // character, such as the ";" of an extension or the "\r".
                    if (++digits > 8) return TooLong(false);
                    size = size * 16 + size_t(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
                }
                if (digits == 0) return Failed("request failed (bad chunk)");
                // The chunk of size zero ends the body. Trailer lines after it stay unread, which
                // is harmless because the connection is not used again.
                if (size == 0) return body;
                // Checked before the chunk is read, so an oversized one is refused on its
                // announced size.
                if (body.size() + size > DesktopHttpClient::kMaxAnswerBytes) return TooLong(false);
                if (!Bytes(size, body)) return std::nullopt;
                // Each chunk's data is followed by a line break, which has to be consumed or it
                // would be read as the next size line.
                std::string end;
                if (!Line(end)) return std::nullopt;
            }
        }
        if (h.length) {
            if (!Bytes(*h.length, body)) return std::nullopt;
            return body;
        }
        // No length: the body runs to the end of the stream.
        for (;;) {
            // Checked before appending, so the body never grows past the limit.
            if (body.size() + m_buffer.size() > DesktopHttpClient::kMaxAnswerBytes) return TooLong(false);
            body += m_buffer;
            m_buffer.clear();
            if (!More()) {
                if (m_ended) return body;
                return std::nullopt;
            }
        }
    }

private:
    // An empty `why` means that the link failed and its reason is the one to show. Returns false
    // so that callers can return the call itself.
    bool Fail(std::string why) {
        if (error.empty()) error = why.empty() ? m_link.error : std::move(why);
        return false;
    }
    std::optional<std::string> Failed(std::string why) {
        Fail(std::move(why));
        return std::nullopt;
    }
    std::optional<std::string> TooLong(bool whole) {
        // The texts spell out the limits, so they must be changed together with kMaxResponseBytes
        // and kMaxAnswerBytes.
        Fail(whole ? "answer longer than 8 KiB in all refused" : "answer longer than 4 KiB refused");
        return std::nullopt;
    }

    // Reads what comes next, never a byte more than the cap allows, plus one to tell it is past.
    bool More() {
        // TooLong gives nullopt, so has_value() is simply false here, with the reason recorded.
        if (m_total > DesktopHttpClient::kMaxResponseBytes) return TooLong(true).has_value();
        char buf[4096];
        // At least 1 here, since m_total is not above the cap. A zero-sized read would return 0
        // and look like the end of the stream.
        size_t room = DesktopHttpClient::kMaxResponseBytes + 1 - m_total;
        ssize_t n = m_link.Receive(buf, std::min(sizeof buf, room));
        if (n < 0) return Fail("");
        if (n == 0) {
            // Lets callers tell an orderly end, which may complete a body without a length, from a
            // failure.
            m_ended = true;
            return false;
        }
        m_total += size_t(n);
        if (m_total > DesktopHttpClient::kMaxResponseBytes) return TooLong(true).has_value();
        m_buffer.append(buf, size_t(n));
        return true;
    }
    // Takes one line out of the buffer without its "\n"; a "\r" before it stays in `line`.
    bool Line(std::string& line) {
        for (;;) {
            size_t nl = m_buffer.find('\n');
            if (nl != std::string::npos) {
                line = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return true;
            }
            if (!More()) return Fail(m_ended ? "request failed (the answer ended early)" : "");
        }
    }
    // Waits until all `n` bytes are buffered before handing any over. ReadBody has checked `n`
    // against kMaxAnswerBytes before calling.
    bool Bytes(size_t n, std::string& out) {
        while (m_buffer.size() < n)
            if (!More()) return Fail(m_ended ? "request failed (the answer ended early)" : "");
        out.append(m_buffer, 0, n);
        m_buffer.erase(0, n);
        return true;
    }

    Link& m_link;
    std::string m_buffer;
    // Counts the head, the chunk framing and the body together, for this reader only; the proxy's
    // answer to CONNECT has a reader and a count of its own.
    size_t m_total = 0;
    bool m_ended = false;
};
}  // namespace

// Returns nullopt for a direct connection. A setting that is present but unusable returns a Proxy
// with `problem` filled in, and Fetch then fails instead of quietly going direct.
std::optional<DesktopHttpClient::Proxy> DesktopHttpClient::ProxyFor(const std::string& url) {
    Target t = ParseTarget(url);
    if (!t.problem.empty() || IsLoopbackHost(t.host)) return std::nullopt;
    // For https the lower-case name wins over the upper-case one; for http only http_proxy is
    // read.
    const char* setting = t.tls ? (Env("https_proxy") ? Env("https_proxy") : Env("HTTPS_PROXY")) : Env("http_proxy");
    if (!setting) return std::nullopt;
    const char* noProxy = Env("no_proxy") ? Env("no_proxy") : Env("NO_PROXY");
    if (noProxy && Bypassed(noProxy, t.host, t.port)) return std::nullopt;
    std::string value = setting;
    if (value.find("://") == std::string::npos) value = "http://" + value;
    Proxy p;
    std::string lower = Lower(value.substr(0, 8));
    if (lower.rfind("http://", 0) != 0) {
        // Only the scheme is named: the rest may hold a password.
        p.problem = "proxy setting not usable (only http:// proxies are, not " + Lower(value.substr(0, value.find("://"))) + "://)";
        return p;
    }
    Target proxy = ParseTarget(value, true);
    if (!proxy.problem.empty()) {
        p.problem = "proxy setting not usable (no host and port in it)";
        return p;
    }
    p.host = proxy.host;
    p.port = proxy.portGiven ? proxy.port : 1080;   // the usual proxy port when none is given
    size_t hostStart = value.find("://") + 3;
    size_t at = value.find('@', hostStart);
    size_t pathStart = value.find_first_of("/?#", hostStart);
    // An "@" after the start of the path is no separator for credentials. They are decoded because
    // special characters are escaped in an address: "me:p%40ss" is sent as "me:p@ss".
    if (at != std::string::npos && (pathStart == std::string::npos || at < pathStart))
        p.credentials = PercentDecoded(std::string_view(value).substr(hostStart, at - hostStart));
    return p;
}

DesktopHttpClient::DesktopHttpClient(Engine& engine, std::chrono::milliseconds timeout)
    : m_engine(engine), m_timeout(timeout) {}

DesktopHttpClient::~DesktopHttpClient() {
    {
        // m_stop is set under the mutex so that the worker cannot miss it between testing its
        // condition and going to sleep. It is also the cancel flag of a running Fetch, so the join
        // need not last until that request's deadline. Requests still queued are dropped without
        // calling their `done`.
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void DesktopHttpClient::Get(const std::string& url, std::function<void(HttpResult)> done) {
    {
        std::lock_guard lock(m_mutex);
        // Started on first use, so a client that is never asked anything has no thread.
        if (!m_worker.joinable()) m_worker = std::thread([this] { Work(); });
        m_queue.push_back({url, std::move(done)});
    }
    m_wake.notify_one();
}

void DesktopHttpClient::Work() {
    for (;;) {
        Request r;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            r = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Runs without the mutex, so Get never waits for the network. The timeout starts here, and
        // time spent in the queue does not count against it.
        HttpResult result = Fetch(r.url, m_timeout, &m_stop);
        std::lock_guard lock(m_mutex);
        if (m_stop) return;   // the engine may be going away: deliver nothing
        // The lambda owns the callback and the result and does not refer to the client, so it can
        // still run after the client is destroyed. A request with an empty `done` is fetched, but
        // nothing is posted.
        if (r.done) m_engine.Post([done = std::move(r.done), result = std::move(result)] { done(result); });
    }
}

HttpResult DesktopHttpClient::Fetch(const std::string& url, std::chrono::milliseconds timeout,
                                    const std::atomic<bool>* cancel) {
    // Set once for the whole request: the lookup, the connection, the proxy's tunnel, TLS and the
    // answer share this time.
    Clock::time_point deadline = Clock::now() + timeout;
    Target t = ParseTarget(url);
    if (!t.problem.empty()) return HttpResult::Failure(t.problem);
    std::optional<Proxy> proxy = ProxyFor(url);
    if (proxy && !proxy->problem.empty()) return HttpResult::Failure(proxy->problem);
    std::string proxyAuth = proxy && !proxy->credentials.empty()
                                ? "Proxy-Authorization: Basic " + Base64(proxy->credentials) + "\r\n"
                                : "";

    Link link(deadline, cancel, timeout);
    auto failed = [&](const std::string& why) { return HttpResult::Failure(why.empty() ? link.error : why); };
    // With a proxy only the proxy's name is looked up here; the target's name is passed on to it.
    if (!link.Connect(proxy ? proxy->host : t.host, proxy ? proxy->port : t.port)) return failed(link.error);
    if (proxy && t.tls) {
        // A tunnel through the proxy; TLS runs end to end inside it.
        if (!link.SendAll("CONNECT " + t.HostHeader() + (t.port == 443 ? ":443" : "") + " HTTP/1.1\r\nHost: " + t.HostHeader() +
                          (t.port == 443 ? ":443" : "") + "\r\n" + proxyAuth + "\r\n"))
            return failed(link.error);
        // Only the head is read. This reader and what it may have buffered are dropped, so the
        // next one begins with the server's own answer; in TLS the client speaks first.
        AnswerReader tunnel(link);
        std::optional<Head> h = tunnel.ReadHead();
        if (!h) return failed(tunnel.error);
        if (h->status / 100 != 2) return HttpResult::Failure("proxy refused the tunnel (HTTP " + std::to_string(h->status) + ")");
    }
    // The certificate is checked against the target's host, not the proxy's, since the proxy only
    // passes the encrypted bytes along.
    if (t.tls && !link.Secure(t.host)) return failed(link.error);

    // A proxy needs the full address to know where to send a plain http request; a server, reached
    // directly or through a tunnel, gets only the path.
    std::string target = proxy && !t.tls ? "http://" + t.HostHeader() + t.path : t.path;
    // "Connection: close" makes the server end the stream after its answer, which is what ReadBody
    // relies on when no length is given. The proxy's credentials go only to the proxy: for https
    // they went with CONNECT and must not be repeated to the server.
    std::string request = "GET " + target + " HTTP/1.1\r\nHost: " + t.HostHeader() +
                          "\r\nUser-Agent: zorblet\r\nAccept: text/plain\r\nConnection: close\r\n" +
                          (proxy && !t.tls ? proxyAuth : "") + "\r\n";
    if (!link.SendAll(request)) return failed(link.error);
    AnswerReader reader(link);
    std::optional<Head> head = reader.ReadHead();
    if (!head) return failed(reader.error);
    if (head->status >= 300 && head->status < 400) {
        HttpResult refused = HttpResult::Failure("redirect refused (HTTP " + std::to_string(head->status) + ")");
        // Failure() got only a text, so the status is added for callers that want to see which
        // redirect it was.
        refused.status = head->status;
        return refused;
    }
    std::optional<std::string> body = reader.ReadBody(*head);
    if (!body) return failed(reader.error);
    // Statuses such as 404 or 500 arrive here as answers too, so the caller has to look at the
    // status.
    return HttpResult::Answer(head->status, std::move(*body));
}
