/*
 * Carries frames of changes to the database, on a thread of its own or, without one, on the
 * caller's. HandOver() queues the frame being filled, Run() takes the whole queue as one round,
 * and Work() folds it into the unsaved changes and commits them. Settle() waits for such a round,
 * with a checkpoint if wanted. The queue, the spare buffers, the news and the request counters are
 * shared under m_lock; the unsaved changes, their index and the trouble belong to whoever runs
 * Work(), which is called with the lock released.
 */
#include "core/ProgressStoreWriter.h"

#include <cassert>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sqlite3.h>
#include <system_error>
#include <utility>

#include "core/ProgressStoreFiles.h"
#include "core/ProgressStoreFlusher.h"
#include "core/ProgressStoreLock.h"

namespace {

// Why a commit or a lock failed, sorted by what a player can do about it (T: the writer's Trouble).

template <class T>
T TroubleOfSqlite(int code, bool folderMissing) {
    // The low byte is SQLite's primary code and the rest refines it: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL: return T::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return T::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return T::Busy;
    case SQLITE_IOERR: return T::DiskError;
    case SQLITE_CANTOPEN: return folderMissing ? T::NoFolder : T::ReadOnly;
    default: return T::Other;
    }
}

template <class T>
T TroubleOfErrno(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return T::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return T::ReadOnly;
    case ENOENT:
    case ENOTDIR: return T::NoFolder;
    case EIO: return T::DiskError;
    default: return T::Other;
    }
}

}  // namespace

ProgressStoreWriter::ProgressStoreWriter(Disk disk, Where where) : m_disk(std::move(disk)) {
    assert(m_disk.database && "a writer needs a database: a store that saves nothing has no writer");
    m_queue.reserve(kMostFramesWaiting);
    m_taking.reserve(kMostFramesWaiting);
    // Enough buffers for a full queue, a full round being taken and the one being filled: past
    // the first frames, a hand-over allocates nothing.
    m_spares.resize(2 * kMostFramesWaiting + 1);
    if (where == Where::OwnThread) {
        try {
            m_thread = std::thread([this] { Run(); });
        } catch (const std::system_error& failure) {
            Say(LogLevel::Warning, std::string("Progress store: no writer thread (") + failure.what() +
                                       "); progress is saved on the frame thread");
        }
    }
}

ProgressStoreWriter::~ProgressStoreWriter() { Stop(); }

// Returns false when the queue is full and leaves m_next untouched, so its changes can go with a
// later call. Without a thread the commit is tried before this returns, and the answer is true
// even if it failed: the changes then wait in m_unsaved.
bool ProgressStoreWriter::HandOver() {
    if (!HasOwnThread()) {
        m_taking.push_back(std::move(m_next));
        m_next = Frames{};
        Work(false);
        std::lock_guard lock(m_lock);
        Recycle();
        if (!m_spares.empty()) {
            m_next = std::move(m_spares.back());
            m_spares.pop_back();
        }
        return true;
    }
    {
        std::lock_guard lock(m_lock);
        if (m_queue.size() >= kMostFramesWaiting) return false;
        m_queuedChanges.fetch_add(m_next.Size(), std::memory_order_relaxed);
        m_queue.push_back(std::move(m_next));
        if (!m_spares.empty()) {
            m_next = std::move(m_spares.back());
            m_spares.pop_back();
        } else {
            m_next = Frames{};
        }
        m_framesWaiting.store(m_queue.size(), std::memory_order_release);
    }
    // Outside the lock: the writer wakes to a free mutex.
    m_wake.notify_one();
    return true;
}

// With a thread, each call takes a ticket. With 4 requests served the ticket is 5, and the wait
// ends when a round that began after this call sets m_served to 5; a round already running had
// read 4 and does not count. Frames queued before the call are in that round or an earlier one.
ProgressStoreWriter::Settled ProgressStoreWriter::Settle(bool checkpoint) {
    if (!HasOwnThread()) {
        Settled settled;
        settled.synced = Work(checkpoint);
        settled.committed = m_unsaved.Size() == 0;
        return settled;
    }
    std::unique_lock lock(m_lock);
    const uint64_t ticket = ++m_requested;
    m_checkpointWanted = m_checkpointWanted || checkpoint;
    m_wake.notify_one();
    m_settled.wait(lock, [&] { return m_served >= ticket; });
    return m_lastSettled;
}

// May be called again: after the join the thread is not joinable. The flag is set under the lock,
// or the writer could test it just before and then sleep through the wake-up.
void ProgressStoreWriter::Stop() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

