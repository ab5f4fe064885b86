// The player's whole memory: a key → int/float map served from memory, committed to disk
// once per frame so that a killed process loses at most the frames not yet committed.
//
// Lifecycle: Open() (or OpenInMemory() for tests) → reads/writes during frames →
// CommitFrame() at the end of every frame → Flush() on pause and exit.
// Not thread-safe: every call comes from the main thread. CommitFrame() only hands a copy of the
// frame's changes to the store's writer thread (ProgressStoreWriter), which commits them in order,
// a frame never split; its background flusher checkpoints and syncs what the writer committed.
// A store in memory commits on the calling thread.
//
// Keys are UTF-8 texts compared byte for byte ("amisInvité3" and "amisInvite3" are two keys);
// an empty key or one holding a control character is refused. A key never written, erased, or
// read with the other type reads the fallback. Writing the value a key already holds (same type,
// same bits) changes nothing and costs no commit. A float that is not finite is kept in memory
// but does not survive a reopen: found in a file, it is reported and reads as absent.
//
// One process at a time writes a store: Open() locks it (ProgressStoreLock: the lock file and the
// progress file itself) for the store's lifetime, and a store another process holds opens as
// `inUse` and saves nothing. Look() reads
// a store from outside without writing, creating, moving or locking anything.
//
// Failures never stop play: a damaged store file is moved aside and a fresh one started (only a
// regular file: a folder, a device or a dangling link at the path is left alone, and nothing is
// saved); a store that cannot be written keeps its changes pending and retries every frame, with
// one warning per spell of failures and an info line once saving works again; SaveProblem() says
// why in words a player understands. A file pulled away while the game runs (deleted, its folder
// deleted, something else put in its place) is noticed at the next commit, or within a quarter
// of a second when idle, and the whole progress goes to a new file at the path (see
// ProgressStoreWriter); where none can be made, commits fail as above. The writer's lines reach the Log passed to Open() on the
// main thread, at the next CommitFrame(), WaitForWriter() or Flush(); the Log must outlive the store.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include "platform/KeyValueStore.h"

class Log;

class ProgressStore : public KeyValueStore {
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
        /// Another process holds the store: this one saves nothing (a second game refuses to run).
        bool inUse = false;
    };

    /// A look at a store from outside the game.
    struct LookResult {
        enum class Status {
            Read,         ///< `entries` holds the store
            Missing,      ///< nothing at the path: an empty store
            NotAStore,    ///< something else is there (a folder, a device, a text file, other tables)
            Damaged,      ///< a store file that cannot be read as one
            Unreadable,   ///< a store file that cannot be read now (permissions, I/O)
        };
        Status status = Status::Read;
        /// What is wrong, naming the path ("/x is a directory").
        std::string problem;
        /// Every key, sorted by key.
        std::vector<Entry> entries;
        /// Rows left out ("key \"k\": a float that is not finite").
        std::vector<std::string> skipped;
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
        /// How soon the writer tries a failed commit again when no frame or flush prompts it
        /// first (about a frame).
        std::chrono::milliseconds retryInterval{16};
    };

    /// Opens (or creates) the store at `path`. Never fails: a file that is not a usable store is
    /// moved aside under a new name, logged as an error, and a fresh store is used.
    static OpenResult Open(const std::string& path, Log* log);
    static OpenResult Open(const std::string& path, Log* log, const OpenOptions& options);
    /// A store that lives in memory only (tests, benchmarks).
    static std::unique_ptr<ProgressStore> OpenInMemory();
    /// Reads the store at `path` as it lies, never writing, creating, moving or locking anything.
    static LookResult Look(const std::string& path);
    /// $XDG_DATA_HOME/zorblet/progress.db, or ~/.local/share/zorblet/progress.db.
    static std::string DefaultPath();
    /// Why `key` cannot be a key ("the key is empty"), or "" when it can.
    static std::string KeyProblem(std::string_view key);

    /// Commits what is pending and syncs (as Flush()).
    virtual ~ProgressStore();

    int32_t ReadInt(std::string_view key, int32_t fallback = 0) const;
    float ReadFloat(std::string_view key, float fallback = 0.f) const;
    /// False when the key is refused (see KeyProblem(); one warning per key).
    bool WriteInt(std::string_view key, int32_t value);
    bool WriteFloat(std::string_view key, float value);
    void EraseAll();

    /// End of frame: hands every change since the last hand-over to the writer, which commits
    /// them in one transaction (with other frames when it is behind), and writes the writer's news
    /// to the log. A frame that changed nothing hands over nothing. Never waits for the disk: while
    /// the writer's queue is full the changes stay here and go with the next frame. Returns false
    /// while saving fails (the writer keeps what failed and tries again).
    bool CommitFrame();
    /// Between frames: waits until the writer has tried to commit every frame ended so far
    /// (trying again what failed before). True when they are all committed.
    bool WaitForWriter();
    /// Pause and exit: hands everything over, waits for the writer to commit it, then checkpoints
    /// and syncs. Returns false when either failed.
    bool Flush();
    /// Number of changes not yet committed, here or with the writer (an EraseAll counts as one).
    size_t PendingChanges() const;
    /// Frames committed since the store was opened (frames that waited together count each).
    uint64_t CommittedFrames() const;
    /// Every key, sorted by key.
    std::vector<Entry> Dump() const;

    /// While commits fail: why, in words for the player ("the disk is full"); "" while saving
    /// works. Also set for a store that saves nothing (SavesNothing()).
    std::string SaveProblem() const;
    /// True when nothing will be saved until the game restarts (the player was told on opening).
    bool SavesNothing() const;

private:
    struct Impl;
    explicit ProgressStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
