// Who may write a progress file: one process at a time, holding an exclusive lock on a small
// file beside it ("progress.db.lock") for as long as its store is open. The kernel releases the
// lock when the process ends however it ends, so a killed game never leaves the store locked.
//
// The lock file holds the holder's process id, for the message the next process shows; it is
// left in place when the lock is released (deleting it would let two processes lock two files).
// Not thread-safe; one object per open store.
#pragma once
#include <string>

class ProgressStoreLock {
public:
    enum class Outcome {
        Held,          ///< this process holds the lock
        InUse,         ///< another process holds it
        Unavailable,   ///< no lock file can be made or opened there (see Problem())
    };

    /// The lock file of the store at `storePath`.
    static std::string PathFor(const std::string& storePath);

    explicit ProgressStoreLock(std::string storePath);
    ~ProgressStoreLock();
    ProgressStoreLock(const ProgressStoreLock&) = delete;
    ProgressStoreLock& operator=(const ProgressStoreLock&) = delete;

    /// Tries once, never waits. Held stays held until the object goes.
    Outcome Take();
    bool Held() const { return m_fd >= 0; }
    /// Why the latest Take() did not hold it; when Held, a warning or "".
    const std::string& Problem() const { return m_problem; }
    /// The errno value behind Unavailable (0 otherwise).
    int Error() const { return m_error; }
    /// The other holder's process id, when InUse and it could be read (else 0).
    long HolderPid() const { return m_holderPid; }

private:
    std::string m_path;
    int m_fd = -1;
    std::string m_problem;
    int m_error = 0;
    long m_holderPid = 0;
};
