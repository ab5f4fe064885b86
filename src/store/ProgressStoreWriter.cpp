#include "store/ProgressStoreWriter.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <pthread.h>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <utility>

#include "store/ProgressStoreFiles.h"
#include "store/ProgressStoreFlusher.h"
#include "store/ProgressStoreLock.h"

namespace {

// Why a commit or a lock failed, sorted by what a player can do about it (T: the writer's Trouble).

template <class T>
T TroubleOfSqlite(int code, bool folderMissing) {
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
    sem_init(&m_wake, 0, 0);
    if (where == Where::OwnThread) {
        try {
            m_thread = std::thread([this] { Run(); });
        } catch (const std::system_error& failure) {
            Say(LogLevel::Warning, std::string("Progress store: no writer thread (") + failure.what() +
                                       "); progress is saved on the frame thread");
        }
    }
}

ProgressStoreWriter::~ProgressStoreWriter() {
    Stop();
    // The connection before the lock: closing the lock's descriptor on the file would drop the
    // connection's own locks on it.
    m_disk.database.reset();
    m_disk.lock.reset();
    sem_destroy(&m_wake);
}

void ProgressStoreWriter::HandOver() {
    assert(!Full() && "HandOver() with a full queue: check Full() before filling Next()");
    m_queuedChanges.fetch_add(Next().Size(), std::memory_order_relaxed);
    m_handed.fetch_add(1, std::memory_order_seq_cst);
    if (!HasOwnThread()) {
        Round(false);
        return;
    }
    // Paired with the writer's own check before it sleeps: one of the two sees the other.
    if (m_writerAsleep.load(std::memory_order_seq_cst)) sem_post(&m_wake);
}

ProgressStoreWriter::Settled ProgressStoreWriter::Settle(bool checkpoint) {
    if (!HasOwnThread()) {
        Settled settled;
        settled.synced = Round(checkpoint);
        settled.committed = m_unsaved.Size() == 0;
        return settled;
    }
    std::unique_lock lock(m_settleLock);
    // The flag first: the writer that sees the request sees the flag.
    if (checkpoint) m_checkpointWanted.store(true, std::memory_order_seq_cst);
    const uint64_t ticket = m_requested.fetch_add(1, std::memory_order_seq_cst) + 1;
    sem_post(&m_wake);
    m_settled.wait(lock, [&] { return m_served >= ticket; });
    return m_lastSettled;
}

void ProgressStoreWriter::Stop() {
    if (!m_thread.joinable()) return;
    m_stop.store(true, std::memory_order_seq_cst);
    sem_post(&m_wake);
    m_thread.join();
}

void ProgressStoreWriter::TakeNews(std::vector<Log::Line>& lines, std::string& saveProblem) {
    std::lock_guard lock(m_newsLock);
    for (Log::Line& line : m_news) lines.push_back(std::move(line));
    m_news.clear();
    saveProblem = m_newsProblem;
    m_hasNews.store(false, std::memory_order_release);
}

void ProgressStoreWriter::Run() {
    using Clock = std::chrono::steady_clock;
    // Signals are the main thread's to handle (a stop request interrupts its blocking reads).
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    auto due = [this] {
        return m_handed.load(std::memory_order_seq_cst) != m_taken.load(std::memory_order_relaxed) ||
               m_requested.load(std::memory_order_seq_cst) != m_servedHere;
    };
    Clock::time_point lastFrame = Clock::now();
    Clock::time_point retryAt = Clock::time_point::max();
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now >= m_nextCheck) {
            m_nextCheck = now + kCheckEvery;
            if (CheckFile()) retryAt = now;
        }
        const bool holding = m_unsaved.Size() > 0;
        if (!due() && !(holding && now >= retryAt)) {
            if (m_stop.load(std::memory_order_seq_cst)) break;
            // Wake-ups already served would make an early retry: only those from now on count.
            while (sem_trywait(&m_wake) == 0) {
            }
            // While frames come, the writer looks for them every kLookEvery, and the frame
            // thread never makes a system call to wake it (waking a thread costs it several µs
            // on some machines). Once frames stop (a pause), it sleeps until one wakes it.
            const bool idle = now - lastFrame >= kIdleAfter;
            Clock::time_point until = std::min(idle ? Clock::time_point::max() : now + kLookEvery, m_nextCheck);
            if (holding) until = std::min(until, retryAt);
            m_writerAsleep.store(idle, std::memory_order_seq_cst);
            if (!due() && !m_stop.load(std::memory_order_seq_cst)) Sleep(until != Clock::time_point::max(), until);
            m_writerAsleep.store(false, std::memory_order_seq_cst);
            continue;
        }
        const uint64_t request = m_requested.load(std::memory_order_seq_cst);
        const bool checkpoint = m_checkpointWanted.exchange(false, std::memory_order_seq_cst);
        const bool frames = m_handed.load(std::memory_order_seq_cst) != m_taken.load(std::memory_order_relaxed);
        const bool synced = Round(checkpoint);
        if (frames) lastFrame = Clock::now();
        retryAt = m_unsaved.Size() > 0 ? Clock::now() + m_disk.retryInterval : Clock::time_point::max();
        if (request != m_servedHere) {
            m_servedHere = request;
            {
                std::lock_guard lock(m_settleLock);
                m_served = request;
                m_lastSettled = {m_unsaved.Size() == 0, synced};
            }
            m_settled.notify_all();
        }
    }
}

