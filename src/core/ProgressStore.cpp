/*
 * Keeps the player's keys and values in a table in memory and writes what changed to an SQLite
 * file. Open() moves leftovers and damaged files out of the way, loads the rows and starts the
 * background flusher; when the file cannot be used it still returns a store, one that saves
 * nothing. Writes touch only the table and a list of changed entries. CommitFrame() sends that
 * list as one transaction and empties it only after success, so a failed frame is tried again.
 * Flush() and the destructor commit first, then checkpoint.
 */
#include "core/ProgressStore.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "core/ProgressStoreDatabase.h"
#include "core/ProgressStoreFiles.h"
#include "core/ProgressStoreFlusher.h"
#include "core/ProgressStoreTable.h"
#include "platform/Log.h"

namespace {

// The log may be null, as it is in a store from OpenInMemory(): this helper and the two below then
// drop the text.
void Warn(Log* log, const std::string& text) {
    if (log != nullptr) log->Warning(text);
}

void Complain(Log* log, const std::string& text) {
    if (log != nullptr) log->Error(text);
}

void Tell(Log* log, const std::string& text) {
    if (log != nullptr) log->Info(text);
}

// An empty HOME counts as unset. getpwuid_r() returns 0 even when the user has no entry, so the
// found pointer is tested as well. pw_dir points into the local buffer; returning a std::string
// copies it before the buffer goes.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return home;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return ".";
}

}  // namespace

// The dirty list holds indexes into the table, so the table may be cleared only together with that
// list. With a null database, reads and writes go on as usual and commits fail with
// notSavedReason.
struct ProgressStore::Impl {
    using Value = ProgressStoreTable::Value;

    ProgressStoreTable values;
    // An index is listed once, however often its entry changes: the entry's own dirty flag is set
    // exactly while it is listed here.
    std::vector<uint32_t> dirty;   // entries changed since the last commit
    bool eraseAllPending = false;
    std::vector<ProgressStoreDatabase::Change> batch;   // reused by every commit

    std::string path;
    Log* log = nullptr;
    std::unique_ptr<ProgressStoreDatabase> database;   // null: nothing is saved until the game restarts
    std::string notSavedReason;
    std::unique_ptr<ProgressStoreFlusher> flusher;
    bool commitFailing = false;
    bool syncFailing = false;
    uint64_t committedFrames = 0;

    const Value* Find(std::string_view key) const {
        const uint32_t index = values.Find(key);
        return index == ProgressStoreTable::kMissing ? nullptr : &values[index].value;
    }

    // Bits are compared, not numbers: 0.f over -0.f is a change (0x00000000 against 0x80000000),
    // and a NaN with the same bits is none. Several writes to a key in one frame make one change:
    // with 5 saved, writing 6 and then 5 lists the entry once and commits 5.
    void Write(std::string_view key, Type type, uint32_t bits) {
        uint32_t index = values.Find(key);
        if (index == ProgressStoreTable::kMissing) {
            index = values.Insert(key, Value{type, bits, false});
        } else {
            Value& value = values[index].value;
            if (value.type == type && value.bits == bits) return;
            value.type = type;
            value.bits = bits;
        }
        Value& value = values[index].value;
        if (!value.dirty) {
            value.dirty = true;
            dirty.push_back(index);
        }
    }

    size_t Pending() const { return dirty.size() + (eraseAllPending ? 1 : 0); }

    // Only the first failure of a spell is logged, with the count at that moment; a different
    // reason later in the spell is not. CommitFrame() ends the spell when a commit succeeds.
    bool CommitFailed(const std::string& reason) {
        if (!commitFailing) {
            commitFailing = true;
            Warn(log, "Progress store: cannot save progress to " + path + " (" + reason + "); keeping " +
                          std::to_string(Pending()) + " changes in memory and retrying every frame");
        }
        return false;
    }

    // Called from the main thread, it turns the flusher's state into at most one log line per
    // call. A sync that fails and recovers between two calls leaves no line.
    void ReportSync() {
        if (!flusher || flusher->Failing() == syncFailing) return;
        syncFailing = !syncFailing;
        if (syncFailing) {
            Warn(log, "Progress store: cannot sync " + path + " to disk (" + flusher->LastError() +
                          "); saved progress survives the game being killed but not a power loss");
        } else {
            Tell(log, "Progress store: syncing " + path + " to disk works again");
        }
    }

    void Load(const std::vector<ProgressStoreDatabase::Row>& rows) {
        values.Reserve(rows.size());
        for (const auto& row : rows) {
            // Keys are unique in a sound file; a second row for a key could only be ignored.
            if (values.Find(row.key) == ProgressStoreTable::kMissing)
                values.Insert(row.key, Value{row.type, row.bits, false});
        }
    }

    // The reason is taken by value because OpenInMemory() passes the error text of the very
    // database that is destroyed here.
    void SaveNothing(std::string reason) {
        database.reset();
        notSavedReason = std::move(reason);
    }
};

