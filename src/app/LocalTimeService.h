// The time service an installed game brings along: when the game is set to ask one on this
// machine's loopback (the default settings) and nothing answers there, the game serves it
// itself, on that address, for as long as it runs.
//
// The service is the program's own `time-service` command (RunTimeService), run in a child of
// the game rather than on one of its threads: the command takes SIGINT and SIGTERM for itself,
// which in the game's process would be the game's stop signals. The child ends with the game,
// however the game ends (the kernel tells it when its parent is gone), and its request lines
// go to $XDG_STATE_HOME/zorblet/time-service.log.
//
// Start it before the game starts its threads. A service elsewhere is asked as ever, and an
// address that is taken by something that does not answer stays the game's failed request.
#pragma once
#include <string>
#include <sys/types.h>

struct InstallSettings;

class LocalTimeService {
public:
    /// "HOST:PORT" of the service `timeServiceUrl` names when it is plain http on loopback, else "".
    static std::string LoopbackAddress(const std::string& timeServiceUrl);
    /// Whether something accepts connections on HOST:PORT within `milliseconds`.
    static bool Answers(const std::string& address, int milliseconds);

    /// Serves the address when it is on loopback and nothing answers there (started, not
    /// awaited: see WaitUntilAnswering).
    explicit LocalTimeService(const std::string& timeServiceUrl);
    /// Waits (a second at most) until the service it started answers, so that the game's first
    /// request finds it; call it once the rest of the start-up is done.
    void WaitUntilAnswering();
    ~LocalTimeService();
    LocalTimeService(const LocalTimeService&) = delete;
    LocalTimeService& operator=(const LocalTimeService&) = delete;

    /// True while this game serves the address itself (after WaitUntilAnswering: and it answers
    /// or may yet).
    bool serving() const { return m_child > 0; }
    /// What happened, for the log: "served by the game on …", "answered by …", "elsewhere".
    const std::string& note() const { return m_note; }

private:
    pid_t m_child = -1;
    bool m_answered = false;
    std::string m_address, m_log, m_note;
};
