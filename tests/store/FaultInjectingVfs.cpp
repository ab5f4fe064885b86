#include "store/FaultInjectingVfs.h"

#include <atomic>
#include <sqlite3.h>

namespace {

struct Faults {
    std::atomic<int> armedCall{-1};
    std::atomic<int> first{0};
    std::atomic<int> count{0};
    std::atomic<int> error{SQLITE_IOERR};
    std::atomic<int> writes{0};
    std::atomic<int> syncs{0};
    std::atomic<int> failures{0};

    // Counts the call; true when it must fail.
    bool Fails(FaultInjectingVfs::Call call, std::atomic<int>& counter) {
        const int n = ++counter;
        if (armedCall.load() != int(call) || n < first.load() || n >= first.load() + count.load()) return false;
        ++failures;
        return true;
    }
};

Faults g_faults;
sqlite3_vfs* g_base = nullptr;
sqlite3_vfs g_vfs;

// Our file record, followed in the same allocation by the default layer's own.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (g_faults.Fails(FaultInjectingVfs::Call::Write, g_faults.writes)) return g_faults.error.load();
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    if (g_faults.Fails(FaultInjectingVfs::Call::Sync, g_faults.syncs)) return g_faults.error.load();
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); }

const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<FaultFile*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->real->pMethods = nullptr;
    const int rc = g_base->xOpen(g_base, name, ours->real, flags, outFlags);
    ours->base.pMethods = ours->real->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
}

}  // namespace

FaultInjectingVfs::FaultInjectingVfs() {
    g_base = sqlite3_vfs_find(nullptr);
    g_vfs = *g_base;
    g_vfs.zName = kName;
    g_vfs.szOsFile = int(sizeof(FaultFile)) + g_base->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.pNext = nullptr;
    sqlite3_vfs_register(&g_vfs, 0);
}

FaultInjectingVfs& FaultInjectingVfs::Get() {
    static FaultInjectingVfs vfs;
    return vfs;
}

void FaultInjectingVfs::FailCalls(Call call, int first, int count, int error) {
    Disarm();
    g_faults.first = first;
    g_faults.count = count;
    g_faults.error = error;
    g_faults.armedCall = int(call);
}

void FaultInjectingVfs::Disarm() {
    g_faults.armedCall = -1;
    g_faults.writes = 0;
    g_faults.syncs = 0;
    g_faults.failures = 0;
}

int FaultInjectingVfs::Calls(Call call) const {
    return call == Call::Write ? g_faults.writes.load() : g_faults.syncs.load();
}

int FaultInjectingVfs::Failures() const { return g_faults.failures.load(); }
