// The progress store's writer: commits the frames the frame thread hands over, in order, on a
// thread of its own, so that the frame thread never waits for the disk.
//
// Lifecycle: made by ProgressStore::Open() with the database it loaded → HandOver() at the end of
// every frame that changed something → Settle() on Flush() (and wherever a caller must know the
// outcome) → Stop() → destroyed. Every call comes from the frame thread; only the writer's own
// thread touches the database, the lock and the folder after Open().
//
// A frame is handed over as a copy of its changes (Next(), filled outside any lock; HandOver()
// only moves it into the queue). The writer commits each frame in one transaction, or, when it
// has fallen behind, every frame waiting in one transaction; a frame is never split. At most
// kMostFramesWaiting frames wait: past that HandOver() is refused and the frame thread keeps the
// changes, which go with its next frame, so memory stays bounded by the number of keys however
// slow the disk. A commit that fails keeps its frames and is tried again, with every frame handed
// over since, every Disk::retryInterval and at each Settle().
//
// The writer never touches the Log (it belongs to the main thread): it queues the lines it has to
// say and the problem a player should hear of, and the store takes them at its next end of frame.
//
// Without a thread of its own (a store in memory, or no thread could be started) it does the same
// work on the caller's thread, within HandOver() and Settle().
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/ProgressStore.h"
#include "core/ProgressStoreDatabase.h"
#include "platform/Log.h"

class ProgressStoreFlusher;
class ProgressStoreLock;

class ProgressStoreWriter {
public:
    /// The changes of one or more whole frames, their keys back to back in one buffer, so that a
    /// buffer reused for a later frame allocates nothing.
    struct Frames {
        struct Change {
            uint32_t keyStart;
            uint32_t keyLength;
            ProgressStore::Type type;
            uint32_t bits;
        };
        /// Every row is deleted before the changes.
        bool eraseAll = false;
        /// Frames these changes come from.
        uint32_t frames = 0;
        std::string keys;
        std::vector<Change> changes;

        void Add(std::string_view key, ProgressStore::Type type, uint32_t bits) {
            changes.push_back({uint32_t(keys.size()), uint32_t(key.size()), type, bits});
            keys.append(key);
        }
        std::string_view Key(const Change& change) const { return {keys.data() + change.keyStart, change.keyLength}; }
        /// Changes, an erase counting as one.
        size_t Size() const { return changes.size() + (eraseAll ? 1 : 0); }
        void Clear() {
            eraseAll = false;
            frames = 0;
            keys.clear();
            changes.clear();
        }
    };

    /// Everything the writer needs to reach the file; it owns all but the flusher.
    struct Disk {
        std::string path;
        std::unique_ptr<ProgressStoreDatabase> database;
        std::unique_ptr<ProgressStoreLock> lock;   ///< null for a store in memory
        std::string folderProblem;                 ///< the folder above the file could not be made
        ProgressStoreFlusher* flusher = nullptr;   ///< null: Settle() checkpoints on the database
        /// How often a failed commit is tried again while nothing else wakes the writer.
        std::chrono::milliseconds retryInterval{16};
    };

    enum class Where { OwnThread, CallersThread };

    struct Settled {
        bool committed = true;   ///< every frame handed over before Settle() is in the file
        bool synced = true;      ///< the checkpoint asked for succeeded (true when none was asked)
    };

    /// Frames that may wait for the writer before the frame thread keeps its changes itself.
    static constexpr size_t kMostFramesWaiting = 8;

    /// OwnThread falls back to the caller's thread, with a warning, when no thread can start.
    ProgressStoreWriter(Disk disk, Where where);
    /// Stop() first when it has not been called.
    ~ProgressStoreWriter();
    ProgressStoreWriter(const ProgressStoreWriter&) = delete;
    ProgressStoreWriter& operator=(const ProgressStoreWriter&) = delete;

    /// The frame thread fills this (empty) with a frame's changes, then calls HandOver().
    Frames& Next() { return m_next; }
    /// True while kMostFramesWaiting frames wait: HandOver() would refuse.
    bool Full() const { return m_framesWaiting.load(std::memory_order_acquire) >= kMostFramesWaiting; }
    /// Queues Next() for the writer and gives a fresh empty Next(). False, with Next() left as
    /// it is, when the queue is full.
    bool HandOver();
    /// Waits until the writer has tried to commit every frame handed over so far (trying again
    /// those that failed), then, when asked, has checkpointed and synced the file.
    Settled Settle(bool checkpoint);
    /// Commits what is queued and ends the thread. Nothing may be handed over afterwards.
    void Stop();

    /// True when TakeNews() has something: one atomic load, for every end of frame.
    bool HasNews() const { return m_hasNews.load(std::memory_order_acquire); }
    /// Appends the writer's lines since the last call to `lines` and sets `saveProblem` to why
    /// saving fails, in the player's words ("" while saving works).
    void TakeNews(std::vector<Log::Line>& lines, std::string& saveProblem);

    /// Frames committed so far.
    uint64_t CommittedFrames() const { return m_committedFrames.load(std::memory_order_acquire); }
    /// Changes handed over and not committed yet (an erase counts as one; a key changed in two
    /// frames that wait together counts twice until the writer has taken them).
    size_t Unsaved() const {
        return m_unsavedChanges.load(std::memory_order_acquire) + m_queuedChanges.load(std::memory_order_acquire);
    }
    /// True when the writer works on a thread of its own.
    bool HasOwnThread() const { return m_thread.joinable(); }

private:
    enum class Trouble { None, DiskFull, ReadOnly, Busy, InUse, NoFolder, DiskError, Other };

    void Run();
    /// Takes `m_taking` into m_unsaved, commits, checkpoints when asked. Writer's thread (or the
    /// caller's without one). Returns the checkpoint's outcome (true when none was asked).
    bool Work(bool checkpoint);
    void Merge(const Frames& later);
    void Commit();
    bool EnsureLocked();
    void CommitFailed(Trouble kind, const std::string& reason);
    void Say(LogLevel level, std::string text);
    std::string ProblemInWords() const;
    /// Gives m_taking's buffers back for reuse. Under m_lock.
    void Recycle();

    Disk m_disk;

    // Frame thread only.
    Frames m_next;

    // Under m_lock.
    std::mutex m_lock;
    std::condition_variable m_wake;      // the writer: frames, a settle request, stop
    std::condition_variable m_settled;   // Settle(): its request served
    std::vector<Frames> m_queue;         // handed over, not yet taken
    std::vector<Frames> m_spares;        // empty buffers for Next()
    uint64_t m_requested = 0;            // settle requests made
    uint64_t m_served = 0;               // settle requests whose work is done
    bool m_checkpointWanted = false;
    bool m_stop = false;
    Settled m_lastSettled;
    std::vector<Log::Line> m_news;
    std::string m_newsProblem;

    std::atomic<size_t> m_framesWaiting{0};
    std::atomic<size_t> m_queuedChanges{0};
    std::atomic<size_t> m_unsavedChanges{0};
    std::atomic<uint64_t> m_committedFrames{0};
    std::atomic<bool> m_hasNews{false};

    // The writer's own.
    std::vector<Frames> m_taking;                       // taken from the queue for this round
    Frames m_unsaved;                                   // merged, not committed yet
    std::unordered_map<std::string, uint32_t> m_index;  // key → its change in m_unsaved, while merging
    std::vector<ProgressStoreDatabase::Change> m_batch;
    bool m_failing = false;
    Trouble m_trouble = Trouble::None;
    std::string m_troubleDetail;

    std::thread m_thread;   // last: starts once everything above exists
};
