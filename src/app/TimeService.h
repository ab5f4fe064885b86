// The game's web time service: `zorblet time-service [--listen HOST:PORT] [--web DIR]`.
//
// GET /getdate.php answers the current UTC date and time as plain text, "MM-DD-YYYY/HH:MM:SS"
// (the day in the middle field, 24-hour time), with Cache-Control allowing a cache in front to
// keep it for one second. Every request is one line on standard output (time, peer, method,
// path, status, bytes). SIGINT or SIGTERM stops it cleanly: the requests in progress finish,
// the port is closed, the exit code is 0. `--web DIR` also serves the files under DIR (the built
// web game, build-web/) at every other path (app/StaticFiles.h).
//
// `zorblet time-service --loopback-address [--time-url URL]` prints the HOST:PORT of the time
// service the game is set to ask (the settings, or URL) when that is an http:// address on this
// machine, and exits 1 otherwise: how the run command knows whether to start one.
#pragma once
#include <string>
#include <vector>

/// `args` starts with "time-service". Returns the process's exit code.
int RunTimeService(const std::vector<std::string>& args);

/// The body the service answers at `unixSeconds` (seconds since 1970-01-01 UTC).
std::string TimeServiceAnswer(long long unixSeconds);
