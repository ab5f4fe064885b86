// The game's web time service: `zorblet time-service [--listen HOST:PORT] [--web DIR]`.
//
// GET (or HEAD) /getdate.php answers the current UTC date and time as plain text,
// "MM-DD-YYYY/HH:MM:SS" (the day in the middle field, 24-hour time), with Cache-Control allowing
// a cache in front to keep it for one second and Access-Control-Allow-Origin: * so a page of any
// origin may ask. Every answer is one line on standard output (time, peer, method, path, status,
// bytes; the method and path with control bytes escaped and cut to 200 bytes). SIGINT or
// SIGTERM stops it within a second whatever the clients do: answers being sent get half a
// second to go out, the port is closed, the exit code is 0.
//
// One thread serves every connection without blocking, so a slow or idle client holds a socket,
// never the service:
//   - a request's head (request line and headers) must arrive within 5 s of the connection, or
//     of the previous answer on a kept-alive one (408 and closed otherwise);
//   - the request line is at most 2 KiB (414 beyond), the whole head at most 8 KiB (431 beyond),
//     and a request with a body is refused (413): nothing a client sends is kept past that;
//   - one peer address holds at most kMaxPerPeer connections and all peers kMaxConnections: a
//     connection past either closes the oldest one that is waiting for its request (a reverse
//     proxy in front is one peer, so ordinary requests are never refused for a slow one);
//   - each answer is one write, on a socket with TCP_NODELAY; a kept-alive connection serves at
//     most 100 requests.
//
// `--web DIR` also serves the files under DIR (the built web game, build-web/) at every other
// path (app/StaticFiles.h).
//
// `zorblet time-service --loopback-address [--time-url URL]` prints the HOST:PORT of the time
// service the game is set to ask (the settings, or URL) when that is an http:// address on this
// machine, and exits 1 otherwise: how the run command knows whether to start one.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace time_service {
constexpr int kHeadSeconds = 5;
constexpr size_t kMaxRequestLine = 2 * 1024;
constexpr size_t kMaxHead = 8 * 1024;
constexpr size_t kMaxPerPeer = 64;
constexpr size_t kMaxConnections = 4096;
constexpr int kMaxRequestsPerConnection = 100;
}  // namespace time_service

/// `args` starts with "time-service". Returns the process's exit code.
int RunTimeService(const std::vector<std::string>& args);

/// The body the service answers at `unixSeconds` (seconds since 1970-01-01 UTC).
std::string TimeServiceAnswer(long long unixSeconds);
