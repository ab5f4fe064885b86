// The progress store's writer: commits the frames the frame thread hands over, in order, on a
// thread of its own, so that the frame thread never waits for the disk.
//
// Lifecycle: made by ProgressStore::Open() with the database it loaded → HandOver() at the end of
// every frame that changed something → Settle() on Flush() (and wherever a caller must know the
// outcome) → Stop() → destroyed. Every call comes from the frame thread; only the writer's own
// thread touches the database, the lock and the folder after Open().
//
// A frame is handed over as a copy of its changes, written straight into a slot of a ring that
// only the frame thread fills and only the writer empties, so the frame thread never waits on a
// lock the writer could hold while the scheduler has put it aside. The writer commits each frame
// in one transaction, or, when it has fallen behind, every frame waiting in one transaction; a
// frame is never split. At most kMostFramesWaiting frames wait: past that (Full()) the frame
// thread keeps the changes, which go with its next frame, so memory stays bounded by the number
// of keys however slow the disk. A commit that fails keeps its frames and is tried again, with
// every frame handed over since, every Disk::retryInterval and at each Settle().
//
// The file pulled away: before every commit and checkpoint, and every kCheckEvery while idle,
// the writer looks whether the path still names the file it holds (its device and inode). When it does not (deleted, its folder deleted, a folder or another file put in its
// place), it reads the whole progress back through the connection it still has open on the old
// file, closes that without touching anything by name, and commits everything to a new file at
// the path: the folder made again, a file put in its place moved aside as a damaged one is, our
// own WAL and index deleted (they belong to no file now). Until that works (a folder in the
// way, no folder can be made, another game took the store) commits fail as any failed save does.
//
// The writer never touches the Log (it belongs to the main thread): it queues the lines it has to
// say and the problem a player should hear of, and the store takes them at its next end of frame.
//
// Without a thread of its own (a store in memory, or no thread could be started) it does the same
// work on the caller's thread, within HandOver() and Settle().
#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore.h>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "store/ProgressStore.h"
#include "store/ProgressStoreDatabase.h"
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
    /// While frames come, how often the writer looks for them: a frame waits at most this long
    /// (plus its commit) to be in the file.
    static constexpr std::chrono::milliseconds kLookEvery{2};
    /// After this long without a frame the writer sleeps until the frame thread wakes it (or
    /// the next look at the file).
    static constexpr std::chrono::milliseconds kIdleAfter{250};
    /// How often the writer looks whether the path still names the file it has open.
    static constexpr std::chrono::milliseconds kCheckEvery{250};

    /// OwnThread falls back to the caller's thread, with a warning, when no thread can start.
    ProgressStoreWriter(Disk disk, Where where);
    /// Stop() first when it has not been called.
    ~ProgressStoreWriter();
    ProgressStoreWriter(const ProgressStoreWriter&) = delete;
    ProgressStoreWriter& operator=(const ProgressStoreWriter&) = delete;

    /// True while kMostFramesWaiting frames wait: there is no Next() to fill.
    bool Full() const {
        return m_handed.load(std::memory_order_relaxed) - m_taken.load(std::memory_order_acquire) >= kMostFramesWaiting;
    }
    /// The frame thread fills this (empty) with a frame's changes, then calls HandOver().
    /// Only while !Full().
    Frames& Next() { return m_slots[m_handed.load(std::memory_order_relaxed) % kMostFramesWaiting]; }
    /// Queues Next() for the writer. Takes no lock the writer holds, so the frame thread never
    /// waits for the writer whatever the scheduler does to it, and makes no system call but the
    /// one that wakes a writer asleep after a pause.
    void HandOver();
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
    enum class Trouble { None, DiskFull, ReadOnly, Busy, InUse, NoFolder, DiskError, Lost, Other };

    void Run();
    /// Sleeps until the frame thread or Settle() wakes it, or until `deadline` when given.
    void Sleep(bool untilDeadline, std::chrono::steady_clock::time_point deadline);
    /// One round: takes the frames waiting, commits what is unsaved, checkpoints when asked.
    /// Returns the checkpoint's outcome (true when none was asked).
    bool Round(bool checkpoint);
    void Merge(const Frames& later);
    void Commit();
    bool EnsureLocked();
    /// True when it found the path no longer naming the file held (and took the progress back).
    bool CheckFile();
    /// Makes the path ready for a new file after the old one went; false when it cannot be.
    bool ClearThePath();
    void CommitFailed(Trouble kind, const std::string& reason);
    void Say(LogLevel level, std::string text);
    std::string ProblemInWords() const;

    Disk m_disk;

    // The queue: a ring the frame thread fills at m_handed and the writer empties at m_taken.
    std::array<Frames, kMostFramesWaiting> m_slots;
    std::atomic<uint64_t> m_handed{0};        // frames handed over (frame thread)
    std::atomic<uint64_t> m_taken{0};         // frames taken into m_unsaved (writer)
    std::atomic<bool> m_writerAsleep{false};  // asleep until woken: frames had stopped coming
    sem_t m_wake;                             // posted by Settle(), Stop(), and a hand-over to an asleep writer

    // Settle() and Stop().
    std::atomic<uint64_t> m_requested{0};     // settle requests made
    std::atomic<bool> m_checkpointWanted{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_settleLock;                  // never taken by a hand-over
    std::condition_variable m_settled;
    uint64_t m_served = 0;                    // settle requests whose round is done (under m_settleLock)
    Settled m_lastSettled;                    // under m_settleLock

    // News for the main thread.
    std::mutex m_newsLock;                    // taken by the frame thread only when there is news
    std::vector<Log::Line> m_news;
    std::string m_newsProblem;
    std::atomic<bool> m_hasNews{false};

    std::atomic<size_t> m_queuedChanges{0};
    std::atomic<size_t> m_unsavedChanges{0};
    std::atomic<uint64_t> m_committedFrames{0};

    // The writer's own.
    uint64_t m_servedHere = 0;                          // m_served, without its lock
    Frames m_unsaved;                                   // merged, not committed yet
    std::unordered_map<std::string, uint32_t> m_index;  // key → its change in m_unsaved, while merging
    std::vector<ProgressStoreDatabase::Change> m_batch;
    bool m_failing = false;
    bool m_fileGone = false;          // the path no longer names the file held: a new one is due
    bool m_progressLost = false;      // it went and its progress could not be read back
    std::string m_lostDetail;
    bool m_wroteNewFile = false;      // the next commit is the first into the new file
    std::chrono::steady_clock::time_point m_nextCheck{};
    Trouble m_trouble = Trouble::None;
    std::string m_troubleDetail;

    std::thread m_thread;   // last: starts once everything above exists
};
