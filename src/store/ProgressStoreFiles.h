// File chores around the progress file: its folder, its companion files (-wal, -shm) and moving
// a damaged file aside under a new name, never overwriting or deleting anything.
#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

namespace ProgressStoreFiles {

/// Renames `from` to `to` unless `to` exists; returns 0 or an errno value.
using MoveFunction = std::function<int(const std::string& from, const std::string& to)>;

/// The default move: an atomic rename that refuses to replace an existing file.
int MoveWithoutReplacing(const std::string& from, const std::string& to);

/// Which file a path or a descriptor names: its device and inode.
struct Identity {
    bool known = false;     ///< false: nothing there (or it could not be looked at)
    bool regular = false;   ///< a regular file
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity& other) const {
        return known == other.known && (!known || (device == other.device && inode == other.inode));
    }
};
/// What `path` names now, through links.
Identity IdentityOf(const std::string& path);
/// What an open descriptor names.
Identity IdentityOf(int fd);

/// True when something (a file, a folder, a dangling link) exists at `path`.
bool Exists(const std::string& path);

/// What stands at `path` when it cannot be a store file, in words ("a directory", "a FIFO",
/// "a dangling symbolic link", "below /a/b, which is a file, not a folder"); "" when nothing is
/// there yet or a regular file is (through links or not). Looks without opening anything.
std::string WhatIsInTheWay(const std::string& path);

/// True when the -wal or -shm companion of `path` exists.
bool HasCompanions(const std::string& path);

/// Creates the folders above `path`. Returns false and says why when that fails.
bool CreateParentFolders(const std::string& path, std::string& error);

struct MoveAsideResult {
    /// False when nothing could be moved, or when only part was (the main file went, a
    /// companion stayed): either way the path must not be used for a new store.
    bool moved = false;
    /// "<path>.corrupt-<UTC timestamp>[-n]"; its companions get the same name plus "-wal", "-shm".
    std::string asidePath;
    std::string error;
};

/// Moves `path` and its companions aside under a name that no existing file has.
MoveAsideResult MoveAside(const std::string& path, std::chrono::system_clock::time_point now,
                          const MoveFunction& move);

}  // namespace ProgressStoreFiles
