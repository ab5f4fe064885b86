// Tools for tests of the progress store and of what runs on it: a temporary folder, what a file
// holds as another process sees it, a child process that is not root, another writer holding the
// write lock, and runs of the zorblet program itself.
#pragma once
#include <sqlite3.h>

#include <chrono>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "store/ProgressStore.h"
#include "platform/Log.h"

namespace store_fixtures {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "zorblet-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(m_path, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// "key type value" per entry, floats as their bits: the same text for the store and the file.
using Snapshot = std::vector<std::string>;

inline std::string Line(const std::string& key, int type, int32_t value) {
    return key + " " + std::to_string(type) + " " + std::to_string(value);
}

inline Snapshot SnapshotOf(const ProgressStore& store) {
    Snapshot lines;
    for (const ProgressStore::Entry& e : store.Dump()) {
        const bool isInt = e.type == ProgressStore::Type::Int;
        lines.push_back(Line(e.key, isInt ? 0 : 1, isInt ? e.intValue : std::bit_cast<int32_t>(e.floatValue)));
    }
    return lines;
}

struct FileState {
    std::string integrity;
    Snapshot rows;
};

// What a fresh connection finds committed in the file, as another process would see it.
inline FileState ReadFile(const std::string& path) {
    FileState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        state.integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv ORDER BY key", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        state.rows.push_back(Line(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                  sqlite3_column_int(statement, 1), sqlite3_column_int(statement, 2)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return state;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline size_t CountLines(const Log& log, LogLevel level) {
    size_t count = 0;
    for (const Log::Line& line : log.Lines()) count += line.level == level ? 1 : 0;
    return count;
}

inline bool HasLine(const Log& log, const std::string& piece) {
    for (const Log::Line& line : log.Lines())
        if (line.text.find(piece) != std::string::npos) return true;
    return false;
}

// Collects what went wrong where gtest cannot look (a child process).
class Checks {
public:
    void Expect(bool ok, const std::string& what) {
        if (!ok) m_failures += what + "\n";
    }
    const std::string& Failures() const { return m_failures; }

private:
    std::string m_failures;
};

constexpr uid_t kNobody = 65534;

// File permissions mean nothing to root, so the body runs in a child that is "nobody" then.
inline std::string RunUnprivileged(const std::string& folder, const std::function<std::string()>& body) {
    const bool root = geteuid() == 0;
    if (root && chown(folder.c_str(), kNobody, kNobody) != 0) return "cannot hand the folder over";
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string failures;
        if (root && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            failures = "cannot drop privileges";
        else
            failures = body();
        if (write(pipeFds[1], failures.data(), failures.size()) < 0) _exit(3);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string failures;
    char buffer[512];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) failures.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failures += "the child did not finish\n";
    return failures;
}

// Another writer (the checkpointing connection restarting the WAL, or another program) holding
// the write lock for a while, from its own thread.
class OtherWriter {
public:
    OtherWriter(const std::string& path, std::chrono::milliseconds hold) {
        m_thread = std::thread([this, path, hold] {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "BEGIN IMMEDIATE; PRAGMA user_version = 7", nullptr, nullptr, nullptr);
            m_holding.set_value();
            std::this_thread::sleep_for(hold);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        m_holding.get_future().wait();
    }
    ~OtherWriter() { m_thread.join(); }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    std::promise<void> m_holding;
    std::thread m_thread;
};

// What a folder holds, down to each entry's inode, type, size and change time: "untouched" means
// equal before and after.
inline std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> entries;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        entries.push_back(entry.path().string() + " " + std::to_string(info.st_ino) + " " +
                          std::to_string(info.st_mode) + " " + std::to_string(info.st_size) + " " +
                          std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + " " +
                          std::to_string(info.st_ctim.tv_sec) + "." + std::to_string(info.st_ctim.tv_nsec));
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Things a store path may name that are no file to keep progress in.
struct NotAFile {
    const char* kind;                                     ///< how the store names it
    std::function<bool(const std::string& path)> make;   ///< false: cannot be made here
};

inline std::vector<NotAFile> ThingsThatAreNotFiles() {
    return {
        {"a directory", [](const std::string& p) { return fs::create_directories(p + "/inside"); }},
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }},
        {"a dangling symbolic link", [](const std::string& p) { return symlink((p + ".gone").c_str(), p.c_str()) == 0; }},
        {"a symbolic link to a directory",
         [](const std::string& p) { return fs::create_directory(p + ".d") && symlink((p + ".d").c_str(), p.c_str()) == 0; }},
        {"a socket",
         [](const std::string& p) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (p.size() >= sizeof address.sun_path) return false;
             std::copy(p.begin(), p.end(), address.sun_path);
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             if (fd >= 0) close(fd);
             return bound;
         }},
        // A private node of the null device (root only): the real one is never put at risk.
        {"a character device", [](const std::string& p) { return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
    };
}

// The zorblet program, started with `args`; its output is kept in files under `folder`. Its
// standard input reads `input`, then the end of the file, or, with `keepInputOpen`, waits for
// more until the object goes.
class Program {
public:
    Program(const std::vector<std::string>& args, const std::string& folder, const std::string& input = "",
            bool keepInputOpen = false)
        : m_out(folder + "/out-" + std::to_string(getpid()) + "-" + std::to_string(++Counter()) + ".txt"),
          m_err(m_out + ".err") {
        int inputFds[2] = {-1, -1};
        if (pipe2(inputFds, O_CLOEXEC) != 0) return;
        // Written before the child exists: a pipe holds this much, and no write meets a closed end.
        if (!input.empty() && write(inputFds[1], input.data(), input.size()) != ssize_t(input.size())) return;
        m_input = inputFds[1];
        m_pid = fork();
        if (m_pid == 0) {
            std::vector<std::string> all{ZORBLET_BINARY};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            const int out = open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0) _exit(120);
            dup2(inputFds[0], 0);
            dup2(out, 1);
            dup2(err, 2);
            execv(argv[0], argv.data());
            _exit(121);
        }
        close(inputFds[0]);
        if (!keepInputOpen) CloseInput();
    }
    ~Program() {
        CloseInput();
        if (m_pid > 0 && !m_done) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    /// More standard input (with `keepInputOpen`); false when it could not all be written.
    bool Send(const std::string& text) {
        // A program that ended is a failed write, not the test's end; the programs started
        // later must not inherit the ignored signal.
        auto* before = std::signal(SIGPIPE, SIG_IGN);
        const bool sent = m_input >= 0 && write(m_input, text.data(), text.size()) == ssize_t(text.size());
        std::signal(SIGPIPE, before);
        return sent;
    }
    void CloseInput() {
        if (m_input >= 0) close(m_input);
        m_input = -1;
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const { kill(m_pid, signal); }
    /// Waits for the end (killing it after `limit`); the wait status.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!m_done) {
            const pid_t got = waitpid(m_pid, &m_status, WNOHANG);
            if (got == m_pid) {
                m_done = true;
                break;
            }
            if (std::chrono::steady_clock::now() > until) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &m_status, 0);
                m_done = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return m_status;
    }
    /// The exit status, or -1 when it did not exit by itself (a signal, a time-out).
    int ExitCode(std::chrono::seconds limit = std::chrono::seconds(120)) {
        const int status = Wait(limit);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Out() const { return ReadBytes(m_out); }
    std::string Err() const { return ReadBytes(m_err); }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }
    std::string m_out, m_err;
    int m_input = -1;
    pid_t m_pid = -1;
    bool m_done = false;
    int m_status = 0;
};

/// Runs the program to its end: exit status, standard output, standard error.
struct Ran {
    int exit;
    std::string out, err;
};
inline Ran RunZorblet(const std::vector<std::string>& args, const std::string& folder, const std::string& input = "") {
    Program program(args, folder, input);
    // Nothing here takes long; a run that waits (on a FIFO it must not open) fails, not hangs.
    const int exit = program.ExitCode(std::chrono::seconds(60));
    return {exit, program.Out(), program.Err()};
}

}  // namespace store_fixtures
