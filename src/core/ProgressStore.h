// The player's whole memory: a key → int/float map served from memory, committed to disk
// once per frame so that a killed process loses at most the frame in flight.
//
// Lifecycle: Open() (or OpenInMemory() for tests) → reads/writes during frames →
// CommitFrame() at the end of every frame → Flush() on pause and exit.
// Not thread-safe: every call comes from the main thread; the store's own background
// flusher only checkpoints and syncs what CommitFrame() already wrote.
#pragma once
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
        int32_t intValue;
        float floatValue;
    };

    struct OpenResult {
        std::unique_ptr<ProgressStore> store;
        /// Empty when the file opened cleanly; otherwise what the player is told
        /// (the damaged file was moved aside and a fresh store started).
        std::string playerMessage;
    };

    /// Opens (or creates) the store at `path`. Never fails: a file that is not a usable store is
    /// moved aside under a new name, logged as an error, and a fresh store is used.
    static OpenResult Open(const std::string& path, Log* log);
    /// A store that lives in memory only (tests, benchmarks).
    static std::unique_ptr<ProgressStore> OpenInMemory();
    /// $XDG_DATA_HOME/zorblet/progress.db, or ~/.local/share/zorblet/progress.db.
    static std::string DefaultPath();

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
    void Flush();
    /// Number of changes not yet committed.
    size_t PendingChanges() const;
    /// Every key, sorted by key.
    std::vector<Entry> Dump() const;

private:
    struct Impl;
    explicit ProgressStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
