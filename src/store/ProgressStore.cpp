#include "store/ProgressStore.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

#include "store/ProgressStoreDatabase.h"
#include "store/ProgressStoreFiles.h"
#include "store/ProgressStoreFlusher.h"
#include "store/ProgressStoreLock.h"
#include "store/ProgressStoreTable.h"
#include "store/ProgressStoreWriter.h"
#include "platform/Log.h"
#include "platform/Printable.h"

namespace {

void Warn(Log* log, const std::string& text) {
    if (log != nullptr) log->Warning(text);
}

void Complain(Log* log, const std::string& text) {
    if (log != nullptr) log->Error(text);
}

void Tell(Log* log, const std::string& text) {
    if (log != nullptr) log->Info(text);
}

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

struct ProgressStore::Impl {
    using Value = ProgressStoreTable::Value;

    ProgressStoreTable values;
    std::vector<uint32_t> dirty;   // entries changed since the last hand-over
    bool eraseAllPending = false;
    bool frameChanged = false;     // the frame under way changed something
    uint32_t framesEnded = 0;      // ended frames whose changes are still in `dirty` (the writer's queue was full)

    std::string path;
    Log* log = nullptr;
    // Opening only: what the writer takes over once the file is loaded.
    std::unique_ptr<ProgressStoreDatabase> database;
    std::unique_ptr<ProgressStoreLock> lock;           // kept here by a store that saves nothing
    std::string folderProblem;                         // the folder above the file could not be made

    std::unique_ptr<ProgressStoreFlusher> flusher;
    std::unique_ptr<ProgressStoreWriter> writer;       // null: nothing is saved until the game restarts
    std::string notSavedReason;
    bool toldNotSaved = false;
    std::vector<std::string> refusedKeys;              // warned about once each
    std::string saveProblem;                           // the writer's latest word: "" while saving works
    bool syncFailing = false;
    std::vector<Log::Line> news;                       // reused for the writer's lines

    const Value* Find(std::string_view key) const {
        const uint32_t index = values.Find(key);
        return index == ProgressStoreTable::kMissing ? nullptr : &values[index].value;
    }

    bool Write(std::string_view key, Type type, uint32_t bits) {
        uint32_t index = values.Find(key);
        if (index == ProgressStoreTable::kMissing) {
            // A key in the table passed this check when it went in.
            const std::string problem = KeyProblem(key);
            if (!problem.empty()) return Refuse(key, problem);
            index = values.Insert(key, Value{type, bits, false});
        } else {
            Value& value = values[index].value;
            if (value.type == type && value.bits == bits) return true;
            value.type = type;
            value.bits = bits;
        }
        Value& value = values[index].value;
        frameChanged = true;
        if (!value.dirty) {
            value.dirty = true;
            dirty.push_back(index);
        }
        return true;
    }

    bool Refuse(std::string_view key, const std::string& problem) {
        if (std::find(refusedKeys.begin(), refusedKeys.end(), key) == refusedKeys.end()) {
            refusedKeys.emplace_back(key);
            Warn(log, "Progress store: refused to write key " + Quoted(key) + " (" + problem + ")");
        }
        return false;
    }

    size_t Pending() const {
        return dirty.size() + (eraseAllPending ? 1 : 0) + (writer ? writer->Unsaved() : 0);
    }

    // The writer's lines go to the log here, on the main thread that owns it.
    void TakeNews() {
        if (!writer || !writer->HasNews()) return;
        news.clear();
        writer->TakeNews(news, saveProblem);
        for (const Log::Line& line : news)
            if (log != nullptr) log->Write(line.level, line.text);
    }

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

    // Copies the frame's changes for the writer. False when nothing could be handed over: the
    // changes stay, and go with the next frame.
    bool HandOver() {
        if (writer->Full()) return false;
        ProgressStoreWriter::Frames& frame = writer->Next();
        frame.eraseAll = eraseAllPending;
        frame.frames = framesEnded;
        for (const uint32_t index : dirty) {
            ProgressStoreTable::Entry& entry = values[index];
            frame.Add(entry.key, entry.value.type, entry.value.bits);
            entry.value.dirty = false;
        }
        dirty.clear();
        eraseAllPending = false;
        framesEnded = 0;
        writer->HandOver();
        return true;
    }

