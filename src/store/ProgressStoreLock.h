// Who may write a progress file: one process at a time, holding an exclusive lock on a small
// file beside it ("progress.db.lock") and another on a descriptor of the progress file itself,
// for as long as its store is open. The kernel releases both when the process ends however it
// ends, so a killed game never leaves the store locked. The second lock keeps a second game out
// even when the lock file was deleted under the first; the descriptor also tells the writer
// which file it has open, to notice the path no longer names it.
//
// The lock file holds the holder's process id, for the message the next process shows; it is
// left in place when the lock is released (deleting it would let two processes lock two files).
// Not thread-safe; one object per open store.
#pragma once
#include <string>

#include "store/ProgressStoreFiles.h"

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

    /// Takes the lock file: tries once, never waits. Held stays held until the object goes or
    /// ReleaseLockFile().
    Outcome Take();
    /// Then the progress file, made (empty) when there is none: tries once, never waits. InUse
    /// when another process holds it, whatever became of the lock file.
    Outcome HoldStoreFile();
    /// Both are held: the store may be written.
    bool Held() const { return m_fd >= 0 && m_storeFd >= 0; }
    bool HoldsLockFile() const { return m_fd >= 0; }
    bool HoldsStoreFile() const { return m_storeFd >= 0; }
    /// The progress file held (unknown while none is).
    ProgressStoreFiles::Identity StoreFile() const { return m_storeFile; }
    /// The lock file's path no longer names the file held (deleted, replaced, its folder gone).
    bool LockFileMoved() const;
    /// Lets go of the progress file (the path no longer names it); only once no connection to it
    /// is open, as closing a descriptor drops this process's SQLite locks on that file.
    void ReleaseStoreFile();
    /// Lets go of the lock file, to take the one at the path anew.
    void ReleaseLockFile();
    /// Why the latest Take() did not hold it; when Held, a warning or "".
    const std::string& Problem() const { return m_problem; }
    /// The errno value behind Unavailable (0 otherwise).
    int Error() const { return m_error; }
    /// The other holder's process id, when InUse and it could be read (else 0).
    long HolderPid() const { return m_holderPid; }

private:
    std::string m_storePath;
    std::string m_path;
    int m_fd = -1;
    int m_storeFd = -1;
    ProgressStoreFiles::Identity m_storeFile;
    std::string m_problem;
    int m_error = 0;
    long m_holderPid = 0;
};