void ProgressStoreWriter::Sleep(bool untilDeadline, std::chrono::steady_clock::time_point deadline) {
    if (!untilDeadline) {
        while (sem_wait(&m_wake) != 0 && errno == EINTR) {
        }
        return;
    }
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    const timespec until{time_t(seconds.count()),
                         long(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count())};
    // steady_clock is CLOCK_MONOTONIC here.
    while (sem_clockwait(&m_wake, CLOCK_MONOTONIC, &until) != 0 && errno == EINTR) {
    }
}

bool ProgressStoreWriter::Round(bool checkpoint) {
    // Caught up, one frame: it becomes the transaction as it is. Behind, or holding frames that
    // failed: every frame goes into one transaction, later values over earlier ones.
    const uint64_t handed = m_handed.load(std::memory_order_seq_cst);
    const uint64_t taken = m_taken.load(std::memory_order_relaxed);
    size_t takenChanges = 0;
    for (uint64_t n = taken; n < handed; ++n) {
        Frames& frames = m_slots[n % kMostFramesWaiting];
        takenChanges += frames.Size();
        if (m_unsaved.Size() == 0 && handed - taken == 1) {
            std::swap(m_unsaved, frames);
        } else {
            Merge(frames);
        }
        frames.Clear();
    }
    m_unsavedChanges.store(m_unsaved.Size(), std::memory_order_release);
    m_queuedChanges.fetch_sub(takenChanges, std::memory_order_acq_rel);
    // The slots are the frame thread's again.
    m_taken.store(handed, std::memory_order_release);
    // A flush must not sync a file that is no longer the one at the path.
    if (checkpoint && m_unsaved.Size() == 0) CheckFile();
    if (m_unsaved.Size() > 0) Commit();
    if (!checkpoint) return true;
    return m_disk.flusher != nullptr ? m_disk.flusher->CheckpointWith(*m_disk.database) : m_disk.database->Checkpoint();
}