ProgressStore::ProgressStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Flush() needs both the flusher and the database, so it comes first. Its result has no caller to
// go to here; a failure can only reach the log.
ProgressStore::~ProgressStore() {
    Flush();
    m_impl->flusher.reset();
    m_impl->database.reset();
}

ProgressStore::OpenResult ProgressStore::Open(const std::string& path, Log* log) {
    return Open(path, log, OpenOptions{});
}

// Works in stages: leftovers beside a missing file, the open itself, one fresh start after damage,
// then loading. A stage that fails for good returns a store with an empty table, so reads give
// their fallbacks.
ProgressStore::OpenResult ProgressStore::Open(const std::string& path, Log* log, const OpenOptions& options) {
    namespace Files = ProgressStoreFiles;
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->log = log;
    OpenResult result;
    const auto now = options.clock ? options.clock() : std::chrono::system_clock::now();
    const Files::MoveFunction move = options.moveFile ? options.moveFile : Files::MoveWithoutReplacing;

    // May run once only, since it moves impl and result away. The constructor is private, which
    // rules out make_unique; result is captured by reference, so returning it without a copy needs
    // the explicit move.
    auto finish = [&]() {
        result.store.reset(new ProgressStore(std::move(impl)));
        return std::move(result);
    };
    // SQLite would take an empty name for a temporary file and quietly lose everything.
    if (path.empty()) {
        Complain(log, "Progress store: no file path given; progress made now will not be saved");
        result.playerMessage = "Your progress cannot be saved on this device. You can play on, but progress "
                               "made now will not be kept.";
        impl->SaveNothing("no file path given");
        return finish();
    }

    std::string folderError;
    if (!Files::CreateParentFolders(path, folderError)) Warn(log, "Progress store: " + folderError);

    // A WAL or index without its file (a move aside cut short, a file deleted by hand) would be
    // taken for the new file's own: SQLite would replay or delete it. It goes aside first.
    if (!Files::Exists(path) && Files::HasCompanions(path)) {
        const Files::MoveAsideResult moved = Files::MoveAside(path, now, move);
        if (!moved.moved) {
            Complain(log, "Progress store: cannot move the files left beside " + path + " aside (" +
                              moved.error + "); progress made now will not be saved");
            result.playerMessage = "Your progress cannot be saved: old files beside " + path +
                                   " could not be moved out of the way (" + moved.error +
                                   "). You can play on, but progress made now will not be kept.";
            impl->SaveNothing(moved.error);
            return finish();
        }
        Warn(log, "Progress store: moved the files left beside " + path + " aside to " + moved.asidePath);
    }

    auto database = std::make_unique<ProgressStoreDatabase>(path, options.vfsName);
    ProgressStoreDatabase::OpenOutcome outcome = database->Open();

    if (outcome.status == ProgressStoreDatabase::OpenStatus::Damaged) {
        // SQLite must not have the file open while it is renamed.
        database.reset();
        const Files::MoveAsideResult moved = Files::MoveAside(path, now, move);
        if (!moved.moved) {
            Complain(log, "Progress store: " + path + " is damaged (" + outcome.problem +
                              ") and cannot be moved aside (" + moved.error +
                              "); progress made now will not be saved");
            result.playerMessage = "Your saved progress file " + path +
                                   " is damaged and could not be moved aside (" + moved.error +
                                   "). You can play on, but progress made now will not be kept.";
            impl->SaveNothing("the damaged file " + path + " is still in the way");
            return finish();
        }
        Complain(log, "Progress store: " + path + " is damaged (" + outcome.problem + "); moved it aside to " +
                          moved.asidePath + " and started a new one");
        result.playerMessage = "Your saved progress was damaged and could not be read. The damaged file was "
                               "moved aside to " + moved.asidePath + " and a new progress file was started.";
        // The new outcome replaces the old one, so the check below judges the fresh file too.
        // There is no third attempt.
        database = std::make_unique<ProgressStoreDatabase>(path, options.vfsName);
        outcome = database->Open();
    }

    if (outcome.status != ProgressStoreDatabase::OpenStatus::Ready) {
        Complain(log, "Progress store: cannot read " + path + " (" + outcome.problem +
                          "); left it as it is, progress made now will not be saved");
        if (result.playerMessage.empty()) {
            result.playerMessage = "Your saved progress in " + path + " could not be read (" + outcome.problem +
                                   "). The file was left as it is; you can play on, but progress made now "
                                   "will not be kept.";
        }
        impl->SaveNothing(outcome.problem);
        return finish();
    }

    for (const std::string& key : outcome.skippedKeys)
        Warn(log, "Progress store: skipped the unreadable value of key \"" + key + "\" in " + path);
    impl->Load(outcome.rows);
    impl->database = std::move(database);
    // Starting a thread may throw std::system_error. The store works without a flusher:
    // ReportSync() then does nothing and Flush() checkpoints through the database itself.
    try {
        impl->flusher = std::make_unique<ProgressStoreFlusher>(path, options.vfsName, options.syncInterval);
    } catch (const std::system_error& failure) {
        Warn(log, std::string("Progress store: no background sync (") + failure.what() +
                      "); progress is synced to disk on pause and exit only");
    }
    return finish();
}

