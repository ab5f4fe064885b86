#include "store/ProgressStoreDatabase.h"

#include <algorithm>
#include <chrono>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/ProgressStoreFiles.h"

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " value INTEGER NOT NULL) WITHOUT ROWID";
// A replace is an upsert here: the table has nothing besides its three columns.
constexpr const char* kWriteRows = "INSERT OR REPLACE INTO kv(key, type, value) VALUES (?, ?, ?)";
constexpr const char* kMoreRows = ", (?, ?, ?)";

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
// Waiting for another process holding the file is fine at start-up; for the writer a
// locked file is a failed commit, tried again soon after.
constexpr int kOpenBusyMilliseconds = 1000;

int Primary(int code) { return code & 0xff; }

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// What is wrong with the first bytes of the file, read without SQLite (which would rewrite the
// WAL index and, on closing, fold and delete the WAL of whatever it opened). Empty when they
// look like a database or the file is empty (SQLite's own empty database) with no WAL beside
// it: SQLite deletes the WAL of an empty file, and ours always has a page before its WAL.
std::string HeaderProblem(const std::string& path) {
    static constexpr char kMagic[] = "SQLite format 3";   // followed by its terminating zero
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be opened: ") + std::strerror(errno);
    char header[sizeof kMagic] = {};
    const ssize_t got = read(fd, header, sizeof header);
    close(fd);
    if (got == 0)
        return ProgressStoreFiles::Exists(path + "-wal") ? "an empty file beside a WAL" : std::string();
    if (got != ssize_t(sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return "not a SQLite database";
    return {};
}

// A read-only URI for `path`, whose own '%', '?' and '#' must not read as URI syntax.
std::string ImmutableUri(const std::string& path) {
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(unsigned char)c >> 4];
            uri += kHex[(unsigned char)c & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// The writer's answer to a locked WAL: the checkpointing connection holds the write lock
// for its one restart write, about one sync long, which is rarely met at all. SQLite's own busy
// handler would sleep a whole millisecond at once; this one looks again every 50 µs and gives
// up after 100 ms by the clock (a thread the scheduler keeps waiting sleeps far longer than it
// asked), leaving the commit to fail and be tried again.
int WaitBriefly(void* startOfWait, int attempts) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kLongest = std::chrono::milliseconds(100);
    constexpr useconds_t kStepMicroseconds = 50;
    auto& start = *static_cast<Clock::time_point*>(startOfWait);
    if (attempts == 0) start = Clock::now();
    if (Clock::now() - start >= kLongest) return 0;
    usleep(kStepMicroseconds);
    return 1;
}

// Runs a statement that was prepared once; SQLITE_OK when it ran to the end.
int Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

ProgressStoreDatabase::ProgressStoreDatabase(std::string path, const char* vfsName)
    : m_path(std::move(path)), m_vfsName(vfsName), m_inMemory(m_path == kInMemory) {}

ProgressStoreDatabase::~ProgressStoreDatabase() { Disconnect(); }

ProgressStoreDatabase::OpenOutcome ProgressStoreDatabase::Open() {
    OpenOutcome outcome;
    const bool existed = !m_inMemory && ProgressStoreFiles::Exists(m_path);
    auto failed = [&](int code) {
        Record(code);
        outcome.problem = m_lastError;
        const int primary = Primary(code);
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ||
            (primary == SQLITE_CANTOPEN && existed)) {
            outcome.status = OpenStatus::Damaged;
        } else if (!existed) {
            // Nothing to lose: start empty; commits fail until the file can be created.
            m_needsReconnect = true;
            outcome.status = OpenStatus::Ready;
        } else {
            outcome.status = OpenStatus::Unreadable;
        }
        Disconnect();
        return outcome;
    };

    if (existed) {
        // Only a regular file can be a damaged store; anything else is left where it is.
        if (!IsRegularFile(m_path)) {
            outcome.status = OpenStatus::Unreadable;
            outcome.problem = "not a regular file";
            return outcome;
        }
        outcome.problem = HeaderProblem(m_path);
        if (!outcome.problem.empty()) {
            outcome.status = OpenStatus::Damaged;
            return outcome;
        }
    }
    int rc = Connect(Access::Write, kOpenBusyMilliseconds);
    if (rc != SQLITE_OK) return failed(rc);

    std::string problem;
    rc = CheckIntegrity(problem);
    bool immutable = false;
    if ((Primary(rc) == SQLITE_READONLY || Primary(rc) == SQLITE_CANTOPEN) && existed &&
        !ProgressStoreFiles::Exists(m_path + "-wal")) {
        // A folder we cannot write keeps SQLite from creating the WAL index beside the file.
        // With no WAL holding later commits, the file as it lies is the whole store: read it
        // so, and let commits fail (and reconnect) until the folder can be written.
        Disconnect();
        immutable = true;
        m_needsReconnect = true;
        rc = Connect(Access::Immutable, kOpenBusyMilliseconds);
        if (rc == SQLITE_OK) rc = CheckIntegrity(problem);
    }
    if (rc != SQLITE_OK) return failed(rc);
    if (!problem.empty()) {
        Disconnect();
        outcome.status = OpenStatus::Damaged;
        outcome.problem = "integrity check: " + problem;
        return outcome;
    }

    Shape shape = Shape::Empty;
    rc = ReadShape(shape);
    if (rc != SQLITE_OK) return failed(rc);
    if (shape == Shape::Foreign) {
        Disconnect();
        outcome.status = OpenStatus::Damaged;
        outcome.problem = "the file holds other tables than the progress table";
        return outcome;
    }

    if (!immutable) {
        rc = ConfigureForWriting();
        if (rc == SQLITE_OK && shape == Shape::Empty) rc = CreateTable();
        if (rc == SQLITE_OK && sqlite3_db_readonly(m_db, "main") == 1) rc = SQLITE_READONLY;
        if (rc != SQLITE_OK) {
            // What is there still reads; writing waits for a new connection at the next commit.
            Record(rc);
            m_needsReconnect = true;
        }
    }
    if (shape == Shape::Ours) {
        rc = LoadRows(outcome);
        if (rc != SQLITE_OK) return failed(rc);
    }
    // The file is ours and sound: closing may fold the WAL into it again.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_handler(m_db, WaitBriefly, &m_busySince);
    NoteCompanions();
    outcome.status = OpenStatus::Ready;
    return outcome;
}

ProgressStoreDatabase::OpenOutcome ProgressStoreDatabase::Look() {
    OpenOutcome outcome;
    auto refuse = [&](OpenStatus status, std::string problem) {
        Disconnect();
        outcome.status = status;
        outcome.problem = std::move(problem);
        outcome.rows.clear();
        return outcome;
    };
    if (!IsRegularFile(m_path)) return refuse(OpenStatus::Unreadable, "not a regular file");
    std::string problem = HeaderProblem(m_path);
    if (problem == "not a SQLite database") return refuse(OpenStatus::NotAStore, problem);
    if (problem.starts_with("cannot be opened")) return refuse(OpenStatus::Unreadable, problem);
    if (!problem.empty()) return refuse(OpenStatus::Damaged, problem);

    // Without a WAL the file is the whole store: read it as immutable, which takes no lock and
    // creates no index. A WAL is read through its index, which a running game keeps there;
    // SQLite would create a missing one.
    const bool wal = ProgressStoreFiles::Exists(m_path + "-wal");
    if (wal && !ProgressStoreFiles::Exists(m_path + "-shm"))
        return refuse(OpenStatus::Unreadable, "its WAL has no index beside it (the game brings it up to date)");
    int rc = Connect(wal ? Access::ReadOnly : Access::Immutable, kOpenBusyMilliseconds);
    if (rc == SQLITE_OK) rc = CheckIntegrity(problem);
    Shape shape = Shape::Empty;
    if (rc == SQLITE_OK && problem.empty()) rc = ReadShape(shape);
    if (rc == SQLITE_OK && problem.empty() && shape == Shape::Ours) rc = LoadRows(outcome);
    if (rc != SQLITE_OK) {
        const int primary = Primary(rc);
        const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
        return refuse(damaged ? OpenStatus::Damaged : OpenStatus::Unreadable, Describe(rc));
    }
    if (!problem.empty()) return refuse(OpenStatus::Damaged, "integrity check: " + problem);
    if (shape == Shape::Foreign) return refuse(OpenStatus::NotAStore, "the file holds other tables than the progress table");
    Disconnect();
    outcome.status = OpenStatus::Ready;
    return outcome;
}

bool ProgressStoreDatabase::Commit(bool eraseAll, std::span<const Change> changes) {
    if (m_needsReconnect || m_db == nullptr) {
        const int rc = Reconnect();
        if (rc != SQLITE_OK) return Fail(rc);
        m_needsReconnect = false;
    }
    int rc = PrepareStatements();
    if (rc != SQLITE_OK) return Fail(rc);

    rc = Run(m_begin);
    if (rc != SQLITE_OK) return Fail(rc);
    if (eraseAll) {
        rc = Run(m_eraseAll);
        if (rc != SQLITE_OK) return Fail(rc);
    }
    for (size_t done = 0; done < changes.size();) {
        const size_t rows = std::min(changes.size() - done, kMaxRowsPerWrite);
        sqlite3_stmt* write = WriteRowsStatement(rows);
        if (write == nullptr) return Fail(sqlite3_errcode(m_db));
        for (size_t row = 0; row < rows; ++row) {
            const Change& change = changes[done + row];
            const int first = int(3 * row + 1);
            sqlite3_bind_text(write, first, change.key.data(), int(change.key.size()), SQLITE_STATIC);
            sqlite3_bind_int(write, first + 1, change.type == ProgressStore::Type::Int ? kTypeInt : kTypeFloat);
            sqlite3_bind_int(write, first + 2, int32_t(change.bits));
        }
        rc = Run(write);
        if (rc != SQLITE_OK) return Fail(rc);
        done += rows;
    }
    rc = Run(m_commit);
    if (rc != SQLITE_OK) return Fail(rc);
    return true;
}

bool ProgressStoreDatabase::Checkpoint() {
    if (m_inMemory) return true;
    if (m_db == nullptr) {
        m_lastError = "no connection to " + m_path;
        m_lastErrorCode = SQLITE_CANTOPEN;
        return false;
    }
    const int rc = CheckpointAndRestartWal(m_db);
    if (rc == SQLITE_OK) return true;
    Record(rc);
    return false;
}

int ProgressStoreDatabase::CheckpointAndRestartWal(sqlite3* db) {
    // A passive checkpoint that meets a commit rewriting the WAL index answers "busy" at once;
    // the commit is over a few microseconds later.
    constexpr int kAttempts = 20;
    constexpr useconds_t kPauseMicroseconds = 200;
    int framesInWal = 0;
    int framesCopied = 0;
    int rc = SQLITE_BUSY;
    for (int attempt = 0; attempt < kAttempts && rc == SQLITE_BUSY; ++attempt) {
        if (attempt > 0) usleep(kPauseMicroseconds);
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &framesInWal, &framesCopied);
    }
    if (rc != SQLITE_OK || framesInWal <= 0 || framesCopied != framesInWal) return rc;
    // The smallest write there is (a header field no one reads). When a frame commits first,
    // that commit restarts the WAL itself, exactly as without this write.
    sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
    return rc;
}

