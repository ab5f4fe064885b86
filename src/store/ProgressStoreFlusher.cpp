#include "store/ProgressStoreFlusher.h"

#include <csignal>
#include <pthread.h>
#include <sqlite3.h>

#include "store/ProgressStoreDatabase.h"

ProgressStoreFlusher::ProgressStoreFlusher(std::string path, const char* vfsName,
                                           std::chrono::milliseconds interval)
    : m_path(std::move(path)), m_vfsName(vfsName), m_interval(interval),
      m_thread([this] { Run(); }) {}

ProgressStoreFlusher::~ProgressStoreFlusher() {
    {
        std::lock_guard lock(m_wakeLock);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
    sqlite3_close(m_db);
}

bool ProgressStoreFlusher::CheckpointWith(ProgressStoreDatabase& database) {
    std::lock_guard lock(m_checkpointLock);
    const uint64_t commits = m_commits.load(std::memory_order_relaxed);
    if (commits == m_checkpointed) return true;
    const bool succeeded = database.Checkpoint();
    if (succeeded) m_checkpointed = commits;
    Record(succeeded, database.LastError());
    return succeeded;
}

void ProgressStoreFlusher::Expect(const ProgressStoreFiles::Identity& file) {
    std::lock_guard lock(m_checkpointLock);
    m_expected = file;
}

void ProgressStoreFlusher::Forget() {
    std::lock_guard lock(m_checkpointLock);
    if (m_db != nullptr) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
    m_expected = {};
    // What was committed to the file that went is not this connection's to sync any more.
    m_checkpointed = m_commits.load(std::memory_order_relaxed);
    Record(true, {});
}

std::string ProgressStoreFlusher::LastError() const {
    std::lock_guard lock(m_errorLock);
    return m_error;
}

void ProgressStoreFlusher::Run() {
    // Signals are the main thread's to handle (a stop request interrupts its blocking reads).
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    // Past this, the game is paused or slow: checkpoint without waiting for a commit.
    constexpr std::chrono::milliseconds kLongestWaitForACommit{100};
    std::unique_lock lock(m_wakeLock);
    while (!m_stop) {
        m_wake.wait_for(lock, m_interval, [this] { return m_stop; });
        if (m_stop) break;
        const uint64_t commits = m_commits.load(std::memory_order_relaxed);
        if (commits == m_checkpointedSeen) continue;
        m_awaitingCommit.store(true, std::memory_order_relaxed);
        m_wake.wait_for(lock, kLongestWaitForACommit, [&] {
            return m_stop || m_commits.load(std::memory_order_relaxed) != commits;
        });
        m_awaitingCommit.store(false, std::memory_order_relaxed);
        if (m_stop) break;
        lock.unlock();
        m_checkpointedSeen = CheckpointOnOwnConnection();
        lock.lock();
    }
}

uint64_t ProgressStoreFlusher::CheckpointOnOwnConnection() {
    std::lock_guard lock(m_checkpointLock);
    // Read before the checkpoint: whatever commits after this point waits for the next round.
    const uint64_t commits = m_commits.load(std::memory_order_relaxed);
    if (commits == m_checkpointed) return m_checkpointed;

    int rc = SQLITE_OK;
    if (m_db == nullptr) {
        // Until the writer has a file at the path again, there is nothing here to sync.
        if (!m_expected.known || !(ProgressStoreFiles::IdentityOf(m_path) == m_expected)) return m_checkpointed;
        rc = sqlite3_open_v2(m_path.c_str(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                             m_vfsName);
        // As the frame connection: its one write (restarting the WAL) needs no sync of its own.
        if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    // A passive checkpoint syncs the WAL, copies it into the file and syncs the file.
    if (rc == SQLITE_OK) rc = ProgressStoreDatabase::CheckpointAndRestartWal(m_db);
    if (rc == SQLITE_OK) {
        m_checkpointed = commits;
        Record(true, {});
        return m_checkpointed;
    }
    std::string error = sqlite3_errstr(rc);
    if (m_db != nullptr) error += std::string(": ") + sqlite3_errmsg(m_db);
    // A fresh connection next time: nothing of a failed one is worth keeping.
    sqlite3_close(m_db);
    m_db = nullptr;
    Record(false, error);
    return m_checkpointed;
}

void ProgressStoreFlusher::Record(bool succeeded, const std::string& error) {
    if (!succeeded) {
        std::lock_guard lock(m_errorLock);
        m_error = error;
    }
    m_failing.store(!succeeded, std::memory_order_relaxed);
}