// Lines are appended, while saveProblem is replaced, by an empty text when saving works. The flag
// is cleared under the lock so that news arriving afterwards sets it again.
void ProgressStoreWriter::TakeNews(std::vector<Log::Line>& lines, std::string& saveProblem) {
    std::lock_guard lock(m_lock);
    for (Log::Line& line : m_news) lines.push_back(std::move(line));
    m_news.clear();
    saveProblem = m_newsProblem;
    m_hasNews.store(false, std::memory_order_release);
}

void ProgressStoreWriter::Run() {
    // Signals are the main thread's to handle (a stop request interrupts its blocking reads).
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    std::unique_lock lock(m_lock);
    for (;;) {
        const auto due = [this] { return m_stop || !m_queue.empty() || m_requested != m_served; };
        if (m_unsaved.Size() > 0) {
            m_wake.wait_for(lock, m_disk.retryInterval, due);   // a failed commit: try again when it is time
        } else {
            m_wake.wait(lock, due);
        }
        // Leaves only with the queue taken and the requests served. Changes whose commit failed do
        // not hold it back, so stopping does not wait for a full disk to get room.
        if (m_stop && m_queue.empty() && m_requested == m_served) break;

        const uint64_t request = m_requested;
        const bool checkpoint = std::exchange(m_checkpointWanted, false);
        m_taking.swap(m_queue);
        m_framesWaiting.store(0, std::memory_order_release);
        // A first estimate: two frames that set the same key add 2, and Work() stores 1 once they
        // are merged.
        m_unsavedChanges.fetch_add(m_queuedChanges.exchange(0, std::memory_order_acq_rel), std::memory_order_acq_rel);
        lock.unlock();
        const bool synced = Work(checkpoint);
        lock.lock();
        Recycle();
        if (request > m_served) {
            m_served = request;
            m_lastSettled = {m_unsaved.Size() == 0, synced};
            m_settled.notify_all();
        }
    }
}

// Returns whether the checkpoint worked, and true when none was asked for; the result says nothing
// about the commit.
bool ProgressStoreWriter::Work(bool checkpoint) {
    // Caught up, one frame: it becomes the transaction as it is. Behind, or holding frames that
    // failed: every frame goes into one transaction, later values over earlier ones.
    if (m_unsaved.Size() == 0 && m_taking.size() == 1) {
        // The swap leaves m_index empty; Merge() rebuilds it if this commit fails.
        std::swap(m_unsaved, m_taking.front());
    } else {
        for (const Frames& frames : m_taking) Merge(frames);
    }
    m_unsavedChanges.store(m_unsaved.Size(), std::memory_order_release);
    if (m_unsaved.Size() > 0) Commit();
    if (!checkpoint) return true;
    return m_disk.flusher != nullptr ? m_disk.flusher->CheckpointWith(*m_disk.database) : m_disk.database->Checkpoint();
}

// Lays one later frame over the unsaved changes. With a=1, b=2 unsaved, a frame with b=3, c=4
// gives a=1, b=3, c=4 at index 0, 1, 2. An erase, once merged, stays set until a commit succeeds,
// and the frames it wipes still count as frames.
void ProgressStoreWriter::Merge(const Frames& later) {
    if (later.eraseAll) {
        // What came before is erased anyway.
        m_unsaved.keys.clear();
        m_unsaved.changes.clear();
        m_index.clear();
        m_unsaved.eraseAll = true;
    }
    // An empty index means that m_unsaved came from a swap or holds nothing; otherwise the index
    // already knows its keys.
    if (m_index.empty()) {
        for (uint32_t i = 0; i < m_unsaved.changes.size(); ++i)
            m_index.emplace(std::string(m_unsaved.Key(m_unsaved.changes[i])), i);
    }
    for (const Frames::Change& change : later.changes) {
        const std::string_view key = later.Key(change);
        const auto [found, isNew] = m_index.try_emplace(std::string(key), uint32_t(m_unsaved.changes.size()));
        if (isNew) {
            m_unsaved.Add(key, change.type, change.bits);
        } else {
            Frames::Change& earlier = m_unsaved.changes[found->second];
            earlier.type = change.type;
            earlier.bits = change.bits;
        }
    }
    m_unsaved.frames += later.frames;
}