int ProgressStoreDatabase::Connect(Access access, int busyMilliseconds) {
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    std::string name = m_path;
    if (access == Access::Immutable) {
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = ImmutableUri(m_path);
    } else if (access == Access::ReadOnly) {
        flags |= SQLITE_OPEN_READONLY;
    } else {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    const int rc = sqlite3_open_v2(name.c_str(), &m_db, flags, m_vfsName);
    if (rc != SQLITE_OK) {
        Record(rc);
        Disconnect();
        return rc;
    }
    // Until the file has passed its checks, closing must leave it and its WAL as they are.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(m_db, busyMilliseconds);
    return SQLITE_OK;
}

void ProgressStoreDatabase::Disconnect() {
    for (sqlite3_stmt** statement : {&m_begin, &m_commit, &m_rollback, &m_eraseAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    for (sqlite3_stmt*& statement : m_writeRows) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
}

int ProgressStoreDatabase::CheckIntegrity(std::string& problem) {
    // quick_check leaves out the order of the keys in the table's tree: a key whose letter, or
    // whose text-or-blob bit, was flipped passes it and loads under a name no one reads. A store
    // is a few pages, which integrity_check reads in a tenth of a millisecond (2 MB: 9 ms); only a
    // file grown far beyond any store gets the linear check.
    uint64_t bytes = 0;
    for (const char* suffix : {"", "-wal"}) {
        struct stat info {};
        if (!m_inMemory && stat((m_path + suffix).c_str(), &info) == 0) bytes += uint64_t(info.st_size);
    }
    const char* sql = bytes <= kWholeCheckBytes ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(m_db, sql, -1, &check, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        const char* line = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (problem.empty() && (line == nullptr || std::strcmp(line, "ok") != 0))
            problem = line != nullptr ? line : "no answer";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int ProgressStoreDatabase::ReadShape(Shape& shape) {
    struct Column {
        const char* name;
        const char* type;
        int primaryKey;
    };
    static constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"type", "INTEGER", 0}, {"value", "INTEGER", 0}};

    sqlite3_stmt* columns = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT name, type, pk FROM pragma_table_info('kv')", -1,
                                &columns, nullptr);
    size_t count = 0;
    bool matches = true;
    while (rc == SQLITE_OK && (rc = sqlite3_step(columns)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(columns, 1));
        if (count >= std::size(kColumns) || name == nullptr || type == nullptr ||
            std::strcmp(name, kColumns[count].name) != 0 ||
            std::strcmp(type, kColumns[count].type) != 0 ||
            sqlite3_column_int(columns, 2) != kColumns[count].primaryKey) {
            matches = false;
        }
        ++count;
    }
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE) return rc;

    if (count > 0) {
        shape = matches && count == std::size(kColumns) ? Shape::Ours : Shape::Foreign;
        return SQLITE_OK;
    }
    sqlite3_stmt* tables = nullptr;
    rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_schema", -1, &tables, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(tables);
    if (rc == SQLITE_ROW) {
        shape = sqlite3_column_int(tables, 0) == 0 ? Shape::Empty : Shape::Foreign;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(tables);
    return rc;
}

int ProgressStoreDatabase::ConfigureForWriting() {
    if (m_inMemory) return SQLITE_OK;
    sqlite3_stmt* journal = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(journal);
    if (rc == SQLITE_ROW) {
        const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
        // SQLite answers with the mode it kept when it could not switch (a read-only file).
        rc = mode != nullptr && std::strcmp(mode, "wal") == 0 ? SQLITE_OK : SQLITE_READONLY;
    }
    sqlite3_finalize(journal);
    if (rc != SQLITE_OK) return rc;
    rc = Exec("PRAGMA synchronous=NORMAL");
    // Checkpoints belong to the background flusher and to Flush(), never to a frame's commit.
    if (rc == SQLITE_OK) rc = Exec("PRAGMA wal_autocheckpoint=0");
    return rc;
}

int ProgressStoreDatabase::CreateTable() { return Exec(kCreateTable); }

int ProgressStoreDatabase::LoadRows(OpenOutcome& outcome) {
    sqlite3_stmt* rows = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT key, type, value FROM kv", -1, &rows, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::string key(text != nullptr ? text : "", size_t(sqlite3_column_bytes(rows, 0)));
        const sqlite3_int64 type = sqlite3_column_int64(rows, 1);
        const sqlite3_int64 value = sqlite3_column_int64(rows, 2);
        const bool valid = sqlite3_column_type(rows, 0) == SQLITE_TEXT &&
                           sqlite3_column_type(rows, 1) == SQLITE_INTEGER &&
                           sqlite3_column_type(rows, 2) == SQLITE_INTEGER &&
                           (type == kTypeInt || type == kTypeFloat) &&
                           value >= std::numeric_limits<int32_t>::min() &&
                           value <= std::numeric_limits<int32_t>::max();
        std::string why;
        if (!valid) {
            why = "not an int or a float";
        } else if (type == kTypeFloat && !std::isfinite(std::bit_cast<float>(uint32_t(int32_t(value))))) {
            why = "a float that is not finite";
        } else {
            why = ProgressStore::KeyProblem(key);
        }
        if (!why.empty()) {
            outcome.skipped.push_back({std::move(key), std::move(why)});
            continue;
        }
        outcome.rows.push_back({std::move(key),
                                type == kTypeInt ? ProgressStore::Type::Int : ProgressStore::Type::Float,
                                uint32_t(int32_t(value))});
    }
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int ProgressStoreDatabase::Reconnect() {
    Disconnect();
    int rc = Connect(Access::Write, 0);
    if (rc == SQLITE_OK) rc = ConfigureForWriting();
    if (rc == SQLITE_OK && sqlite3_db_readonly(m_db, "main") == 1) rc = SQLITE_READONLY;
    Shape shape = Shape::Empty;
    if (rc == SQLITE_OK) rc = ReadShape(shape);
    if (rc == SQLITE_OK && shape == Shape::Foreign) {
        // Someone put another database in its place: never write into it.
        rc = SQLITE_CORRUPT;
    }
    if (rc == SQLITE_OK && shape == Shape::Empty) rc = CreateTable();
    if (rc == SQLITE_OK) {
        sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        sqlite3_busy_handler(m_db, WaitBriefly, &m_busySince);
        NoteCompanions();
    }
    return rc;
}

void ProgressStoreDatabase::NoteCompanions() {
    if (m_inMemory) return;
    // The connection has read the file by now, which opens its WAL and index for good.
    m_companions[0] = ProgressStoreFiles::IdentityOf(m_path + "-wal");
    m_companions[1] = ProgressStoreFiles::IdentityOf(m_path + "-shm");
}

bool ProgressStoreDatabase::IsOwnCompanion(const std::string& path) const {
    const ProgressStoreFiles::Identity there = ProgressStoreFiles::IdentityOf(path);
    return there.known && (there == m_companions[0] || there == m_companions[1]);
}

bool ProgressStoreDatabase::ReadAll(std::vector<Row>& rows) {
    if (m_db == nullptr) {
        m_lastError = "no connection to " + m_path;
        m_lastErrorCode = SQLITE_CANTOPEN;
        return false;
    }
    OpenOutcome outcome;
    const int rc = LoadRows(outcome);
    if (rc != SQLITE_OK) {
        Record(rc);
        return false;
    }
    rows = std::move(outcome.rows);
    return true;
}

void ProgressStoreDatabase::Abandon() {
    if (m_db != nullptr) sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Disconnect();
    m_needsReconnect = true;
}

int ProgressStoreDatabase::PrepareStatements() {
    if (m_eraseAll != nullptr) return SQLITE_OK;
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m_begin, "BEGIN IMMEDIATE"},
        {&m_commit, "COMMIT"},
        {&m_rollback, "ROLLBACK"},
        {&m_eraseAll, "DELETE FROM kv"},
    };
    for (const auto& [statement, sql] : statements) {
        const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) {
            Record(rc);
            for (const auto& entry : statements) {
                sqlite3_finalize(*entry.first);
                *entry.first = nullptr;
            }
            return rc;
        }
    }
    return SQLITE_OK;
}