// A store made here has no log and no flusher. If even this open fails, the table still works and
// only the commits fail.
std::unique_ptr<ProgressStore> ProgressStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->path = ProgressStoreDatabase::kInMemory;
    impl->database = std::make_unique<ProgressStoreDatabase>(ProgressStoreDatabase::kInMemory, nullptr);
    if (impl->database->Open().status != ProgressStoreDatabase::OpenStatus::Ready)
        impl->SaveNothing(impl->database->LastError());
    return std::unique_ptr<ProgressStore>(new ProgressStore(std::move(impl)));
}

// With XDG_DATA_HOME set to /data// the trailing slashes are trimmed and the path is
// /data/zorblet/progress.db.
std::string ProgressStore::DefaultPath() {
    std::string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for this variable and are ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        base = HomeFolder() + "/.local/share";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/zorblet/progress.db";
}

// The stored type must match: a key holding the int 7 gives ReadFloat() its fallback, not a
// conversion. Ints are kept as raw bits, so 0xFFFFFFFF reads as -1.
int32_t ProgressStore::ReadInt(std::string_view key, int32_t fallback) const {
    const Impl::Value* value = m_impl->Find(key);
    return value != nullptr && value->type == Type::Int ? std::bit_cast<int32_t>(value->bits) : fallback;
}

float ProgressStore::ReadFloat(std::string_view key, float fallback) const {
    const Impl::Value* value = m_impl->Find(key);
    return value != nullptr && value->type == Type::Float ? std::bit_cast<float>(value->bits) : fallback;
}

void ProgressStore::WriteInt(std::string_view key, int32_t value) {
    m_impl->Write(key, Type::Int, std::bit_cast<uint32_t>(value));
}

void ProgressStore::WriteFloat(std::string_view key, float value) {
    m_impl->Write(key, Type::Float, std::bit_cast<uint32_t>(value));
}

// Clearing the dirty list drops the writes made earlier in the frame, whose indexes point into the
// cleared table. Writes made after the erase are listed anew and go into the same transaction as
// the erase.
void ProgressStore::EraseAll() {
    m_impl->values.Clear();
    m_impl->dirty.clear();
    m_impl->eraseAllPending = true;
}

bool ProgressStore::CommitFrame() {
    Impl& s = *m_impl;
    s.ReportSync();
    // Tested ahead of the database, so a store that cannot save still returns true for a frame
    // without changes.
    if (s.dirty.empty() && !s.eraseAllPending) return true;
    if (!s.database) return s.CommitFailed(s.notSavedReason);

    s.batch.clear();
    for (const uint32_t index : s.dirty) {
        const ProgressStoreTable::Entry& entry = s.values[index];
        s.batch.push_back({entry.key, entry.value.type, entry.value.bits});
    }
    // Until the commit succeeds nothing is marked as saved: the dirty list, the flags and the
    // pending erase stay, and the next frame sends them again with the values of that time.
    if (!s.database->Commit(s.eraseAllPending, s.batch)) return s.CommitFailed(s.database->LastError());

    // Counted before the list is emptied; afterwards it would be 0.
    const size_t saved = s.Pending();
    for (const uint32_t index : s.dirty) s.values[index].value.dirty = false;
    s.dirty.clear();
    s.eraseAllPending = false;
    ++s.committedFrames;
    if (s.flusher) s.flusher->NoteCommit();
    if (s.commitFailing) {
        s.commitFailing = false;
        Tell(s.log, "Progress store: saving to " + s.path + " works again (" + std::to_string(saved) +
                        " changes saved)");
    }
    return true;
}

// The commit comes first so that the checkpoint can cover it. The checkpoint runs even after a
// failed commit, for the frames committed earlier. Without a database the commit's answer stands:
// true when nothing was pending.
bool ProgressStore::Flush() {
    Impl& s = *m_impl;
    const bool committed = CommitFrame();
    if (!s.database) return committed;
    const bool synced = s.flusher ? s.flusher->CheckpointWith(*s.database) : s.database->Checkpoint();
    // Logs a change in the sync state now; at exit no later frame would do it.
    s.ReportSync();
    return committed && synced;
}

size_t ProgressStore::PendingChanges() const { return m_impl->Pending(); }

uint64_t ProgressStore::CommittedFrames() const { return m_impl->committedFrames; }

// Shows the table, including changes not committed yet. Keys sort by their bytes, so Zoo comes
// before apple and amisInvite3 before amisInvité3.
std::vector<ProgressStore::Entry> ProgressStore::Dump() const {
    std::vector<Entry> entries;
    entries.reserve(m_impl->values.Entries().size());
    for (const ProgressStoreTable::Entry& entry : m_impl->values.Entries()) {
        const ProgressStoreTable::Value& value = entry.value;
        const bool isInt = value.type == Type::Int;
        entries.push_back({entry.key, value.type, isInt ? std::bit_cast<int32_t>(value.bits) : 0,
                           isInt ? 0.f : std::bit_cast<float>(value.bits)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}