void ProgressStoreWriter::Merge(const Frames& later) {
    if (later.eraseAll) {
        // What came before is erased anyway.
        m_unsaved.keys.clear();
        m_unsaved.changes.clear();
        m_index.clear();
        m_unsaved.eraseAll = true;
    }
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

void ProgressStoreWriter::Commit() {
    // Every commit first looks at the path (one stat, against a commit's tens of microseconds):
    // a headless run plays many frames in a wall-clock second.
    CheckFile();
    if (m_progressLost) {
        CommitFailed(Trouble::Lost, m_lostDetail);
        return;
    }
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
    const size_t keys = m_unsaved.changes.size();
    const uint32_t frames = m_unsaved.frames;
    m_unsaved.Clear();
    m_index.clear();
    m_unsavedChanges.store(0, std::memory_order_release);
    m_committedFrames.fetch_add(frames, std::memory_order_acq_rel);
    if (m_disk.flusher != nullptr) m_disk.flusher->NoteCommit();
    if (m_wroteNewFile) {
        m_wroteNewFile = false;
        Say(LogLevel::Info, "Progress store: wrote the whole progress (" + std::to_string(keys) +
                                " keys) to a new file at " + m_disk.path);
    }
    if (m_failing) {
        m_failing = false;
        m_trouble = Trouble::None;
        m_troubleDetail.clear();
        Say(LogLevel::Info, "Progress store: saving to " + m_disk.path + " works again (" + std::to_string(saved) +
                                " changes saved)");
    }
}

bool ProgressStoreWriter::EnsureLocked() {
    // Before a commit while this process does not hold the store: its folder and its lock may
    // have become possible since, or its file went and a new one is due.
    ProgressStoreLock* lock = m_disk.lock.get();
    if (lock == nullptr || lock->Held()) return true;
    std::string folderError;
    if (m_fileGone || !m_disk.folderProblem.empty()) {
        if (ProgressStoreFiles::CreateParentFolders(m_disk.path, folderError)) m_disk.folderProblem.clear();
        else if (m_disk.folderProblem.empty()) m_disk.folderProblem = folderError;
    }
    auto unavailable = [&] {
        const bool noFolder = !m_disk.folderProblem.empty();
        CommitFailed(noFolder ? Trouble::NoFolder : TroubleOfErrno<Trouble>(lock->Error()),
                     noFolder ? m_disk.folderProblem : lock->Problem());
        return false;
    };
    // A lock file deleted or replaced (with its folder, say) is taken anew before anything at the
    // path is touched: a game that took the new one has the store now.
    if (m_fileGone && lock->LockFileMoved()) lock->ReleaseLockFile();
    if (!lock->HoldsLockFile()) {
        switch (lock->Take()) {
        case ProgressStoreLock::Outcome::Held:
            if (!lock->Problem().empty()) Say(LogLevel::Warning, "Progress store: " + lock->Problem());
            break;
        case ProgressStoreLock::Outcome::InUse: CommitFailed(Trouble::InUse, lock->Problem()); return false;
        case ProgressStoreLock::Outcome::Unavailable: return unavailable();
        }
    }
    if (m_fileGone && !ClearThePath()) return false;
    switch (lock->HoldStoreFile()) {
    case ProgressStoreLock::Outcome::Held: break;
    case ProgressStoreLock::Outcome::InUse: CommitFailed(Trouble::InUse, lock->Problem()); return false;
    case ProgressStoreLock::Outcome::Unavailable: return unavailable();
    }
    if (m_disk.flusher != nullptr) m_disk.flusher->Expect(lock->StoreFile());
    if (m_fileGone) {
        m_fileGone = false;
        m_wroteNewFile = true;
    }
    return true;
}

bool ProgressStoreWriter::CheckFile() {
    namespace Files = ProgressStoreFiles;
    ProgressStoreLock* lock = m_disk.lock.get();
    if (lock == nullptr || m_fileGone || m_progressLost || !lock->HoldsStoreFile()) return false;
    const Files::Identity there = Files::IdentityOf(m_disk.path);
    if (there == lock->StoreFile()) return false;
    std::string what = "was deleted";
    if (there.known) {
        what = there.regular ? "was replaced by another file" : "was replaced by " + Files::WhatIsInTheWay(m_disk.path);
    } else {
        const std::filesystem::path folder = std::filesystem::path(m_disk.path).parent_path();
        std::error_code ignored;
        if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) what = "was deleted with its folder";
    }
    // Everything committed so far, read back through the connection still open on the file
    // that went; then that connection goes without a word to anything by name.
    std::vector<ProgressStoreDatabase::Row> rows;
    const bool readBack = m_unsaved.eraseAll || m_disk.database->ReadAll(rows);
    if (m_disk.flusher != nullptr) m_disk.flusher->Forget();
    m_disk.database->Abandon();
    lock->ReleaseStoreFile();
    m_fileGone = true;
    if (!readBack) {
        m_progressLost = true;
        m_lostDetail = m_disk.path + " " + what + " while the game ran and its progress could not be read back (" +
                       m_disk.database->LastError() + ")";
        Say(LogLevel::Error, "Progress store: " + m_lostDetail + "; nothing more is saved");
        return true;
    }
    Frames rescue;
    rescue.eraseAll = true;
    for (const ProgressStoreDatabase::Row& row : rows) rescue.Add(row.key, row.type, row.bits);
    Frames later;
    std::swap(later, m_unsaved);
    std::swap(m_unsaved, rescue);
    m_index.clear();
    Merge(later);
    m_unsavedChanges.store(m_unsaved.Size(), std::memory_order_release);
    Say(LogLevel::Warning, "Progress store: " + m_disk.path + " " + what +
                               " while the game ran; writing the whole progress to a new file there");
    return true;
}

