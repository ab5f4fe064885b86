#include "store/ProgressStoreLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

long ReadPid(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    char* end = nullptr;
    const long pid = std::strtol(text, &end, 10);
    return pid > 0 && end != text ? pid : 0;
}

void WritePid(int fd) {
    const std::string text = std::to_string(long(getpid())) + "\n";
    // Only a courtesy for the next process's message: a failure changes nothing.
    if (ftruncate(fd, 0) == 0 && pwrite(fd, text.data(), text.size(), 0) < 0) return;
}

}  // namespace

std::string ProgressStoreLock::PathFor(const std::string& storePath) { return storePath + ".lock"; }

ProgressStoreLock::ProgressStoreLock(std::string storePath) : m_storePath(std::move(storePath)), m_path(PathFor(m_storePath)) {}

ProgressStoreLock::~ProgressStoreLock() {
    ReleaseStoreFile();
    ReleaseLockFile();
}

void ProgressStoreLock::ReleaseStoreFile() {
    if (m_storeFd >= 0) close(m_storeFd);
    m_storeFd = -1;
    m_storeFile = {};
}

void ProgressStoreLock::ReleaseLockFile() {
    if (m_fd >= 0) close(m_fd);
    m_fd = -1;
}

bool ProgressStoreLock::LockFileMoved() const {
    return m_fd >= 0 && !(ProgressStoreFiles::IdentityOf(m_path) == ProgressStoreFiles::IdentityOf(m_fd));
}

ProgressStoreLock::Outcome ProgressStoreLock::HoldStoreFile() {
    if (m_storeFd >= 0) return Outcome::Held;
    m_problem.clear();
    m_error = 0;
    m_holderPid = 0;
    // Through links (a store may be a link to a file), never through one to nothing: a missing
    // file is made only where nothing is, never created at the end of a dangling link.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = open(m_storePath.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) fd = open(m_storePath.c_str(), kFlags | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        m_error = errno;
        m_problem = "cannot open " + m_storePath + ": " + std::strerror(m_error);
        return Outcome::Unavailable;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        m_error = EINVAL;
        m_problem = m_storePath + " is not a regular file";
        return Outcome::Unavailable;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) {
        m_problem = "another process holds " + m_storePath;
        close(fd);
        return Outcome::InUse;
    }
    // Any other failure: the file system has no locks, which the lock file already said.
    m_storeFd = fd;
    m_storeFile = ProgressStoreFiles::IdentityOf(fd);
    return Outcome::Held;
}

ProgressStoreLock::Outcome ProgressStoreLock::Take() {
    if (m_fd >= 0) return Outcome::Held;
    m_problem.clear();
    m_error = 0;
    m_holderPid = 0;
    // Never through a link: the lock file is ours, beside the store, and nothing else.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    bool writable = true;
    int fd = open(m_path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only folder or file: an existing lock file still locks (flock needs no write).
        writable = false;
        fd = open(m_path.c_str(), O_RDONLY | kFlags);
    }
    if (fd < 0) {
        m_error = errno;
        m_problem = "cannot open the lock file " + m_path + ": " + std::strerror(m_error);
        return Outcome::Unavailable;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        m_error = EINVAL;
        m_problem = "the lock file " + m_path + " is not a regular file";
        return Outcome::Unavailable;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int failure = errno;
        if (failure == EWOULDBLOCK) {
            m_holderPid = ReadPid(fd);
            m_problem = "another process holds " + m_path;
            close(fd);
            return Outcome::InUse;
        }
        if (failure != ENOLCK && failure != EOPNOTSUPP && failure != ENOSYS && failure != EINVAL) {
            close(fd);
            m_error = failure;
            m_problem = "cannot lock " + m_path + ": " + std::strerror(failure);
            return Outcome::Unavailable;
        }
        // A file system without locks: saving matters more than keeping a second game out.
        m_problem = "the file system of " + m_path + " has no locks (" + std::strerror(failure) +
                    "); a second game on this store would not be kept out";
    }
    if (writable) WritePid(fd);
    m_fd = fd;
    return Outcome::Held;
}
