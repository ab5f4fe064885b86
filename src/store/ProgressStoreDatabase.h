// One SQLite connection to the progress file: checks and loads the file, commits the changes of a
// frame (or of frames that waited together) in one transaction, checkpoints. Opened by
// ProgressStore on the main thread, then owned and called by ProgressStoreWriter on its thread.
//
// The file holds one table, kv(key TEXT PRIMARY KEY, type INTEGER, value INTEGER): type 0 is an
// int, type 1 a float whose IEEE-754 bits are kept as the integer, so every float (NaN payloads
// and -0 included) comes back bit for bit. The journal is a WAL with synchronous=NORMAL and no
// automatic checkpoint: a commit is a write into the WAL without fsync, and ProgressStoreFlusher
// checkpoints and syncs in the background. A float that is not finite comes back as no value:
// the game's amounts are finite, and a NaN or an infinity in a file is damage, not progress.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/ProgressStore.h"
#include "store/ProgressStoreFiles.h"

struct sqlite3;
struct sqlite3_stmt;

class ProgressStoreDatabase {
public:
    /// The name that opens a database in memory only.
    static constexpr const char* kInMemory = ":memory:";

    struct Row {
        std::string key;
        ProgressStore::Type type;
        uint32_t bits;
    };
    struct Change {
        std::string_view key;
        ProgressStore::Type type;
        uint32_t bits;
    };

    /// Up to this size (file and WAL) the opening check is the whole integrity_check; past it
    /// the linear quick_check.
    static constexpr uint64_t kWholeCheckBytes = 8u << 20;

    enum class OpenStatus {
        /// Loaded. The connection may still be unable to write (read-only file or folder): then
        /// commits fail and every retry first reconnects.
        Ready,
        /// Not a usable store: not a database, corrupt, a foreign table, or cannot be opened.
        Damaged,
        /// Exists but could not be read for a reason outside the file (I/O error, lock), or is
        /// not a regular file at all (a folder, a device): left as it is.
        Unreadable,
        /// Look() only: a file that is not a progress store (not a database, other tables).
        NotAStore,
    };
    /// A row that cannot be a value: a bad type, a value out of range, a non-finite float, a key
    /// that is empty or holds a control character.
    struct Skipped {
        std::string key;
        std::string why;
    };
    struct OpenOutcome {
        OpenStatus status = OpenStatus::Ready;
        std::string problem;
        std::vector<Row> rows;
        /// Rows that cannot be values, skipped on load.
        std::vector<Skipped> skipped;
    };

    /// `vfsName` nullptr: SQLite's default file layer.
    ProgressStoreDatabase(std::string path, const char* vfsName);
    ~ProgressStoreDatabase();
    ProgressStoreDatabase(const ProgressStoreDatabase&) = delete;
    ProgressStoreDatabase& operator=(const ProgressStoreDatabase&) = delete;

    /// Connects, checks the file (integrity_check; quick_check past kWholeCheckBytes; the table's
    /// shape), creates the table in an empty file and loads every row. Any complaint is damage.
    OpenOutcome Open();

    /// Reads the file as it lies, for a look from outside the game: never writes, creates or
    /// moves anything. With no WAL beside the file the file alone is read; with one, its index
    /// must be there too (as it is while a game runs), else the look is refused as Unreadable.
    /// Status Ready (rows loaded), Damaged, NotAStore or Unreadable; the object is done after.
    OpenOutcome Look();

    /// One transaction: with `eraseAll` every row is deleted first, then each change upserted.
    /// On failure nothing of it is kept and LastError() says why.
    bool Commit(bool eraseAll, std::span<const Change> changes);

    /// A passive checkpoint on this connection (which also syncs the WAL and the file).
    bool Checkpoint();

    /// A passive checkpoint on `db`, then, when it copied the whole WAL, the first write into
    /// the WAL started over: that write syncs the new WAL header, and so it belongs here, off
    /// writer, not in its next commit. Returns the checkpoint's result code.
    static int CheckpointAndRestartWal(sqlite3* db);

    /// Every row of the file this connection has open, as it is committed, even once its path
    /// names another file or nothing. False (LastError() says why) when it cannot be read.
    bool ReadAll(std::vector<Row>& rows);
    /// Closes the connection without folding its WAL in or deleting anything by name (the path
    /// may name someone else's file now); the next commit opens the path anew.
    void Abandon();
    /// The next commit opens a new connection (by the path).
    bool NeedsReconnect() const { return m_needsReconnect || m_db == nullptr; }
    /// The file at `path` is the WAL or the index this connection had open last.
    bool IsOwnCompanion(const std::string& path) const;

    const std::string& LastError() const { return m_lastError; }
    /// The SQLite result code of the latest failure (SQLITE_OK when none).
    int LastErrorCode() const { return m_lastErrorCode; }

private:
    enum class Shape { Ours, Empty, Foreign };

    enum class Access { Write, ReadOnly, Immutable };
    int Connect(Access access, int busyMilliseconds);
    void Disconnect();
    int CheckIntegrity(std::string& problem);
    int ReadShape(Shape& shape);
    int ConfigureForWriting();
    int CreateTable();
    int LoadRows(OpenOutcome& outcome);
    int Reconnect();
    void NoteCompanions();
    int PrepareStatements();
    sqlite3_stmt* WriteRowsStatement(size_t rows);
    int Exec(const char* sql);
    bool Fail(int code);
    void Record(int code);
    std::string Describe(int code) const;

    std::string m_path;
    const char* m_vfsName;
    bool m_inMemory;
    sqlite3* m_db = nullptr;
    /// Set when the connection cannot write (read-only file, read-only folder, no file yet):
    /// the next commit first opens a new connection.
    bool m_needsReconnect = false;
    std::string m_lastError;
    int m_lastErrorCode = 0;
    /// The -wal and -shm files of the latest connection that opened the file.
    ProgressStoreFiles::Identity m_companions[2];
    /// When the current wait for a locked file began (the busy handler's clock).
    std::chrono::steady_clock::time_point m_busySince;

    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
    sqlite3_stmt* m_eraseAll = nullptr;
    // m_writeRows[n - 1] writes n rows in one statement (a statement per row costs about as
    // much again as the row itself), so a frame of up to kMaxRowsPerWrite changes is one
    // statement. Each is prepared when first needed.
    static constexpr size_t kMaxRowsPerWrite = 32;
    std::array<sqlite3_stmt*, kMaxRowsPerWrite> m_writeRows{};
};