    void Load(const std::vector<ProgressStoreDatabase::Row>& rows) {
        values.Reserve(rows.size());
        for (const auto& row : rows) {
            // Keys are unique in a sound file; a second row for a key could only be ignored.
            if (values.Find(row.key) == ProgressStoreTable::kMissing)
                values.Insert(row.key, Value{row.type, row.bits, false});
        }
    }

    void SaveNothing(std::string reason) {
        database.reset();
        notSavedReason = std::move(reason);
    }

    // The loaded file goes to the writer, which alone touches it from now on.
    void StartWriter(ProgressStoreWriter::Where where, std::chrono::milliseconds retryInterval) {
        ProgressStoreWriter::Disk disk;
        disk.retryInterval = retryInterval;
        disk.path = path;
        disk.lock = std::move(lock);
        disk.database = std::move(database);
        disk.folderProblem = std::move(folderProblem);
        disk.flusher = flusher.get();
        writer = std::make_unique<ProgressStoreWriter>(std::move(disk), where);
        TakeNews();
    }

    // Opening ends here for a path that is not a store file, or a store another process holds.
    void SaveNothing(OpenResult& result, std::string logLine, std::string playerMessage, std::string reason) {
        Complain(log, "Progress store: " + logLine);
        result.playerMessage = std::move(playerMessage);
        SaveNothing(std::move(reason));
    }
};

ProgressStore::ProgressStore(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

ProgressStore::~ProgressStore() {
    Flush();
    if (m_impl->writer) m_impl->writer->Stop();
    m_impl->flusher.reset();
    m_impl->writer.reset();
}

ProgressStore::OpenResult ProgressStore::Open(const std::string& path, Log* log) {
    return Open(path, log, OpenOptions{});
}

ProgressStore::OpenResult ProgressStore::Open(const std::string& path, Log* log, const OpenOptions& options) {
    namespace Files = ProgressStoreFiles;
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    impl->log = log;
    OpenResult result;
    const auto now = options.clock ? options.clock() : std::chrono::system_clock::now();
    const Files::MoveFunction move = options.moveFile ? options.moveFile : Files::MoveWithoutReplacing;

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

    // Only a regular file can be a store, or become one: whatever else stands at the path (a
    // folder, a device, a FIFO, a dangling link) is left as it is, and nothing is made beside it.
    const std::string inTheWay = Files::WhatIsInTheWay(path);
    if (!inTheWay.empty() && !inTheWay.starts_with("below ")) {
        impl->SaveNothing(result, path + " is " + inTheWay + ", not a progress file; left it as it is, progress made now will not be saved",
                          "Your progress cannot be saved: " + path + " is " + inTheWay +
                              ", not a progress file. It was left as it is; you can play on, but progress made now "
                              "will not be kept.",
                          path + " is " + inTheWay);
        return finish();
    }

    if (!Files::CreateParentFolders(path, impl->folderProblem)) {
        // "below /a/b, which is not a folder" says more than "cannot create folder /a/b: File exists".
        if (!inTheWay.empty()) impl->folderProblem = path + " is " + inTheWay;
        Warn(log, "Progress store: " + impl->folderProblem);
    }

    auto inUse = [&]() {
        const long pid = impl->lock->HolderPid();
        const std::string holder = pid > 0 ? "another process (" + std::to_string(pid) + ")" : "another process";
        result.inUse = true;
        impl->SaveNothing(result, path + " is in use by " + holder + "; this one saves nothing",
                          "Your progress file " + path + " is in use by another Zorblet" +
                              (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
                              ". Close it first: two games on one progress file would lose each other's progress.",
                          "in use by " + holder);
        return finish();
    };
    // The progress file itself is held too: a game whose lock file was deleted still keeps a
    // second one out. Made here when missing, so that it is held before anyone reads it.
    auto holdStoreFile = [&]() {
        if (!impl->lock->HoldsLockFile()) return true;
        switch (impl->lock->HoldStoreFile()) {
        case ProgressStoreLock::Outcome::Held: return true;
        case ProgressStoreLock::Outcome::InUse: return false;
        case ProgressStoreLock::Outcome::Unavailable:
            Warn(log, "Progress store: " + impl->lock->Problem() + "; nothing is saved until it can be held");
            return true;
        }
        return true;
    };

    // The lock comes before anything is read or moved: the holder may be writing right now.
    impl->lock = std::make_unique<ProgressStoreLock>(path);
    switch (impl->lock->Take()) {
    case ProgressStoreLock::Outcome::Held:
        if (!impl->lock->Problem().empty()) Warn(log, "Progress store: " + impl->lock->Problem());
        break;
    case ProgressStoreLock::Outcome::InUse: return inUse();
    case ProgressStoreLock::Outcome::Unavailable:
        // Most often the folder that cannot be made or written: commits fail, and retry the
        // lock first, until it can be taken.
        Warn(log, "Progress store: " + impl->lock->Problem() + "; nothing is saved until the store can be locked");
        break;
    }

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
    if (!holdStoreFile()) return inUse();

    auto database = std::make_unique<ProgressStoreDatabase>(path, options.vfsName);
    ProgressStoreDatabase::OpenOutcome outcome = database->Open();

    if (outcome.status == ProgressStoreDatabase::OpenStatus::Damaged) {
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
        impl->lock->ReleaseStoreFile();   // it went aside, with no connection open on it
        if (!holdStoreFile()) return inUse();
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

    for (const ProgressStoreDatabase::Skipped& row : outcome.skipped)
        Warn(log, "Progress store: skipped key " + Quoted(row.key) + " in " + path + ": " + row.why);
    impl->Load(outcome.rows);
    impl->database = std::move(database);
    try {
        impl->flusher = std::make_unique<ProgressStoreFlusher>(path, options.vfsName, options.syncInterval);
        impl->flusher->Expect(impl->lock->StoreFile());
    } catch (const std::system_error& failure) {
        Warn(log, std::string("Progress store: no background sync (") + failure.what() +
                      "); progress is synced to disk on pause and exit only");
    }
    impl->StartWriter(ProgressStoreWriter::Where::OwnThread, options.retryInterval);
    return finish();
}

std::unique_ptr<ProgressStore> ProgressStore::OpenInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->path = ProgressStoreDatabase::kInMemory;
    impl->database = std::make_unique<ProgressStoreDatabase>(ProgressStoreDatabase::kInMemory, nullptr);
    if (impl->database->Open().status != ProgressStoreDatabase::OpenStatus::Ready) {
        impl->SaveNothing(impl->database->LastError());
    } else {
        // Nothing here survives the process: commits take no thread.
        impl->StartWriter(ProgressStoreWriter::Where::CallersThread, OpenOptions{}.retryInterval);
    }
    return std::unique_ptr<ProgressStore>(new ProgressStore(std::move(impl)));
}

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

int32_t ProgressStore::ReadInt(std::string_view key, int32_t fallback) const {
    const Impl::Value* value = m_impl->Find(key);
    return value != nullptr && value->type == Type::Int ? std::bit_cast<int32_t>(value->bits) : fallback;
}

float ProgressStore::ReadFloat(std::string_view key, float fallback) const {
    const Impl::Value* value = m_impl->Find(key);
    return value != nullptr && value->type == Type::Float ? std::bit_cast<float>(value->bits) : fallback;
}

bool ProgressStore::WriteInt(std::string_view key, int32_t value) {
    return m_impl->Write(key, Type::Int, std::bit_cast<uint32_t>(value));
}

bool ProgressStore::WriteFloat(std::string_view key, float value) {
    return m_impl->Write(key, Type::Float, std::bit_cast<uint32_t>(value));
}

void ProgressStore::EraseAll() {
    m_impl->values.Clear();
    m_impl->dirty.clear();
    m_impl->eraseAllPending = true;
    m_impl->frameChanged = true;
}

bool ProgressStore::CommitFrame() {
    Impl& s = *m_impl;
    s.ReportSync();
    if (s.frameChanged) {
        s.frameChanged = false;
        ++s.framesEnded;
    }
    const bool changed = !s.dirty.empty() || s.eraseAllPending;
    if (!s.writer) {
        if (!changed) return true;
        if (!s.toldNotSaved) {
            s.toldNotSaved = true;
            Warn(s.log, "Progress store: cannot save progress to " + s.path + " (" + s.notSavedReason + "); keeping " +
                            std::to_string(s.Pending()) + " changes in memory and retrying every frame");
        }
        return false;
    }
    if (changed) s.HandOver();
    s.TakeNews();
    return s.saveProblem.empty();
}

bool ProgressStore::WaitForWriter() {
    Impl& s = *m_impl;
    if (!s.writer) return s.dirty.empty() && !s.eraseAllPending;
    ProgressStoreWriter::Settled settled = s.writer->Settle(false);
    // Frames kept back for a full queue go now that the writer has taken the queue.
    if (s.framesEnded > 0 && s.HandOver()) settled = s.writer->Settle(false);
    s.TakeNews();
    return settled.committed && s.framesEnded == 0;
}

bool ProgressStore::Flush() {
    Impl& s = *m_impl;
    const bool handedOver = CommitFrame();
    if (!s.writer) return handedOver;
    // A frame kept back for a full queue goes once the writer has taken the queue.
    if (s.framesEnded > 0) {
        s.writer->Settle(false);
        s.HandOver();
    }
    const ProgressStoreWriter::Settled settled = s.writer->Settle(true);
    s.TakeNews();
    s.ReportSync();
    return settled.committed && settled.synced && s.framesEnded == 0;
}

size_t ProgressStore::PendingChanges() const { return m_impl->Pending(); }

uint64_t ProgressStore::CommittedFrames() const { return m_impl->writer ? m_impl->writer->CommittedFrames() : 0; }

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

std::string ProgressStore::SaveProblem() const {
    const Impl& s = *m_impl;
    return s.writer ? s.saveProblem : s.notSavedReason;
}

bool ProgressStore::SavesNothing() const { return !m_impl->writer; }

std::string ProgressStore::KeyProblem(std::string_view key) {
    if (key.empty()) return "the key is empty";
    for (size_t i = 0; i < key.size(); ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F (0xC2 0x80 to 0xC2 0x9F in UTF-8).
        unsigned code = byte < 0x20 || byte == 0x7f ? byte : 0x100;
        if (byte == 0xc2 && i + 1 < key.size() && static_cast<unsigned char>(key[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(key[i + 1]) <= 0x9f)
            code = static_cast<unsigned char>(key[i + 1]);
        if (code < 0x100) {
            char text[64];
            std::snprintf(text, sizeof text, "the key holds a control character (U+%04X)", code);
            return text;
        }
    }
    return {};
}

ProgressStore::LookResult ProgressStore::Look(const std::string& path) {
    using Status = LookResult::Status;
    LookResult result;
    if (path.empty()) {
        result.status = Status::NotAStore;
        result.problem = "no path given";
        return result;
    }
    const std::string inTheWay = ProgressStoreFiles::WhatIsInTheWay(path);
    if (!inTheWay.empty()) {
        result.status = Status::NotAStore;
        result.problem = path + " is " + inTheWay + ", not a progress file";
        return result;
    }
    if (!ProgressStoreFiles::Exists(path)) {
        result.status = Status::Missing;
        return result;
    }
    ProgressStoreDatabase database(path, nullptr);
    ProgressStoreDatabase::OpenOutcome outcome = database.Look();
    switch (outcome.status) {
    case ProgressStoreDatabase::OpenStatus::Ready: break;
    case ProgressStoreDatabase::OpenStatus::Damaged:
        result.status = Status::Damaged;
        result.problem = path + " is damaged (" + outcome.problem + ")";
        return result;
    case ProgressStoreDatabase::OpenStatus::NotAStore:
        result.status = Status::NotAStore;
        result.problem = path + " is not a progress file (" + outcome.problem + ")";
        return result;
    case ProgressStoreDatabase::OpenStatus::Unreadable:
        result.status = Status::Unreadable;
        result.problem = path + " cannot be read (" + outcome.problem + ")";
        return result;
    }
    for (const ProgressStoreDatabase::Skipped& row : outcome.skipped)
        result.skipped.push_back("key " + Quoted(row.key) + ": " + row.why);
    result.entries.reserve(outcome.rows.size());
    for (const ProgressStoreDatabase::Row& row : outcome.rows) {
        const bool isInt = row.type == Type::Int;
        result.entries.push_back({row.key, row.type, isInt ? std::bit_cast<int32_t>(row.bits) : 0,
                                  isInt ? 0.f : std::bit_cast<float>(row.bits)});
    }
    std::sort(result.entries.begin(), result.entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return result;
}
