// A loopback HTTP server that misbehaves on purpose, chosen by the path asked, for tests of the
// HTTP client and of what the game makes of bad time-service answers:
//
//   /answer/TEXT      200, the body TEXT (percent-escapes decoded: %2F is "/", %0A a newline)
//   /status/N         status N with a short body
//   /redirect         302 to /answer/05-17-2024%2F10:50:30
//   /big/N            200 with N bytes of body (Content-Length set)
//   /chunked/N        200 with N bytes of body in chunks of 100 (no Content-Length)
//   /silent           reads the request and never answers
//   /drip             200 promising 1000 bytes, then one every 20 ms
//   /drip-headers     a status line, then header bytes one every 20 ms, never ending
//   /headers/N        200 with N bytes of header lines before a 19-byte body
//   /endless-headers  a status line, then header lines as fast as the peer takes them, never ending
//   /hangup           closes the connection without a word
//
// A request in absolute form ("GET http://host/answer/x", as a client sends to a proxy) is
// served by its path, so the server doubles as an HTTP proxy; lastRequest() is the head of the
// latest request, whatever it was (a CONNECT included).
//
// Every connection runs on its own thread; the destructor ends them all within a few
// hundredths of a second, whatever they were doing.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class MisbehavingServer {
public:
    MisbehavingServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_listen, 64) != 0) std::abort();
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_accepting = std::thread([this] { Accept(); });
    }
    ~MisbehavingServer() {
        m_stop = true;
        m_accepting.join();
        std::lock_guard lock(m_mutex);
        for (auto& t : m_connections) t.join();
        ::close(m_listen);
    }
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;

    int port() const { return m_port; }
    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path); }
    /// Body bytes the drip answers have sent so far, over every connection.
    int dripBytesSent() const { return m_dripBytes; }
    /// Connections accepted so far, and those that have ended (the peer hung up or all was said).
    int connections() const { return m_accepted; }
    int connectionsEnded() const { return m_ended; }
    /// Bytes the endless-headers answers have sent so far.
    long headerBytesSent() const { return m_headerBytes; }
    std::string lastRequest() const {
        std::lock_guard lock(m_requestMutex);
        return m_lastRequest;
    }

    /// A loopback port with nothing listening on it (connections are refused).
    static int ClosedPort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        ::close(s);
        return ntohs(a.sin_port);
    }

private:
    void Accept() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            int c = ::accept(m_listen, nullptr, nullptr);
            if (c < 0) continue;
            ++m_accepted;
            std::lock_guard lock(m_mutex);
            m_connections.emplace_back([this, c] {
                Serve(c);
                ::close(c);
                ++m_ended;
            });
        }
    }

    // False once the server stops or the peer hangs up.
    bool Send(int c, std::string_view bytes) {
        while (!bytes.empty()) {
            if (m_stop) return false;
            pollfd p{c, POLLOUT, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            ssize_t n = ::send(c, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }
    // Waits `ms` milliseconds; false when the server stops or the peer hung up meanwhile.
    bool Pause(int c, int ms) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            if (m_stop) return false;
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 5) > 0) {
                char b;
                if (::recv(c, &b, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return false;
            }
        }
        return true;
    }
    static std::string Decode(std::string_view s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '%' && i + 2 < s.size()) {
                out += char(std::strtol(std::string(s.substr(i + 1, 2)).c_str(), nullptr, 16));
                i += 2;
            } else {
                out += s[i];
            }
        }
        return out;
    }
    static std::string Answer(int status, std::string_view body, std::string_view extra = "") {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n" + std::string(extra) + "\r\n" + std::string(body);
    }

    void Serve(int c) {
        std::string request;
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 8192) {
            if (m_stop) return;
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            char buf[1024];
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            request.append(buf, size_t(n));
        }
        {
            std::lock_guard lock(m_requestMutex);
            m_lastRequest = request;
        }
        size_t sp1 = request.find(' '), sp2 = request.find(' ', sp1 + 1);
        std::string path = sp1 == std::string::npos || sp2 == std::string::npos ? "/" : request.substr(sp1 + 1, sp2 - sp1 - 1);
        if (path.rfind("http://", 0) == 0) path = path.find('/', 7) == std::string::npos ? "/" : path.substr(path.find('/', 7));
        auto rest = [&](std::string_view prefix) { return std::string_view(path).substr(prefix.size()); };
        if (path.rfind("/answer/", 0) == 0) {
            Send(c, Answer(200, Decode(rest("/answer/"))));
        } else if (path.rfind("/status/", 0) == 0) {
            Send(c, Answer(std::atoi(std::string(rest("/status/")).c_str()), "x"));
        } else if (path == "/redirect") {
            Send(c, Answer(302, "", "Location: /answer/05-17-2024%2F10:50:30\r\n"));
        } else if (path.rfind("/big/", 0) == 0) {
            Send(c, Answer(200, std::string(size_t(std::atoi(std::string(rest("/big/")).c_str())), '7')));
        } else if (path.rfind("/chunked/", 0) == 0) {
            int left = std::atoi(std::string(rest("/chunked/")).c_str());
            if (!Send(c, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n")) return;
            char size[16];
            while (left > 0) {
                int n = left < 100 ? left : 100;
                std::snprintf(size, sizeof size, "%x\r\n", n);
                if (!Send(c, size + std::string(size_t(n), '7') + "\r\n")) return;
                left -= n;
            }
            Send(c, "0\r\n\r\n");
        } else if (path == "/silent") {
            while (Pause(c, 50)) {}
        } else if (path == "/drip") {
            if (!Send(c, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n")) return;
            for (int i = 0; i < 1000 && Pause(c, 20) && Send(c, "7"); ++i) ++m_dripBytes;
        } else if (path == "/drip-headers") {
            if (!Send(c, "HTTP/1.1 200 OK\r\n")) return;
            while (Pause(c, 20) && Send(c, "X")) {}
        } else if (path.rfind("/headers/", 0) == 0) {
            std::string headers;
            for (int n = std::atoi(std::string(rest("/headers/")).c_str()); n > 0; n -= 100)
                headers += "X-Pad: " + std::string(size_t(n < 100 ? (n > 9 ? n - 9 : 0) : 91), 'h') + "\r\n";
            Send(c, Answer(200, "05-17-2024/10:50:30", headers));
        } else if (path == "/endless-headers") {
            if (!Send(c, "HTTP/1.1 200 OK\r\n")) return;
            std::string line = "X-Endless: " + std::string(1000, 'e') + "\r\n";
            while (Send(c, line)) m_headerBytes += long(line.size());
        } else if (path == "/hangup") {
            return;
        } else {
            Send(c, Answer(404, "not here"));
        }
    }

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_dripBytes{0}, m_accepted{0}, m_ended{0};
    std::atomic<long> m_headerBytes{0};
    mutable std::mutex m_requestMutex;
    std::string m_lastRequest;
    std::thread m_accepting;
    std::mutex m_mutex;
    std::vector<std::thread> m_connections;
};