bool ProgressStoreWriter::ClearThePath() {
    namespace Files = ProgressStoreFiles;
    const std::string& path = m_disk.path;
    // The WAL and index of the file that went belong to no file now; left there, SQLite would
    // take them for the new file's.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        if (m_disk.database->IsOwnCompanion(companion) && unlink(companion.c_str()) != 0 && errno != ENOENT) {
            const int failure = errno;
            CommitFailed(TroubleOfErrno<Trouble>(failure), "cannot delete " + companion + ": " + std::strerror(failure));
            return false;
        }
    }
    const std::string inTheWay = Files::WhatIsInTheWay(path);
    if (!inTheWay.empty()) {
        CommitFailed(Trouble::Other, path + " is " + inTheWay + ", not a progress file");
        return false;
    }
    if (!Files::Exists(path) && !Files::HasCompanions(path)) return true;
    // A file put in its place, or someone's WAL without its file: aside, as a damaged store is.
    const bool newcomer = Files::Exists(path);
    const Files::MoveAsideResult moved =
        Files::MoveAside(path, std::chrono::system_clock::now(), Files::MoveWithoutReplacing);
    if (!moved.moved) {
        CommitFailed(Trouble::Other, "cannot move what is at " + path + " aside (" + moved.error + ")");
        return false;
    }
    Say(LogLevel::Warning, std::string("Progress store: moved ") +
                               (newcomer ? "the file put in place of " : "the files left beside ") + path +
                               " aside to " + moved.asidePath);
    return true;
}

void ProgressStoreWriter::CommitFailed(Trouble kind, const std::string& reason) {
    const bool news = !m_failing || kind != m_trouble || reason != m_troubleDetail;
    m_trouble = kind;
    m_troubleDetail = reason;
    if (!m_failing) {
        m_failing = true;
        Say(LogLevel::Warning, "Progress store: cannot save progress to " + m_disk.path + " (" + reason + "); keeping " +
                                   std::to_string(m_unsaved.Size()) + " changes in memory and retrying every frame");
    } else if (news) {
        std::lock_guard lock(m_newsLock);
        m_newsProblem = ProblemInWords();
        m_hasNews.store(true, std::memory_order_release);
    }
}

void ProgressStoreWriter::Say(LogLevel level, std::string text) {
    std::lock_guard lock(m_newsLock);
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
    case Trouble::Lost: return "the progress file was taken away while the game ran";
    case Trouble::None:
    case Trouble::Other: break;
    }
    return m_troubleDetail;
}
