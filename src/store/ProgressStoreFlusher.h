// The background half of the progress store: checkpoints the WAL into the file and syncs both
// at least once a second while frames commit, so a power loss costs at most the last second.
//
// It starts each checkpoint right after a frame's commit: the next commit is a frame away, so
// the checkpoint usually ends first, and the WAL, wholly copied, starts over from its beginning
// at that next commit instead of growing (SQLite only restarts a WAL that no frame outran).
//
// It runs on its own thread with its own connection and only copies what the writer
// (ProgressStoreWriter) already committed, so a slow sync holds back neither the writer nor the
// frame thread. It does not touch the Log (which belongs to the main thread): it keeps its last
// outcome, which the store polls and reports.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "store/ProgressStoreFiles.h"

class ProgressStoreDatabase;
struct sqlite3;

class ProgressStoreFlusher {
public:
    /// Starts the thread; throws std::system_error when no thread can be started.
    ProgressStoreFlusher(std::string path, const char* vfsName, std::chrono::milliseconds interval);
    /// Stops the thread. Syncing what is left is the owner's Flush().
    ~ProgressStoreFlusher();
    ProgressStoreFlusher(const ProgressStoreFlusher&) = delete;
    ProgressStoreFlusher& operator=(const ProgressStoreFlusher&) = delete;

    /// The writer's thread, after each commit.
    void NoteCommit() {
        m_commits.fetch_add(1, std::memory_order_relaxed);
        if (m_awaitingCommit.load(std::memory_order_relaxed)) m_wake.notify_one();
    }

    /// Flush(): a checkpoint on the writer's connection, from the writer's thread, never at the
    /// same time as this thread's. Does nothing when every commit is already checkpointed.
    bool CheckpointWith(ProgressStoreDatabase& database);

    /// The file its own connection may open: only while the path names it (a file moved over the
    /// store is never opened, nor our WAL folded into it). Unknown: none.
    void Expect(const ProgressStoreFiles::Identity& file);
    /// The writer's, when the path no longer names the file it has open: closes the connection
    /// without folding anything in or deleting anything by name, and opens none until Expect().
    void Forget();

    /// True while the latest checkpoint failed.
    bool Failing() const { return m_failing.load(std::memory_order_relaxed); }
    std::string LastError() const;

private:
    void Run();
    /// Returns the commits covered by the latest successful checkpoint.
    uint64_t CheckpointOnOwnConnection();
    void Record(bool succeeded, const std::string& error);

    const std::string m_path;
    const char* const m_vfsName;
    const std::chrono::milliseconds m_interval;

    std::atomic<uint64_t> m_commits{0};
    std::atomic<bool> m_awaitingCommit{false};
    std::atomic<bool> m_failing{false};

    std::mutex m_checkpointLock;   // guards m_checkpointed and m_db
    uint64_t m_checkpointed = 0;   // commits covered by the latest successful checkpoint
    sqlite3* m_db = nullptr;       // the thread's connection, opened when first needed
    ProgressStoreFiles::Identity m_expected;   // what m_db may be opened on

    mutable std::mutex m_errorLock;
    std::string m_error;

    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_stop = false;
    uint64_t m_checkpointedSeen = 0;   // the thread's copy of m_checkpointed, read without its lock
    std::thread m_thread;          // last: starts once everything above exists
};