// On a failure m_unsaved stays as it is, and the next round tries it again together with newer
// frames.
void ProgressStoreWriter::Commit() {
    if (!EnsureLocked()) return;
    m_batch.clear();
    for (const Frames::Change& change : m_unsaved.changes)
        m_batch.push_back({m_unsaved.Key(change), change.type, change.bits});
    ProgressStoreDatabase& database = *m_disk.database;
    if (!database.Commit(m_unsaved.eraseAll, m_batch)) {
        const Trouble kind = TroubleOfSqlite<Trouble>(database.LastErrorCode(), !m_disk.folderProblem.empty());
        CommitFailed(kind, kind == Trouble::NoFolder ? m_disk.folderProblem : database.LastError());
        return;
    }
    const size_t saved = m_unsaved.Size();
    const uint32_t frames = m_unsaved.frames;
    m_unsaved.Clear();
    m_index.clear();
    m_unsavedChanges.store(0, std::memory_order_release);
    m_committedFrames.fetch_add(frames, std::memory_order_acq_rel);
    if (m_disk.flusher != nullptr) m_disk.flusher->NoteCommit();
    if (m_failing) {
        // Cleared before Say(), which stores the current problem in words: by then it must be
        // empty.
        m_failing = false;
        m_trouble = Trouble::None;
        m_troubleDetail.clear();
        Say(LogLevel::Info, "Progress store: saving to " + m_disk.path + " works again (" + std::to_string(saved) +
                                " changes saved)");
    }
}

bool ProgressStoreWriter::EnsureLocked() {
    // Before a commit while this process does not hold the store: its folder and its lock may
    // have become possible since.
    ProgressStoreLock* lock = m_disk.lock.get();
    if (lock == nullptr || lock->Held()) return true;
    std::string folderError;
    // Only a success clears the problem; otherwise the old text stays and is reported below.
    if (!m_disk.folderProblem.empty() && ProgressStoreFiles::CreateParentFolders(m_disk.path, folderError))
        m_disk.folderProblem.clear();
    switch (lock->Take()) {
    case ProgressStoreLock::Outcome::Held:
        if (!lock->Problem().empty()) Say(LogLevel::Warning, "Progress store: " + lock->Problem());
        return true;
    case ProgressStoreLock::Outcome::InUse:
        CommitFailed(Trouble::InUse, lock->Problem());
        return false;
    case ProgressStoreLock::Outcome::Unavailable:
        break;
    }
    // A known folder problem is reported in place of the lock's own error.
    const bool noFolder = !m_disk.folderProblem.empty();
    CommitFailed(noFolder ? Trouble::NoFolder : TroubleOfErrno<Trouble>(lock->Error()),
                 noFolder ? m_disk.folderProblem : lock->Problem());
    return false;
}

// The first failure of a spell is logged. A later one of another kind or reason, say read-only
// after a full disk, only renews the words for the player. The fields are set first because
// ProblemInWords() reads them.
void ProgressStoreWriter::CommitFailed(Trouble kind, const std::string& reason) {
    const bool news = !m_failing || kind != m_trouble || reason != m_troubleDetail;
    m_trouble = kind;
    m_troubleDetail = reason;
    if (!m_failing) {
        m_failing = true;
        Say(LogLevel::Warning, "Progress store: cannot save progress to " + m_disk.path + " (" + reason + "); keeping " +
                                   std::to_string(m_unsaved.Size()) + " changes in memory and retrying every frame");
    } else if (news) {
        std::lock_guard lock(m_lock);
        m_newsProblem = ProblemInWords();
        m_hasNews.store(true, std::memory_order_release);
    }
}

// Takes m_lock itself, so it is called only with the lock released.
void ProgressStoreWriter::Say(LogLevel level, std::string text) {
    std::lock_guard lock(m_lock);
    m_news.push_back({level, std::move(text)});
    m_newsProblem = ProblemInWords();
    m_hasNews.store(true, std::memory_order_release);
}

std::string ProgressStoreWriter::ProblemInWords() const {
    if (!m_failing) return {};
    switch (m_trouble) {
    case Trouble::DiskFull: return "the disk is full";
    case Trouble::ReadOnly: return "the progress file or its folder cannot be written";
    case Trouble::Busy: return "another program keeps the progress file busy";
    case Trouble::InUse: return "another Zorblet is using the progress file";
    case Trouble::NoFolder: return m_troubleDetail;
    case Trouble::DiskError: return "the disk reports an error (" + m_troubleDetail + ")";
    case Trouble::None:
    case Trouble::Other: break;
    }
    return m_troubleDetail;
}

// HandOver() takes from m_spares too, so callers hold m_lock.
void ProgressStoreWriter::Recycle() {
    for (Frames& frames : m_taking) {
        frames.Clear();
        m_spares.push_back(std::move(frames));
    }
    m_taking.clear();
}