sqlite3_stmt* ProgressStoreDatabase::WriteRowsStatement(size_t rows) {
    sqlite3_stmt*& statement = m_writeRows[rows - 1];
    if (statement == nullptr) {
        std::string sql = kWriteRows;
        for (size_t row = 1; row < rows; ++row) sql += kMoreRows;
        if (sqlite3_prepare_v3(m_db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
            Record(sqlite3_errcode(m_db));
            statement = nullptr;
        }
    }
    return statement;
}

int ProgressStoreDatabase::Exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

bool ProgressStoreDatabase::Fail(int code) {
    Record(code);
    if (m_db != nullptr && m_rollback != nullptr && sqlite3_get_autocommit(m_db) == 0) Run(m_rollback);
    const int primary = Primary(code);
    if (m_db == nullptr || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
        primary == SQLITE_CORRUPT || sqlite3_db_readonly(m_db, "main") == 1) {
        m_needsReconnect = true;
    }
    return false;
}

void ProgressStoreDatabase::Record(int code) {
    m_lastError = Describe(code);
    m_lastErrorCode = code;
}

std::string ProgressStoreDatabase::Describe(int code) const {
    std::string text = sqlite3_errstr(code);
    if (m_db != nullptr) {
        const char* detail = sqlite3_errmsg(m_db);
        if (detail != nullptr && text != detail) text += std::string(": ") + detail;
    }
    return text + " (SQLite code " + std::to_string(code) + ")";
}
