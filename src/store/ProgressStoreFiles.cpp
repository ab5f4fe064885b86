/*
 * Inspects and renames files by path without opening them, and keeps no state between calls. Some
 * queries use lstat, which sees a link itself, others stat or fstat, which see the file it leads
 * to; that choice decides how a link counts. MoveAside builds a time-stamped name, probes it and
 * its companion names, then renames the main file and after it the companions through the move
 * function it is given.
 */
#include "store/ProgressStoreFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace ProgressStoreFiles {
namespace {

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};
// Plenty for several damaged files within one second; beyond it something else is wrong.
constexpr int kMaxAsideAttempts = 1000;

// Whole seconds only, so two calls within one second give the same text; time 0 gives
// "19700101-000000".
std::string UtcTimestamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISREG(mode)) return "a regular file";
    return "not a regular file";
}

// A leftover companion alone makes a name taken: SQLite finds a WAL by its file's name and would
// pair it with the wrong database.
bool AnyPartExists(const std::string& base) {
    if (Exists(base)) return true;
    for (const char* suffix : kCompanionSuffixes)
        if (Exists(base + suffix)) return true;
    return false;
}

}  // namespace

int MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two mean the flag or the call is not supported; any other error, EEXIST included, is
    // the answer itself.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE: check, then rename (only this process names
    // files "<path>.corrupt-…", so the gap between the two is harmless).
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

namespace {
Identity IdentityOfStat(const struct stat& info) {
    Identity identity;
    identity.known = true;
    identity.regular = S_ISREG(info.st_mode);
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    return identity;
}
}  // namespace

// A dangling link gives an unknown identity. Two unknown identities compare equal, so test `known`
// before trusting a match.
Identity IdentityOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? IdentityOfStat(info) : Identity{};
}

Identity IdentityOf(int fd) {
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 ? IdentityOfStat(info) : Identity{};
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

std::string WhatIsInTheWay(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        // ENOENT ends here as "nothing there yet"; ENOTDIR alone needs the walk upwards.
        if (errno != ENOTDIR) return {};
        // Some folder of the path is a file: name the first one.
        for (std::filesystem::path above = std::filesystem::path(path).parent_path(); !above.empty();
             above = above.parent_path()) {
            struct stat aboveInfo {};
            // With /a/b a file and the path /a/b/c/d, lstat on /a/b/c fails and is passed over,
            // then /a/b is named. A link counts as a folder only if its target is one.
            if (lstat(above.c_str(), &aboveInfo) == 0 && !S_ISDIR(aboveInfo.st_mode) &&
                (!S_ISLNK(aboveInfo.st_mode) || stat(above.c_str(), &aboveInfo) != 0 || !S_ISDIR(aboveInfo.st_mode)))
                return "below " + above.string() + ", which is not a folder";
            // The root is its own parent, so without this an absolute path would loop forever.
            if (above == above.parent_path()) break;
        }
        return "below a file, not a folder";
    }
    if (S_ISLNK(info.st_mode)) {
        if (stat(path.c_str(), &info) != 0)
            return errno == ELOOP ? "a loop of symbolic links" : "a dangling symbolic link";
        return S_ISREG(info.st_mode) ? std::string() : "a symbolic link to " + KindOf(info.st_mode);
    }
    return S_ISREG(info.st_mode) ? std::string() : KindOf(info.st_mode);
}

bool HasCompanions(const std::string& path) {
    for (const char* suffix : kCompanionSuffixes)
        if (Exists(path + suffix)) return true;
    return false;
}

bool CreateParentFolders(const std::string& path, std::string& error) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code failure;
    std::filesystem::create_directories(parent, failure);
    // The error code decides, since create_directories also returns false when the folder already
    // exists.
    if (!failure) return true;
    error = "cannot create folder " + parent.string() + ": " + failure.message();
    return false;
}

MoveAsideResult MoveAside(const std::string& path, std::chrono::system_clock::time_point now,
                          const MoveFunction& move) {
    MoveAsideResult result;
    const std::string stem = path + ".corrupt-" + UtcTimestamp(now);
    for (int n = 0; n < kMaxAsideAttempts; ++n) {
        const std::string aside = n == 0 ? stem : stem + "-" + std::to_string(n);
        if (AnyPartExists(aside)) continue;
        result.asidePath = aside;

        // The main file first: if it cannot move, nothing has changed.
        if (Exists(path)) {
            const int failure = move(path, aside);
            // Someone took the name after the probe. Nothing has moved yet, so the next number can
            // be tried; once the main file has gone, a companion's failure ends the attempt
            // instead.
            if (failure == EEXIST) continue;
            if (failure != 0) {
                result.error = "cannot rename " + path + ": " + std::strerror(failure);
                return result;
            }
        }
        for (const char* suffix : kCompanionSuffixes) {
            if (!Exists(path + suffix)) continue;
            const int failure = move(path + suffix, aside + suffix);
            if (failure != 0) {
                result.error = "cannot rename " + path + suffix + ": " + std::strerror(failure);
                return result;
            }
        }
        // Also reached when neither the main file nor a companion exists: the path is free.
        result.moved = true;
        return result;
    }
    result.error = "no free name beside " + stem;
    return result;
}

}  // namespace ProgressStoreFiles
