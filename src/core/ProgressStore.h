// The player's whole memory: a key → int/float map served from memory, committed to disk
// once per frame so that a killed process loses at most the frame in flight.
//
// Lifecycle: Open() (or OpenInMemory() for tests) → reads/writes during frames →
// CommitFrame() at the end of every frame → Flush() on pause and exit.
// Not thread-safe: every call comes from the main thread; the store's own background
// flusher only checkpoints and syncs what CommitFrame() already wrote.
//
// Keys are UTF-8 texts compared byte for byte ("amisInvité3" and "amisInvite3" are two keys).
// A key never written, erased, or read with the other type reads the fallback. Writing the value
// a key already holds (same type, same bits) changes nothing and costs no commit.
//
// Failures never stop play: a file that is not a usable store is moved aside and a fresh one
// started; a store that cannot be written keeps its changes pending and retries every frame,
// with one warning per spell of failures and an info line once saving works again.
// The Log passed to Open() must outlive the store.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Log;

class ProgressStore {
public:
    enum class Type : uint8_t { Int, Float };
    struct Entry {
        std::string key;
        Type type;
        int32_t intValue;     ///< 0 for a float
        float floatValue;     ///< 0 for an int
    };

    struct OpenResult {
        std::unique_ptr<ProgressStore> store;
        /// Empty when the file opened cleanly; otherwise what the player is told
        /// (the damaged file was moved aside and a fresh store started).
        std::string playerMessage;
    };

    /// What Open() may be given besides the path; the defaults are the game's.
    struct OpenOptions {
        /// The SQLite file layer to go through (nullptr: SQLite's default). Tests put a
        /// fault-injecting one here.
        const char* vfsName = nullptr;
        /// Moves a damaged file aside: renames `from` to `to` unless `to` exists; returns 0 or
        /// an errno value. Empty: an atomic rename that never replaces a file.
        std::function<int(const std::string& from, const std::string& to)> moveFile;
        /// Gives the time stamped into the name of a file moved aside. Empty: the system clock.
        std::function<std::chrono::system_clock::time_point()> clock;
        /// How often the background flusher checkpoints and syncs committed frames.
        std::chrono::milliseconds syncInterval{1000};
    };

    /// Opens (or creates) the store at `path`. Never fails: a file that is not a usable store is
    /// moved aside under a new name, logged as an error, and a fresh store is used.
    static OpenResult Open(const std::string& path, Log* log);
    static OpenResult Open(const std::string& path, Log* log, const OpenOptions& options);
    /// A store that lives in memory only (tests, benchmarks).
    static std::unique_ptr<ProgressStore> OpenInMemory();
    /// $XDG_DATA_HOME/zorblet/progress.db, or ~/.local/share/zorblet/progress.db.
    static std::string DefaultPath();

    /// Commits what is pending and syncs (as Flush()).
    virtual ~ProgressStore();

    int32_t ReadInt(std::string_view key, int32_t fallback = 0) const;
    float ReadFloat(std::string_view key, float fallback = 0.f) const;
    void WriteInt(std::string_view key, int32_t value);
    void WriteFloat(std::string_view key, float value);
    void EraseAll();

    /// End of frame: commits every change since the last commit in one transaction.
    /// A frame that changed nothing does nothing. Returns false when the commit failed
    /// (the changes stay pending and are retried at the next call).
    bool CommitFrame();
    /// Pause and exit: commits, then checkpoints and syncs on the calling thread.
    /// Returns false when either failed.
    bool Flush();
    /// Number of changes not yet committed (an EraseAll counts as one).
    size_t PendingChanges() const;
    /// Frames committed since the store was opened.
    uint64_t CommittedFrames() const;
    /// Every key, sorted by key.
    std::vector<Entry> Dump() const;

private:
    struct Impl;
    explicit ProgressStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
