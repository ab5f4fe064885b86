// Progress store tests.
//
// [SECTION] Test tools (more in support/StoreFixtures.h)
// [SECTION] Keys, types and the fallback
// [SECTION] Commits: what is pending, what costs a commit
// [SECTION] Persistence across a reopen
// [SECTION] Damaged files are moved aside; whatever else is at the path is left alone
// [SECTION] One process at a time: the lock
// [SECTION] A look from outside
// [SECTION] Stores that cannot be written
// [SECTION] The writer: frames in order and whole, frames that wait together, its news, closing
// [SECTION] The file pulled away under a running game
// [SECTION] A killed game keeps one whole committed frame
// [SECTION] Every failing write or sync keeps a consistent committed state
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <new>
#include <random>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "store/FaultInjectingVfs.h"
#include "store/ProgressStore.h"
#include "store/ProgressStoreLock.h"
#include "store/ProgressStoreWriter.h"
#include "platform/Log.h"
#include "support/StoreFixtures.h"

namespace fs = std::filesystem;

// [SECTION] Test tools ----------------------------------------------------------------------------

using namespace store_fixtures;

namespace {

ProgressStore::OpenResult OpenAt(const std::string& path, Log* log = nullptr) {
    return ProgressStore::Open(path, log);
}

// The end of a frame and the wait for the writer: what a test of the file needs before it looks.
// True when every change is in the file.
bool Commit(ProgressStore& store) {
    store.CommitFrame();
    return store.WaitForWriter();
}

// A store of several pages, closed cleanly: material for damaging.
void WriteManyKeys(const std::string& path, int count) {
    auto store = OpenAt(path).store;
    for (int i = 0; i < count; ++i) store->WriteInt("key" + std::to_string(i), i);
    store->Flush();
}

}  // namespace

// [SECTION] Keys, types and the fallback --------------------------------------------------------

TEST(ProgressStore, TellsKeysApartByEveryByte) {
    auto store = ProgressStore::OpenInMemory();
    store->WriteInt("videosVue3", 3);
    store->WriteInt("videosVue13", 13);
    store->WriteInt("amisInvité3", 30);
    store->WriteInt("GameLevel", 7);

    const struct {
        const char* key;
        int32_t expected;
    } cases[] = {
        {"videosVue3", 3},
        {"videosVue13", 13},
        {"videosVue1", 0},
        {"amisInvité3", 30},
        {"amisInvite3", 0},            // a plain e
        {"amisInvite\u03013", 0},      // e followed by a combining acute accent
        {"gamelevel", 0},
        {"GameLevel ", 0},
        {"GameLevel", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(store->ReadInt(c.key), c.expected) << c.key;
}

TEST(ProgressStore, ReadsTheFallbackForMissingKeysAndForTheOtherType) {
    auto store = ProgressStore::OpenInMemory();
    EXPECT_EQ(store->ReadInt("X2Count"), 0);
    EXPECT_EQ(store->ReadFloat("coinsCount"), 0.f);
    EXPECT_EQ(store->ReadInt("X2Count", -4), -4);

    store->WriteInt("gemsCount", 12);
    store->WriteFloat("coinsCount", 1500.5f);
    EXPECT_EQ(store->ReadFloat("gemsCount", 2.5f), 2.5f);
    EXPECT_EQ(store->ReadInt("coinsCount", 9), 9);
    EXPECT_EQ(store->ReadInt("gemsCount"), 12);
    EXPECT_EQ(store->ReadFloat("coinsCount"), 1500.5f);

    // A write of the other type replaces the value and its type.
    store->WriteFloat("gemsCount", 3.f);
    EXPECT_EQ(store->ReadInt("gemsCount", -1), -1);
    EXPECT_EQ(store->ReadFloat("gemsCount"), 3.f);
}

TEST(ProgressStore, EraseAllMakesEveryKeyReadZeroAtOnce) {
    auto store = ProgressStore::OpenInMemory();
    store->WriteInt("GameLevel", 12);
    store->WriteFloat("BarHealth", 150.f);
    Commit(*store);
    store->EraseAll();
    EXPECT_EQ(store->ReadInt("GameLevel"), 0);
    EXPECT_EQ(store->ReadFloat("BarHealth"), 0.f);
    EXPECT_TRUE(store->Dump().empty());
    store->WriteInt("GameLevel", 1);
    EXPECT_EQ(store->ReadInt("GameLevel"), 1);
}

TEST(ProgressStore, RefusesKeysThatAreEmptyOrHoldAControlCharacter) {
    Log log;
    auto store = ProgressStore::Open("", &log).store;   // a store that saves nothing, with a log
    log.Clear();
    const std::string refused[] = {"", "Game\nLevel", "tab\there", std::string("nul\0in", 6), "del\x7f",
                                   "next line \xC2\x85", "\x1b[31mred"};
    for (const std::string& key : refused) {
        EXPECT_FALSE(store->WriteInt(key, 1)) << ProgressStore::KeyProblem(key);
        EXPECT_FALSE(store->WriteFloat(key, 1.f));
        EXPECT_NE(ProgressStore::KeyProblem(key), "");
        EXPECT_EQ(store->ReadInt(key, -1), -1);
    }
    for (const char* key : {"amisInvité3", "GameLevel", "odd key", "\"quoted\"", "no\xC2\xA0" "break"}) {
        EXPECT_TRUE(store->WriteInt(key, 2)) << key;
        EXPECT_EQ(ProgressStore::KeyProblem(key), "") << key;
        EXPECT_EQ(store->ReadInt(key), 2) << key;
    }
    EXPECT_EQ(store->Dump().size(), 5u);
    // One warning per refused key, however often it is written, none showing a raw control byte.
    EXPECT_EQ(CountLines(log, LogLevel::Warning), std::size(refused));
    for (const Log::Line& line : log.Lines())
        for (const char c : line.text) EXPECT_FALSE((unsigned char)c < 0x20) << line.text;
}

// [SECTION] Commits ----------------------------------------------------------------------------

TEST(ProgressStore, CommitsNothingForUnchangedWrites) {
    auto store = ProgressStore::OpenInMemory();
    store->WriteInt("playCount", 4);
    store->WriteFloat("Dommage", 20.f);
    store->WriteFloat("nan", std::bit_cast<float>(0x7fc00001u));
    EXPECT_EQ(store->PendingChanges(), 3u);
    ASSERT_TRUE(Commit(*store));
    EXPECT_EQ(store->CommittedFrames(), 1u);

    // What the components do every frame: read a value and write it straight back.
    for (int frame = 0; frame < 10; ++frame) {
        store->WriteInt("playCount", store->ReadInt("playCount"));
        store->WriteFloat("Dommage", store->ReadFloat("Dommage"));
        store->WriteFloat("nan", store->ReadFloat("nan"));
        EXPECT_EQ(store->PendingChanges(), 0u);
        EXPECT_TRUE(Commit(*store));
    }
    EXPECT_EQ(store->CommittedFrames(), 1u);
}

TEST(ProgressStore, CountsEveryRealChangeAsPending) {
    auto store = ProgressStore::OpenInMemory();
    store->WriteInt("zero", 0);   // absent → 0 is a change: the key now exists
    store->WriteInt("level", 1);
    store->WriteFloat("health", 0.f);
    ASSERT_TRUE(Commit(*store));

    store->WriteFloat("level", std::bit_cast<float>(1));   // same bits, other type
    store->WriteFloat("health", -0.f);                      // same value, other bits
    store->WriteInt("zero", 1);
    store->WriteInt("zero", 2);                              // twice in a frame counts once
    EXPECT_EQ(store->PendingChanges(), 3u);
    store->EraseAll();
    EXPECT_EQ(store->PendingChanges(), 1u);
    store->WriteInt("after", 5);
    EXPECT_EQ(store->PendingChanges(), 2u);
    ASSERT_TRUE(Commit(*store));
    EXPECT_EQ(store->PendingChanges(), 0u);
    EXPECT_EQ(store->CommittedFrames(), 2u);
}

// [SECTION] Persistence across a reopen ----------------------------------------------------------

TEST(ProgressStore, KeepsValuesAcrossAReopen) {
    TempFolder folder;
    const std::string path = folder.File("nested/folders/progress.db");
    {
        Log log;
        auto opened = OpenAt(path, &log);
        EXPECT_EQ(opened.playerMessage, "");
        ProgressStore& store = *opened.store;
        store.WriteInt("GameLevel", 60);
        store.WriteInt("amisInvité3", 2);
        store.WriteInt("amisInvite3", 5);
        store.WriteInt("videosVue13", std::numeric_limits<int32_t>::min());
        store.WriteFloat("coinsCount", 3.4e38f);
        store.WriteFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.WriteFloat("minusZero", -0.f);
        EXPECT_TRUE(Commit(store));
        store.WriteInt("GameLevel", 61);   // pending until the store closes
        EXPECT_EQ(CountLines(log, LogLevel::Warning) + CountLines(log, LogLevel::Error), 0u);
    }
    auto reopened = OpenAt(path);
    EXPECT_EQ(reopened.playerMessage, "");
    ProgressStore& store = *reopened.store;
    EXPECT_EQ(store.ReadInt("GameLevel"), 61);
    EXPECT_EQ(store.ReadInt("amisInvité3"), 2);
    EXPECT_EQ(store.ReadInt("amisInvite3"), 5);
    EXPECT_EQ(store.ReadInt("videosVue13"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.ReadFloat("coinsCount"), 3.4e38f);
    EXPECT_EQ(store.ReadFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(std::bit_cast<uint32_t>(store.ReadFloat("minusZero")), 0x80000000u);
    EXPECT_EQ(store.ReadInt("coinsCount"), 0);   // the type survives too
    EXPECT_EQ(store.Dump().size(), 7u);
}

TEST(ProgressStore, FindsEveryKeyOfALargeStoreAfterAReopen) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    constexpr int kKeys = 5000;   // the table grows several times; a commit spans many statements
    {
        auto store = OpenAt(path).store;
        for (int i = 0; i < kKeys; ++i) store->WriteInt("videosVue" + std::to_string(i), i);
        for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store->ReadInt("videosVue" + std::to_string(i), -1), i);
        ASSERT_TRUE(Commit(*store));
        for (int i = 0; i < kKeys; i += 3) store->WriteInt("videosVue" + std::to_string(i), -i);
        ASSERT_TRUE(Commit(*store));
    }
    auto store = OpenAt(path).store;
    ASSERT_EQ(store->Dump().size(), size_t(kKeys));
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(store->ReadInt("videosVue" + std::to_string(i), -1), i % 3 == 0 ? -i : i) << i;
    EXPECT_EQ(store->ReadInt("videosVue" + std::to_string(kKeys), -1), -1);
}

TEST(ProgressStore, CommitsAnEraseAllWithTheWritesThatFollowIt) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    {
        auto store = OpenAt(path).store;
        store->WriteInt("GameLevel", 9);
        store->WriteFloat("coinsCount", 1e6f);
        ASSERT_TRUE(Commit(*store));
        store->EraseAll();
        store->WriteInt("GameLevel", 1);
        ASSERT_TRUE(Commit(*store));
        EXPECT_EQ(ReadFile(path).rows, Snapshot{Line("GameLevel", 0, 1)});
    }
    auto store = OpenAt(path).store;
    EXPECT_EQ(SnapshotOf(*store), Snapshot{Line("GameLevel", 0, 1)});
}

TEST(ProgressStore, DefaultPathFollowsTheDataHomeVariables) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string data = savedData != nullptr ? savedData : "";
    const std::string home = savedHome != nullptr ? savedHome : "";

    setenv("XDG_DATA_HOME", "/data/home/", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(ProgressStore::DefaultPath(), "/data/home/zorblet/progress.db");
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(ProgressStore::DefaultPath(), "/home/player/.local/share/zorblet/progress.db");
    setenv("XDG_DATA_HOME", "relative/data", 1);   // not absolute: ignored
    EXPECT_EQ(ProgressStore::DefaultPath(), "/home/player/.local/share/zorblet/progress.db");

    savedData != nullptr ? setenv("XDG_DATA_HOME", data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome != nullptr ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// [SECTION] Damaged files are moved aside; whatever else is at the path is left alone ---------------------------------------------------------

namespace {

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> apply;
};

// A store as a player's holds it, closed cleanly, then one change to the bytes of its table:
// damage of a kind the linear quick check passes, found by flipping bits in real stores.
void WriteThenPatch(const std::string& path, const std::string& key, const std::function<void(std::string&, size_t)>& patch) {
    {
        auto store = OpenAt(path).store;
        for (const char* name : {"BarHealth", "GameLevel", "Tuto", "VB", "VG", "amisInvité12", "coinsCount"})
            store->WriteInt(name, 7);
        store->Flush();
    }
    std::string bytes = ReadBytes(path);
    const size_t at = bytes.find(key, 4096);   // in the table's page, past the schema
    ASSERT_NE(at, std::string::npos) << key;
    patch(bytes, at);
    WriteBytes(path, bytes);
    ASSERT_FALSE(fs::exists(path + "-wal"));
}

std::vector<Damage> Damages() {
    return {
        // A letter changed: the key sorts out of its place and would load as a key no one reads,
        // "GameLevel" itself reading 0.
        {"a key's letter changed out of its order",
         [](const std::string& path) { WriteThenPatch(path, "GameLevel", [](std::string& b, size_t at) { b[at] = 'Z'; }); }},
        // The key becomes its neighbour's: two rows for "VG", one of them silently dropped.
        {"a key changed into its neighbour",
         [](const std::string& path) { WriteThenPatch(path, "VB", [](std::string& b, size_t at) { b[at + 1] = 'G'; }); }},
        // One bit of the record header: the key's text becomes a blob of the same bytes.
        {"a key's text turned into a blob",
         [](const std::string& path) {
             WriteThenPatch(path, "amisInvité12", [](std::string& b, size_t at) {
                 // Header: its size, then the key's serial type 13 + 2 × length, the type's, the value's.
                 ASSERT_EQ(static_cast<unsigned char>(b[at - 3]), 13 + 2 * std::string("amisInvité12").size());
                 b[at - 3] = char(b[at - 3] ^ 1);
             });
         }},
        {"garbage", [](const std::string& path) { WriteBytes(path, std::string(5000, 'z') + "not a database"); }},
        {"truncated database",
         [](const std::string& path) {
             WriteManyKeys(path, 2000);
             fs::resize_file(path, fs::file_size(path) / 2);
         }},
        {"corrupted page",
         [](const std::string& path) {
             WriteManyKeys(path, 2000);
             std::string bytes = ReadBytes(path);
             for (size_t i = 4096 * 3 + 100; i < 4096 * 3 + 600; ++i) bytes[i] = char(i * 37);
             WriteBytes(path, bytes);
         }},
        {"foreign table",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"kv table of another shape",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"emptied file beside its WAL",
         [](const std::string& path) {
             WriteBytes(path, "");
             WriteBytes(path + "-wal", "frames of the emptied file");
         }},
    };
}

}  // namespace

TEST(ProgressStore, MovesADamagedFileAsideAndStartsAFreshStore) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        damage.apply(path);
        const bool wasFile = fs::is_regular_file(path);
        const std::string damagedBytes = wasFile ? ReadBytes(path) : "";
        const bool hadWal = fs::exists(path + "-wal");
        const std::string walBytes = hadWal ? ReadBytes(path + "-wal") : "";

        Log log;
        auto opened = OpenAt(path, &log);
        const std::string aside = path + ".corrupt-";
        EXPECT_NE(opened.playerMessage.find("damaged"), std::string::npos) << opened.playerMessage;
        EXPECT_NE(opened.playerMessage.find(aside), std::string::npos) << opened.playerMessage;
        EXPECT_EQ(CountLines(log, LogLevel::Error), 1u);

        std::vector<fs::path> moved;   // the main file; its companions went along with it
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().string();
            if (name.starts_with(aside) && !name.ends_with("-wal") && !name.ends_with("-shm"))
                moved.push_back(entry.path());
        }
        ASSERT_EQ(moved.size(), 1u);
        if (wasFile) {
            EXPECT_EQ(ReadBytes(moved[0]), damagedBytes);
        }
        if (hadWal) {
            EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), walBytes);
        }
        EXPECT_NE(opened.playerMessage.find(moved[0].string()), std::string::npos);

        ProgressStore& store = *opened.store;
        EXPECT_TRUE(store.Dump().empty());
        store.WriteInt("GameLevel", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(ReadFile(path).rows, Snapshot{Line("GameLevel", 0, 1)});
    }
}

TEST(ProgressStore, MovesTheCompanionFilesAlongUnderAFreeName) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    const auto fixedTime = std::chrono::system_clock::from_time_t(1'700'000'000);   // 2023-11-14 22:13:20 UTC
    ProgressStore::OpenOptions options;
    options.clock = [&] { return fixedTime; };

    for (int round = 0; round < 2; ++round) {
        WriteBytes(path, "garbage");
        WriteBytes(path + "-wal", "wal of round " + std::to_string(round));
        WriteBytes(path + "-shm", "shm");
        auto opened = ProgressStore::Open(path, nullptr, options);
        ASSERT_NE(opened.playerMessage, "");
        opened.store.reset();
        fs::remove(path);
    }
    const std::string first = path + ".corrupt-20231114-221320";
    const std::string second = first + "-1";
    EXPECT_EQ(ReadBytes(first), "garbage");
    EXPECT_EQ(ReadBytes(first + "-wal"), "wal of round 0");
    EXPECT_EQ(ReadBytes(first + "-shm"), "shm");
    EXPECT_EQ(ReadBytes(second), "garbage");
    EXPECT_EQ(ReadBytes(second + "-wal"), "wal of round 1");
    EXPECT_EQ(ReadBytes(second + "-shm"), "shm");
}

TEST(ProgressStore, PlaysOnFromMemoryWhenADamagedFileCannotBeMovedAside) {
    // The Nth rename fails: the main file, its WAL or its index stays where it was.
    for (int failingRename = 1; failingRename <= 3; ++failingRename) {
        SCOPED_TRACE("failing rename " + std::to_string(failingRename));
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        WriteBytes(path, "garbage");
        WriteBytes(path + "-wal", "wal");
        WriteBytes(path + "-shm", "shm");

        int renames = 0;
        ProgressStore::OpenOptions options;
        options.moveFile = [&](const std::string& from, const std::string& to) {
            if (++renames == failingRename) return EACCES;
            return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
        };
        Log log;
        {
            auto opened = ProgressStore::Open(path, &log, options);
            EXPECT_NE(opened.playerMessage.find("could not be"), std::string::npos) << opened.playerMessage;
            ProgressStore& store = *opened.store;
            store.WriteInt("GameLevel", 3);
            EXPECT_EQ(store.ReadInt("GameLevel"), 3);
            EXPECT_FALSE(Commit(store));
            EXPECT_FALSE(Commit(store));
            EXPECT_EQ(store.PendingChanges(), 1u);
        }
        // Nothing was deleted or written over, wherever it now is.
        if (failingRename == 1) {
            EXPECT_EQ(ReadBytes(path), "garbage");
        }
        if (failingRename <= 2) {
            EXPECT_EQ(ReadBytes(path + "-wal"), "wal");
        }
        EXPECT_EQ(ReadBytes(path + "-shm"), "shm");

        // The next launch, with renames working, gets a clean store.
        Log nextLog;
        auto next = OpenAt(path, &nextLog);
        next.store->WriteInt("GameLevel", 1);
        EXPECT_TRUE(next.store->Flush());
        EXPECT_EQ(ReadFile(path).integrity, "ok");
        size_t wals = 0;
        for (const auto& entry : fs::directory_iterator(folder.Path()))
            if (entry.path().string().ends_with("-wal") && ReadBytes(entry.path()) == "wal") ++wals;
        EXPECT_EQ(wals, 1u);
    }
}

TEST(ProgressStore, SkipsRowsThatHoldNoValueAndReportsEachOnce) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    {
        auto store = OpenAt(path).store;
        store->WriteInt("GameLevel", 4);
        // Kept for this launch (a check of the game may look at it), gone after a reopen.
        store->WriteFloat("coinsCount", std::numeric_limits<float>::quiet_NaN());
        store->WriteFloat("BarHealth", std::numeric_limits<float>::infinity());
        store->WriteFloat("nanWithPayload", std::bit_cast<float>(0x7fc0beefu));
        EXPECT_TRUE(std::isnan(store->ReadFloat("coinsCount")));
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "INSERT INTO kv VALUES('badType', 7, 1);"
                 "INSERT INTO kv VALUES('tooBig', 0, 4294967296);"
                 "INSERT INTO kv VALUES('text', 0, 'seven');"
                 "INSERT INTO kv VALUES('minusInf', 1, -8388608);"          // 0xff800000
                 "INSERT INTO kv VALUES('', 0, 3);"
                 "INSERT INTO kv VALUES('fake' || char(10) || 'GameLevel int 60', 0, 5);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);

    Log log;
    auto opened = OpenAt(path, &log);
    EXPECT_EQ(opened.playerMessage, "");
    ProgressStore& store = *opened.store;
    EXPECT_EQ(SnapshotOf(store), Snapshot{Line("GameLevel", 0, 4)});
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store.ReadFloat("coinsCount", -1.f), -1.f);
        EXPECT_EQ(store.ReadFloat("minusInf", -1.f), -1.f);
        EXPECT_EQ(store.ReadInt("", -1), -1);
        Commit(store);
    }
    EXPECT_EQ(CountLines(log, LogLevel::Warning), 9u);
    EXPECT_TRUE(HasLine(log, "key \"coinsCount\" in " + path + ": a float that is not finite"));
    EXPECT_TRUE(HasLine(log, "key \"fake\\x0aGameLevel int 60\""));
    // A skipped row is never written over unasked: the file keeps it for a closer look.
    EXPECT_EQ(ReadFile(path).rows.size(), 10u);
}

TEST(ProgressStore, LeavesWhatIsNotAFileWhereItIsAndSavesNothing) {
    for (const NotAFile& thing : ThingsThatAreNotFiles()) {
        SCOPED_TRACE(thing.kind);
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        if (!thing.make(path)) {
            std::printf("cannot make %s here; case skipped\n", thing.kind);
            continue;
        }
        const std::vector<std::string> before = Listing(folder.Path());
        Log log;
        {
            auto opened = OpenAt(path, &log);
            EXPECT_NE(opened.playerMessage.find(path + " is " + thing.kind), std::string::npos) << opened.playerMessage;
            EXPECT_FALSE(opened.inUse);
            ProgressStore& store = *opened.store;
            EXPECT_TRUE(store.SavesNothing());
            store.WriteInt("GameLevel", 3);
            EXPECT_EQ(store.ReadInt("GameLevel"), 3);
            EXPECT_FALSE(Commit(store));
            EXPECT_FALSE(store.Flush());
            EXPECT_NE(store.SaveProblem().find(thing.kind), std::string::npos) << store.SaveProblem();
        }
        EXPECT_EQ(CountLines(log, LogLevel::Error), 1u);
        EXPECT_EQ(Listing(folder.Path()), before) << "something was moved, made or written";
    }
}

// [SECTION] One process at a time: the lock ----------------------------------------------------

TEST(ProgressStore, KeepsASecondStoreOnTheSameFileFromWritingIt) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    auto first = OpenAt(path);
    first.store->WriteInt("GameLevel", 5);
    ASSERT_TRUE(Commit(*first.store));
    {
        Log log;
        auto second = OpenAt(path, &log);
        EXPECT_TRUE(second.inUse);
        EXPECT_NE(second.playerMessage.find("in use by another Zorblet (process " + std::to_string(getpid()) + ")"),
                  std::string::npos)
            << second.playerMessage;
        EXPECT_TRUE(second.store->SavesNothing());
        second.store->WriteInt("GameLevel", 99);
        EXPECT_FALSE(Commit(*second.store));
        second.store->EraseAll();
        EXPECT_FALSE(second.store->Flush());
    }
    first.store->WriteInt("playCount", 1);
    ASSERT_TRUE(first.store->Flush());
    EXPECT_EQ(ReadFile(path).rows, (Snapshot{Line("GameLevel", 0, 5), Line("playCount", 0, 1)}));
    first.store.reset();
    EXPECT_FALSE(OpenAt(path).inUse) << "the lock outlived its store";
}

TEST(ProgressStore, IsFreeAgainOnceTheProcessHoldingItIsKilled) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        auto store = OpenAt(path).store;
        store->WriteInt("GameLevel", 8);
        const char ready = Commit(*store) ? 'y' : 'n';
        if (write(pipeFds[1], &ready, 1) != 1) _exit(2);
        for (;;) pause();
    }
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    close(pipeFds[0]);
    EXPECT_EQ(ready, 'y');

    auto whileHeld = OpenAt(path);
    EXPECT_TRUE(whileHeld.inUse);
    EXPECT_NE(whileHeld.playerMessage.find("(process " + std::to_string(child) + ")"), std::string::npos)
        << whileHeld.playerMessage;
    whileHeld.store.reset();

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    auto after = OpenAt(path);
    EXPECT_FALSE(after.inUse);
    EXPECT_EQ(after.playerMessage, "");
    EXPECT_EQ(after.store->ReadInt("GameLevel"), 8);
    after.store->WriteInt("GameLevel", 9);
    EXPECT_TRUE(Commit(*after.store));
}

// [SECTION] A look from outside ----------------------------------------------------------------

TEST(ProgressStore, LooksAtAStoreWithoutMakingAnythingBesideIt) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    using Status = ProgressStore::LookResult::Status;
    EXPECT_EQ(ProgressStore::Look(path).status, Status::Missing);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
    {
        auto store = OpenAt(path).store;
        store->WriteInt("GameLevel", 3);
        store->WriteFloat("coinsCount", 12.5f);
    }
    const std::vector<std::string> closed = Listing(folder.Path());
    const ProgressStore::LookResult look = ProgressStore::Look(path);
    EXPECT_EQ(look.status, Status::Read) << look.problem;
    ASSERT_EQ(look.entries.size(), 2u);
    EXPECT_EQ(look.entries[0].key, "GameLevel");
    EXPECT_EQ(look.entries[0].intValue, 3);
    EXPECT_EQ(look.entries[1].floatValue, 12.5f);
    EXPECT_EQ(Listing(folder.Path()), closed);
}

TEST(ProgressStore, LooksAtTheLatestFrameOfAStoreInUse) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    ProgressStore::OpenOptions options;
    options.syncInterval = std::chrono::hours(1);   // the frames stay in the WAL
    auto store = ProgressStore::Open(path, nullptr, options).store;
    for (int frame = 1; frame <= 50; ++frame) {
        store->WriteInt("GameLevel", frame);
        store->WriteFloat("half", float(frame) / 2);
        ASSERT_TRUE(Commit(*store));
        const ProgressStore::LookResult look = ProgressStore::Look(path);
        ASSERT_EQ(look.status, ProgressStore::LookResult::Status::Read) << look.problem;
        ASSERT_EQ(look.entries.size(), 2u);
        EXPECT_EQ(look.entries[0].intValue, frame);
        EXPECT_EQ(look.entries[1].floatValue, float(frame) / 2);
    }
    EXPECT_EQ(ReadFile(path).integrity, "ok");
}

TEST(ProgressStore, LookNamesWhatIsWrongAndTouchesNothing) {
    using Status = ProgressStore::LookResult::Status;
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* below;   ///< the path looked at, under the one made; "" for that one
        Status status;
        const char* problem;
    };
    const Case cases[] = {
        {"text file", [](const std::string& p) { WriteBytes(p, "my notes\n"); }, "", Status::NotAStore,
         "not a progress file"},
        {"foreign database",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE scores(name TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "", Status::NotAStore, "other tables"},
        {"truncated store",
         [](const std::string& p) {
             WriteManyKeys(p, 2000);
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         "", Status::Damaged, "is damaged"},
        {"store with a WAL but no index",
         [](const std::string& p) {
             WriteManyKeys(p, 10);
             WriteBytes(p + "-wal", "");
         },
         "", Status::Unreadable, "cannot be read"},
        {"path below a file", [](const std::string& p) { WriteBytes(p, "a file"); }, "/deeper/progress.db",
         Status::NotAStore, "which is not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string file = folder.File("progress.db");
        c.make(file);
        const std::string path = file + c.below;
        const std::vector<std::string> before = Listing(folder.Path());
        const ProgressStore::LookResult look = ProgressStore::Look(path);
        EXPECT_EQ(look.status, c.status);
        EXPECT_NE(look.problem.find(path), std::string::npos) << look.problem;
        EXPECT_NE(look.problem.find(c.problem), std::string::npos) << look.problem;
        EXPECT_TRUE(look.entries.empty());
        EXPECT_EQ(Listing(folder.Path()), before);
    }
    for (const NotAFile& thing : ThingsThatAreNotFiles()) {
        SCOPED_TRACE(thing.kind);
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        if (!thing.make(path)) continue;
        const std::vector<std::string> before = Listing(folder.Path());
        const ProgressStore::LookResult look = ProgressStore::Look(path);
        EXPECT_EQ(look.status, Status::NotAStore);
        EXPECT_EQ(look.problem, path + " is " + thing.kind + ", not a progress file");
        EXPECT_EQ(Listing(folder.Path()), before);
    }
}

// [SECTION] Stores that cannot be written ------------------------------------------------------

namespace {

// A store saved once, then made unwritable by `lock`, played on, and made writable by `unlock`.
std::string PlayOnWhileUnwritable(const std::string& path, const std::function<void()>& lock,
                                  const std::function<void()>& unlock) {
    Checks check;
    {
        auto store = OpenAt(path).store;
        store->WriteInt("GameLevel", 7);
        check.Expect(store->Flush(), "the first save failed");
    }
    lock();
    {
        Log log;
        auto opened = OpenAt(path, &log);
        check.Expect(opened.playerMessage.empty(), "message on opening: " + opened.playerMessage);
        ProgressStore& store = *opened.store;
        check.Expect(store.ReadInt("GameLevel") == 7, "the saved level did not load");
        for (int frame = 8; frame < 20; ++frame) {
            store.WriteInt("GameLevel", frame);
            check.Expect(!Commit(store), "a commit claimed success on frame " + std::to_string(frame));
            check.Expect(store.ReadInt("GameLevel") == frame, "play did not go on from memory");
        }
        check.Expect(store.PendingChanges() == 1, "the change is not pending");
        check.Expect(CountLines(log, LogLevel::Warning) == 1,
                     "warnings: " + std::to_string(CountLines(log, LogLevel::Warning)));

        unlock();
        check.Expect(ReadFile(path).rows == Snapshot{Line("GameLevel", 0, 7)}, "the saved state changed");
        check.Expect(Commit(store), "the commit failed once writable again");
        check.Expect(store.PendingChanges() == 0, "changes still pending");
        check.Expect(CountLines(log, LogLevel::Info) == 1, "no line said saving works again");
        check.Expect(CountLines(log, LogLevel::Warning) == 1, "more warnings after recovering");
    }
    auto reopened = OpenAt(path);
    check.Expect(reopened.store->ReadInt("GameLevel") == 19, "the retried change was lost");
    check.Expect(ReadFile(path).integrity == "ok", "integrity: " + ReadFile(path).integrity);
    return check.Failures();
}

}  // namespace

TEST(ProgressStore, RetriesEveryFrameWhileItsFolderIsReadOnly) {
    TempFolder folder;
    const std::string store = folder.File("store");
    const std::string path = store + "/progress.db";
    EXPECT_EQ(RunUnprivileged(folder.Path(), [&] {
                  return PlayOnWhileUnwritable(
                      path, [&] { chmod(store.c_str(), 0555); }, [&] { chmod(store.c_str(), 0755); });
              }),
              "");
}

TEST(ProgressStore, RetriesEveryFrameWhileItsFileIsReadOnly) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    auto setMode = [&](mode_t mode) {
        for (const char* suffix : {"", "-wal", "-shm"}) chmod((path + suffix).c_str(), mode);
    };
    EXPECT_EQ(RunUnprivileged(folder.Path(),
                              [&] { return PlayOnWhileUnwritable(path, [&] { setMode(0444); }, [&] { setMode(0644); }); }),
              "");
}

TEST(ProgressStore, StartsEmptyAndRetriesWhenItsFileCannotBeCreated) {
    TempFolder folder;
    const std::string store = folder.File("store");
    const std::string path = store + "/progress.db";
    EXPECT_EQ(RunUnprivileged(folder.Path(),
                              [&] {
                                  Checks check;
                                  fs::create_directories(store);
                                  chmod(store.c_str(), 0555);
                                  auto opened = OpenAt(path);
                                  opened.store->WriteInt("Tuto", 1);
                                  check.Expect(!Commit(*opened.store), "saved into a read-only folder");
                                  chmod(store.c_str(), 0755);
                                  check.Expect(Commit(*opened.store), "not saved once writable");
                                  check.Expect(ReadFile(path).rows == Snapshot{Line("Tuto", 0, 1)}, "not in the file");
                                  return check.Failures();
                              }),
              "");
}

TEST(ProgressStore, KeepsChangesPendingWhileTheDiskIsFull) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    FaultInjectingVfs& faults = FaultInjectingVfs::Get();
    ProgressStore::OpenOptions options;
    options.vfsName = FaultInjectingVfs::kName;
    Log log;
    {
        auto store = ProgressStore::Open(path, &log, options).store;
        store->WriteFloat("coinsCount", 10.f);
        ASSERT_TRUE(Commit(*store));

        faults.FailCalls(FaultInjectingVfs::Call::Write, 1, 1'000'000, SQLITE_FULL);
        for (int frame = 1; frame <= 30; ++frame) {
            store->WriteFloat("coinsCount", 10.f + float(frame));
            store->WriteInt("playCount", frame);
            EXPECT_FALSE(Commit(*store));
        }
        EXPECT_EQ(store->PendingChanges(), 2u);
        EXPECT_EQ(store->ReadFloat("coinsCount"), 40.f);
        EXPECT_EQ(CountLines(log, LogLevel::Warning), 1u);
        EXPECT_EQ(ReadFile(path).rows, Snapshot{Line("coinsCount", 1, std::bit_cast<int32_t>(10.f))});

        faults.Disarm();
        EXPECT_TRUE(Commit(*store));
        EXPECT_EQ(CountLines(log, LogLevel::Info), 1u);
        EXPECT_EQ(store->PendingChanges(), 0u);
    }
    auto reopened = OpenAt(path);
    EXPECT_EQ(reopened.store->ReadFloat("coinsCount"), 40.f);
    EXPECT_EQ(reopened.store->ReadInt("playCount"), 30);
}

namespace {

// A small file system of its own (root only), so that a full disk is a real one.
class SmallDisk {
public:
    SmallDisk(const std::string& at, size_t bytes) : m_at(at) {
        fs::create_directories(at);
        const std::string size = "size=" + std::to_string(bytes);
        m_mounted = mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
        if (!m_mounted) m_why = std::strerror(errno);
    }
    ~SmallDisk() {
        if (m_mounted) umount2(m_at.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }
    const std::string& Why() const { return m_why; }
    /// Writes `name` until the disk is full.
    void Fill(const std::string& name) const {
        const int fd = open((m_at + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
    }

private:
    std::string m_at;
    bool m_mounted = false;
    std::string m_why;
};

}  // namespace

TEST(ProgressStore, KeepsChangesPendingOnARealFullDiskAndSavesOnceThereIsRoom) {
    TempFolder folder;
    SmallDisk disk(folder.File("disk"), 512 * 1024);
    if (!disk.Mounted()) GTEST_SKIP() << "no file system of its own can be mounted here: " << disk.Why();
    const std::string path = folder.File("disk/progress.db");
    ProgressStore::OpenOptions options;
    options.syncInterval = std::chrono::hours(1);   // the WAL only grows
    Log log;
    Snapshot expected;
    {
        auto store = ProgressStore::Open(path, &log, options).store;
        store->WriteInt("GameLevel", 1);
        ASSERT_TRUE(store->Flush());
        disk.Fill("filler");

        Snapshot committed = SnapshotOf(*store);
        int failed = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            for (int i = 0; i < 20; ++i) store->WriteInt("videosVue" + std::to_string(frame * 100 + i), frame);
            if (Commit(*store)) {
                committed = SnapshotOf(*store);
            } else {
                ++failed;
                EXPECT_EQ(store->SaveProblem(), "the disk is full");
            }
        }
        ASSERT_GT(failed, 0) << "the disk never filled";
        const FileState file = ReadFile(path);
        EXPECT_EQ(file.integrity, "ok");
        EXPECT_EQ(file.rows, committed);
        EXPECT_EQ(CountLines(log, LogLevel::Warning), 1u);

        fs::remove(folder.File("disk/filler"));
        EXPECT_TRUE(Commit(*store));
        EXPECT_EQ(store->SaveProblem(), "");
        EXPECT_TRUE(store->Flush());
        expected = SnapshotOf(*store);
    }
    auto reopened = OpenAt(path);
    EXPECT_EQ(SnapshotOf(*reopened.store), expected);
    EXPECT_EQ(expected.size(), 1u + 60 * 20);
}

TEST(ProgressStore, WaitsOutABriefLockAndRetriesALongOne) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    Log log;
    auto store = OpenAt(path, &log).store;
    store->WriteInt("GameLevel", 1);
    ASSERT_TRUE(store->Flush());   // a checkpoint on the frame connection must keep it waiting

    {
        OtherWriter writer(path, std::chrono::milliseconds(5));
        store->WriteInt("GameLevel", 2);
        EXPECT_TRUE(Commit(*store));
    }
    {
        OtherWriter writer(path, std::chrono::milliseconds(400));
        store->WriteInt("GameLevel", 3);
        EXPECT_FALSE(Commit(*store));
        EXPECT_EQ(store->PendingChanges(), 1u);
    }
    EXPECT_TRUE(Commit(*store));
    EXPECT_EQ(ReadFile(path).rows, Snapshot{Line("GameLevel", 0, 3)});
    EXPECT_EQ(CountLines(log, LogLevel::Warning), 1u);
}

TEST(ProgressStore, NeverSyncsTheDiskInAFramesCommit) {
    // Syncing belongs to the flusher and to Flush(); a commit only writes into the WAL, even the
    // first commit after a checkpoint, when the WAL starts over with a header that must be synced.
    TempFolder folder;
    FaultInjectingVfs& vfs = FaultInjectingVfs::Get();
    ProgressStore::OpenOptions options;
    options.vfsName = FaultInjectingVfs::kName;
    options.syncInterval = std::chrono::hours(1);
    auto store = ProgressStore::Open(folder.File("progress.db"), nullptr, options).store;
    int syncsInCommits = 0;
    int syncsInFlushes = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        store->WriteInt("GameLevel", frame);
        vfs.Disarm();
        ASSERT_TRUE(Commit(*store));
        syncsInCommits += vfs.Calls(FaultInjectingVfs::Call::Sync);
        if (frame % 10 == 0) {
            vfs.Disarm();
            ASSERT_TRUE(store->Flush());
            syncsInFlushes += vfs.Calls(FaultInjectingVfs::Call::Sync);
        }
    }
    EXPECT_EQ(syncsInCommits, 0);
    EXPECT_GT(syncsInFlushes, 0);
}

// [SECTION] The writer: frames in order and whole, frames that wait together, its news, closing

namespace {

// The frame-numbered keys of one frame: what a whole frame looks like in a file.
bool IsWholeFrame(const Snapshot& rows, int32_t& frame) {
    if (rows.size() != 5) return false;
    for (int i = 0; i < 5; ++i) {
        const std::string prefix = "k" + std::to_string(i) + " 0 ";
        if (!rows[size_t(i)].starts_with(prefix)) return false;
        const int32_t value = std::stoi(rows[size_t(i)].substr(prefix.size()));
        if (i > 0 && value != frame) return false;
        frame = value;
    }
    return true;
}

void WriteFrame(ProgressStore& store, int32_t frame) {
    for (int i = 0; i < 5; ++i) store.WriteInt("k" + std::to_string(i), frame);
}

}  // namespace

TEST(ProgressStore, CommitsFramesInOrderAndWholeWhileTheFrameThreadRunsAhead) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    ProgressStore::OpenOptions options;
    options.syncInterval = std::chrono::milliseconds(2);   // checkpoints among the commits
    auto store = ProgressStore::Open(path, nullptr, options).store;
    WriteFrame(*store, 0);
    ASSERT_TRUE(store->Flush());

    // Another process's view, as often as it can look, while frames come back to back: far
    // faster than the writer commits them, so most of them wait together.
    std::atomic<bool> running{true};
    std::string problem;   // the watcher's, read once it has stopped
    std::atomic<int> looks{0};
    std::thread watcher([&] {
        int32_t latest = 0;
        while (running.load() && problem.empty()) {
            const FileState file = ReadFile(path);
            int32_t frame = -1;
            if (file.integrity != "ok") problem = "integrity: " + file.integrity;
            else if (!IsWholeFrame(file.rows, frame)) problem = "not one whole frame: " + ::testing::PrintToString(file.rows);
            else if (frame < latest) problem = "frame " + std::to_string(frame) + " after frame " + std::to_string(latest);
            latest = std::max(latest, frame);
            ++looks;
        }
    });
    constexpr int32_t kFrames = 20'000;
    for (int32_t frame = 1; frame <= kFrames; ++frame) {
        WriteFrame(*store, frame);
        store->CommitFrame();
        // Now and then the frames wait for one more look, so that looks fall among the commits
        // however the threads are scheduled.
        if (frame % 2000 == 0) {
            const int seen = looks.load();
            for (int waited = 0; looks.load() == seen && waited < 1000; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(store->Flush());
    running.store(false);
    watcher.join();
    EXPECT_EQ(problem, "");
    EXPECT_GE(looks.load(), 10);
    EXPECT_EQ(store->CommittedFrames(), uint64_t(kFrames) + 1);
    int32_t frame = -1;
    EXPECT_TRUE(IsWholeFrame(ReadFile(path).rows, frame));
    EXPECT_EQ(frame, kFrames);
}

TEST(ProgressStore, CommitsFramesThatWaitedTogetherInOneTransactionWithBoundedMemory) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    FaultInjectingVfs& faults = FaultInjectingVfs::Get();
    ProgressStore::OpenOptions options;
    options.vfsName = FaultInjectingVfs::kName;
    options.syncInterval = std::chrono::hours(1);   // no checkpoint: the WAL counts the transactions
    Log log;
    auto store = ProgressStore::Open(path, &log, options).store;
    WriteFrame(*store, 0);
    store->WriteInt("untilErased", 1);
    ASSERT_TRUE(Commit(*store));
    const auto walBefore = fs::file_size(path + "-wal");

    // The disk refuses every write: frames pile up, as behind a disk that has stalled.
    faults.FailCalls(FaultInjectingVfs::Call::Write, 1, 1'000'000, SQLITE_FULL);
    WriteFrame(*store, 1);
    ASSERT_FALSE(Commit(*store));
    constexpr int32_t kFrames = 2000;
    size_t mostPending = 0;
    for (int32_t frame = 2; frame <= kFrames; ++frame) {
        if (frame == kFrames / 2) store->EraseAll();
        WriteFrame(*store, frame);
        store->CommitFrame();
        mostPending = std::max(mostPending, store->PendingChanges());
    }
    // A frame's worth per buffer the writer may hold, however many frames wait: the queue is
    // bounded, what failed is merged by key, and the frame thread keeps what finds no room.
    EXPECT_LE(mostPending, (2 * ProgressStoreWriter::kMostFramesWaiting + 2) * 6);
    EXPECT_FALSE(store->WaitForWriter());
    EXPECT_EQ(ReadFile(path).rows.size(), 6u) << "a frame reached the file through a failing disk";

    faults.Disarm();
    ASSERT_TRUE(Commit(*store));
    EXPECT_EQ(store->CommittedFrames(), uint64_t(kFrames) + 1);
    EXPECT_EQ(ReadFile(path).rows, SnapshotOf(*store));
    EXPECT_EQ(store->ReadInt("untilErased"), 0);
    // One WAL frame per transaction (the table fits in one page): a handful, not 2000.
    const auto walFrames = (fs::file_size(path + "-wal") - walBefore) / (4096 + 24);
    EXPECT_GE(walFrames, 1u);
    EXPECT_LE(walFrames, 3u);
    EXPECT_EQ(CountLines(log, LogLevel::Warning), 1u);
    EXPECT_EQ(CountLines(log, LogLevel::Info), 1u);
}

TEST(ProgressStore, TellsItsLogOnTheMainThreadWhatTheWriterMet) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    FaultInjectingVfs& faults = FaultInjectingVfs::Get();
    ProgressStore::OpenOptions options;
    options.vfsName = FaultInjectingVfs::kName;
    Log log;
    std::vector<std::thread::id> loggedFrom;
    log.onLine = [&](const Log::Line&) { loggedFrom.push_back(std::this_thread::get_id()); };
    auto store = ProgressStore::Open(path, &log, options).store;
    store->WriteFloat("coinsCount", 1.f);
    ASSERT_TRUE(Commit(*store));

    faults.FailCalls(FaultInjectingVfs::Call::Write, 1, 1'000'000, SQLITE_FULL);
    store->WriteFloat("coinsCount", 2.f);
    EXPECT_FALSE(Commit(*store));
    EXPECT_FALSE(store->CommitFrame()) << "the frame thread does not know saving fails";
    EXPECT_EQ(store->SaveProblem(), "the disk is full");
    ASSERT_EQ(CountLines(log, LogLevel::Warning), 1u);
    EXPECT_TRUE(HasLine(log, "cannot save progress to " + path + " (database or disk is full"));

    // Nothing new to save: the writer tries again by itself, and the next end of frame hears of it.
    faults.Disarm();
    for (int waited = 0; store->PendingChanges() > 0 && waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(store->PendingChanges(), 0u);
    EXPECT_EQ(CountLines(log, LogLevel::Info), 0u) << "the writer wrote to the log itself";
    EXPECT_TRUE(store->CommitFrame());
    EXPECT_EQ(store->SaveProblem(), "");
    EXPECT_TRUE(HasLine(log, "saving to " + path + " works again (1 changes saved)"));
    EXPECT_EQ(ReadFile(path).rows, Snapshot{Line("coinsCount", 1, std::bit_cast<int32_t>(2.f))});

    ASSERT_EQ(loggedFrom.size(), 2u);
    for (const std::thread::id id : loggedFrom) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ProgressStore, SavesEveryFrameHandedOverWhenItClosesBehindItsWriter) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    constexpr int32_t kFrames = 5000;
    {
        auto store = OpenAt(path).store;
        for (int32_t frame = 1; frame <= kFrames; ++frame) {
            if (frame == kFrames - 1) store->EraseAll();
            WriteFrame(*store, frame);
            store->CommitFrame();
        }
        // The last frame ended, not handed over while the queue was full, and closing comes now.
        store->WriteInt("k0", kFrames + 1);
    }
    const Snapshot expected = {Line("k0", 0, kFrames + 1), Line("k1", 0, kFrames), Line("k2", 0, kFrames),
                               Line("k3", 0, kFrames), Line("k4", 0, kFrames)};
    EXPECT_EQ(ReadFile(path).rows, expected);
    EXPECT_EQ(SnapshotOf(*OpenAt(path).store), expected);
}

// [SECTION] The file pulled away under a running game ------------------------------------------

namespace {

// Polls until `done` holds (false after `limit`).
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

int32_t StoredInt(const std::string& path, const std::string& key) {
    for (const ProgressStore::Entry& e : ProgressStore::Look(path).entries)
        if (e.key == key && e.type == ProgressStore::Type::Int) return e.intValue;
    return 0;
}

}  // namespace

// The game itself (a script on a pipe it keeps reading) has saved a level when its file is
// deleted, its folder is deleted, a folder or another file takes its place, or no folder can be
// made there any more. Before, each lost the launch's progress without a word and the run ended
// with 0. Now the game notices by itself, between frames, and writes everything to a new file
// there, a file put in its place moved aside first; where no file can be, the player is told
// and the run ends with 1.
TEST(ProgressStore, WritesEverythingToANewFileWhenItsFileIsPulledAwayUnderARunningGame) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder, const std::string& path)> pullAway;
        const char* said;    ///< what the game's warning says of the file
        bool saved;          ///< a new file holds everything at the end
    };
    const Case cases[] = {
        {"the file and its WAL deleted",
         [](const std::string&, const std::string& path) { fs::remove(path), fs::remove(path + "-wal"); }, "was deleted", true},
        {"its folder deleted", [](const std::string& folder, const std::string&) { fs::remove_all(folder + "/s"); },
         "was deleted with its folder", true},
        {"another file moved over it",
         [](const std::string& folder, const std::string& path) {
             WriteBytes(folder + "/other", "someone else's file");
             fs::rename(folder + "/other", path);
         },
         "was replaced by another file", true},
        {"a folder put in its place",
         [](const std::string&, const std::string& path) { fs::remove(path), fs::create_directory(path); },
         "was replaced by a directory", false},
        {"a file put in place of its folder",
         [](const std::string& folder, const std::string&) { fs::remove_all(folder + "/s"), WriteBytes(folder + "/s", "x"); },
         "was deleted with its folder", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string path = folder.File("s/progress.db");
        Program game({"--headless", "--script", "-", "--store", path}, folder.Path(),
                     "store set popup int 1\nstore set GameLevel int 12\nframes 30\n", true);
        ASSERT_TRUE(WaitFor([&] { return StoredInt(path, "GameLevel") == 12; }));
        c.pullAway(folder.Path(), path);
        if (c.saved) {
            // Without a frame to prompt it: the game looks by itself.
            EXPECT_TRUE(WaitFor([&] { return StoredInt(path, "GameLevel") == 12; })) << game.Err();
        }
        // Where nothing can be saved the game notices as it plays, and tells the player a second later.
        ASSERT_TRUE(game.Send(std::string("store set playCount int 3\n") +
                              (c.saved ? "frames 90\nexpect no dialog \"Progress not saved\"\n"
                                       : "seconds 120 until dialog \"Progress not saved\"\n") +
                              "expect store GameLevel 12\n"));
        game.CloseInput();
        EXPECT_EQ(game.ExitCode(), c.saved ? 0 : 1) << game.Err();
        const std::string err = game.Err();
        EXPECT_EQ(err.find("stdin:"), std::string::npos) << "a check of the script failed: " << err;
        EXPECT_NE(err.find("Progress store: " + path + " " + c.said + " while the game ran; writing the whole progress to a new file there"),
                  std::string::npos) << err;
        EXPECT_NE((c.saved ? game.Out() : err).find(c.saved ? "checks passed" : "progress could not be saved"), std::string::npos)
            << game.Out() << err;
        if (!c.saved) continue;
        EXPECT_NE(err.find("wrote the whole progress"), std::string::npos) << err;
        EXPECT_EQ(StoredInt(path, "GameLevel"), 12);
        EXPECT_EQ(StoredInt(path, "playCount"), 3);
        EXPECT_EQ(StoredInt(path, "popup"), 1);
        EXPECT_EQ(ReadFile(path).integrity, "ok");
        std::vector<std::string> aside;
        for (const auto& entry : fs::directory_iterator(folder.Path() + "/s"))
            if (entry.path().string().starts_with(path + ".corrupt-")) aside.push_back(ReadBytes(entry.path()));
        EXPECT_EQ(aside, std::string(c.what) == "another file moved over it" ? std::vector<std::string>{"someone else's file"}
                                                                             : std::vector<std::string>{});
    }
}

// A second game on the store of a running one is refused even after the lock file was deleted:
// the first holds the progress file itself too. Before, the second ran and the two overwrote
// each other's progress.
TEST(ProgressStore, RefusesASecondGameAfterTheLockFileWasDeleted) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    Program first({"--headless", "--script", "-", "--store", path}, folder.Path(),
                  "store set popup int 1\nstore set GameLevel int 4\nframes 10\n", true);
    ASSERT_TRUE(WaitFor([&] { return StoredInt(path, "GameLevel") == 4; }));
    for (int round = 0; round < 2; ++round) {
        fs::remove(ProgressStoreLock::PathFor(path));
        const Ran second = RunZorblet({"--headless", "--frames", "5", "--store", path}, folder.Path());
        EXPECT_EQ(second.exit, 1) << second.err;
        EXPECT_NE(second.err.find("is in use by another Zorblet"), std::string::npos) << second.err;
        const Ran set = RunZorblet({"store", "set", "GameLevel", "int", "60", "--store", path}, folder.Path());
        EXPECT_EQ(set.exit, 1) << set.err;
    }
    ASSERT_TRUE(first.Send("store set playCount int 2\nframes 10\nexpect store GameLevel 4\n"));
    first.CloseInput();
    EXPECT_EQ(first.ExitCode(), 0) << first.Err();
    EXPECT_EQ(StoredInt(path, "GameLevel"), 4);
    EXPECT_EQ(StoredInt(path, "playCount"), 2);
}

// [SECTION] A killed game keeps one whole committed frame --------------------------------------

namespace {

constexpr int kKeysPerFrame = 5;

std::string FrameKey(int i) { return "k" + std::to_string(i); }

// What the frame loop tells the test, in memory shared with it: a pipe would fill up and stall
// a loop that runs frames back to back.
struct FrameReport {
    std::atomic<int32_t> done{0};        ///< the latest frame whose end was reached
    std::atomic<int32_t> committed{0};   ///< the latest frame the writer has committed
};

// The game's frame loop, reduced to its store: every frame sets every key to the frame number,
// ends, and reports. Frames follow each other back to back, or every sixtieth of a second as in
// play. Runs until killed.
[[noreturn]] void RunFramesUntilKilled(const std::string& path, FrameReport& report, bool paced) {
    ProgressStore::OpenOptions options;
    // Back to back, it checkpoints often, so kills land in them; paced, as often as the game.
    if (!paced) options.syncInterval = std::chrono::milliseconds(2);
    auto store = ProgressStore::Open(path, nullptr, options).store;
    const int32_t before = store->ReadInt(FrameKey(0));
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (int32_t frame = before + 1;; ++frame) {
        for (int i = 0; i < kKeysPerFrame; ++i) store->WriteInt(FrameKey(i), frame);
        store->WriteFloat("half", float(frame) * 0.5f);
        store->CommitFrame();
        report.done.store(frame, std::memory_order_release);
        // Every frame of this loop changes the store: the frames committed are the first ones.
        report.committed.store(before + int32_t(store->CommittedFrames()), std::memory_order_release);
        if (paced) {
            next.tv_nsec += 1'000'000'000 / 60;
            if (next.tv_nsec >= 1'000'000'000) {
                next.tv_nsec -= 1'000'000'000;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
    }
}

int KillRounds() {
    const char* rounds = std::getenv("ZORBLET_KILL_ROUNDS");
    return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 200;
}

}  // namespace

TEST(ProgressStore, KeepsOneWholeCommittedFrameWhenTheGameIsKilled) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> briefLifeMicroseconds(0, 15'000);
    std::uniform_int_distribution<int> pacedLifeMicroseconds(0, 100'000);
    void* shared = mmap(nullptr, sizeof(FrameReport), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    FrameReport& report = *new (shared) FrameReport;

    int32_t previousFrame = 0;
    int roundsWithFrames = 0;
    // Frames ended but not in the file when the kill came, paced like play and back to back.
    std::map<int32_t, int> lostWhenPaced;
    std::vector<int32_t> lostBackToBack;
    for (int round = 0, rounds = KillRounds(); round < rounds; ++round) {
        // Half the rounds run back to back, so that kills land in the middle of commits and
        // checkpoints and the writer falls behind; half at the pace of play, to count the frames
        // a player loses.
        const bool paced = round % 4 >= 2;
        report.done.store(0);
        report.committed.store(0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunFramesUntilKilled(path, report, paced);
        // Most rounds wait for the first frame first, so that slow start-ups (a sanitizer build)
        // still see kills land while frames are being saved.
        if (round % 4 != 0) {
            for (int waited = 0; report.done.load() == 0 && waited < 2000; ++waited) usleep(1000);
        }
        usleep(useconds_t(paced ? pacedLifeMicroseconds(random) : briefLifeMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the frame loop stopped by itself";
        const int32_t lastDone = report.done.load();
        const int32_t lastCommitted = report.committed.load();

        auto opened = OpenAt(path);
        ASSERT_EQ(opened.playerMessage, "") << "round " << round;
        const ProgressStore& store = *opened.store;
        const int32_t frame = store.ReadInt(FrameKey(0));
        for (int i = 1; i < kKeysPerFrame; ++i)
            ASSERT_EQ(store.ReadInt(FrameKey(i)), frame) << "round " << round << ": keys of two frames";
        ASSERT_EQ(store.ReadFloat("half"), float(frame) * 0.5f) << "round " << round;
        ASSERT_GE(frame, lastCommitted) << "round " << round << ": a committed frame was lost";
        ASSERT_GE(frame, previousFrame) << "round " << round << ": an older frame came back";
        ASSERT_EQ(ReadFile(path).integrity, "ok") << "round " << round;
        previousFrame = frame;
        if (lastDone > 0) {
            ++roundsWithFrames;
            const int32_t lost = std::max(0, lastDone - frame);
            if (paced) {
                ++lostWhenPaced[lost];
            } else {
                lostBackToBack.push_back(lost);
            }
        }
    }
    munmap(shared, sizeof(FrameReport));
    // The kills must have landed while frames were being saved, not only during start-up.
    EXPECT_GE(roundsWithFrames, KillRounds() / 2);
    std::printf("%d kills, %d after frames; every file whole, frame %d reached\n", KillRounds(), roundsWithFrames,
                int(previousFrame));
    std::printf("frames lost, paced at 60 a second:");
    for (const auto& [lost, kills] : lostWhenPaced) std::printf(" %d lost in %d kills;", int(lost), kills);
    std::sort(lostBackToBack.begin(), lostBackToBack.end());
    if (!lostBackToBack.empty()) {
        std::printf("\nframes lost, back to back: median %d, worst %d over %zu kills",
                    int(lostBackToBack[lostBackToBack.size() / 2]), int(lostBackToBack.back()), lostBackToBack.size());
    }
    std::printf("\n");
}

// [SECTION] Every failing write or sync keeps a consistent committed state -----------------------

namespace {

struct FaultRun {
    bool injected = false;
    int failedCommits = 0;
};

// One run of the game through the fault-injecting layer, with call `n` of `call` failing.
FaultRun PlayThroughOneFault(const std::string& path, FaultInjectingVfs::Call call, int n, int error) {
    FaultInjectingVfs& faults = FaultInjectingVfs::Get();
    ProgressStore::OpenOptions options;
    options.vfsName = FaultInjectingVfs::kName;
    options.syncInterval = std::chrono::hours(1);   // only Flush() syncs: the counts stay repeatable
    options.retryInterval = std::chrono::hours(1);  // and only the next frame tries a failed commit again
    FaultRun run;
    Snapshot finalState;
    {
        faults.Disarm();
        auto store = ProgressStore::Open(path, nullptr, options).store;
        for (int i = 0; i < kKeysPerFrame; ++i) store->WriteInt(FrameKey(i), 0);
        EXPECT_TRUE(store->Flush());
        Snapshot committed = SnapshotOf(*store);

        faults.FailCalls(call, n, 1, error);
        for (int frame = 1; frame <= 12; ++frame) {
            if (frame == 7) store->EraseAll();
            for (int i = 0; i < kKeysPerFrame; ++i)
                if (frame != 7 || i < 2) store->WriteInt(FrameKey(i), frame);
            store->WriteFloat("quarter", float(frame) * 0.25f);

            if (Commit(*store)) {
                EXPECT_EQ(store->PendingChanges(), 0u);
                committed = SnapshotOf(*store);
            } else {
                EXPECT_GT(store->PendingChanges(), 0u) << "frame " << frame;
                ++run.failedCommits;
            }
            EXPECT_EQ(store->ReadInt(FrameKey(0)), frame) << "play did not go on";
            if (frame % 4 == 0 && store->Flush()) committed = SnapshotOf(*store);

            const FileState file = ReadFile(path);
            EXPECT_EQ(file.integrity, "ok") << "frame " << frame;
            EXPECT_EQ(file.rows, committed) << "frame " << frame;
        }
        run.injected = faults.Failures() > 0;
        faults.Disarm();
        finalState = SnapshotOf(*store);
    }
    auto reopened = OpenAt(path);
    EXPECT_EQ(reopened.playerMessage, "");
    EXPECT_EQ(SnapshotOf(*reopened.store), finalState);
    EXPECT_EQ(ReadFile(path).integrity, "ok");
    return run;
}

}  // namespace

TEST(ProgressStore, KeepsAConsistentCommittedStateThroughEveryFailingWriteOrSync) {
    const struct {
        const char* name;
        FaultInjectingVfs::Call call;
        int error;
    } kinds[] = {
        {"write I/O error", FaultInjectingVfs::Call::Write, SQLITE_IOERR_WRITE},
        {"disk full", FaultInjectingVfs::Call::Write, SQLITE_FULL},
        {"sync I/O error", FaultInjectingVfs::Call::Sync, SQLITE_IOERR_FSYNC},
    };
    for (const auto& kind : kinds) {
        int faultsInjected = 0;
        int failedCommits = 0;
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(kind.name) + " at call " + std::to_string(n));
            TempFolder folder;
            const FaultRun run = PlayThroughOneFault(folder.File("progress.db"), kind.call, n, kind.error);
            if (!run.injected) break;
            ++faultsInjected;
            failedCommits += run.failedCommits;
            ASSERT_LT(n, 1000) << "the run never ends";
        }
        // Sanity: the sweep reached past the first few calls and failures did hit the store.
        EXPECT_GT(faultsInjected, 3) << kind.name;
        if (kind.call == FaultInjectingVfs::Call::Write) {
            EXPECT_GT(failedCommits, 0) << kind.name;
        }
    }
}

TEST(ProgressStore, OpensThroughAFailingWriteWithoutLosingTheChange) {
    for (int n = 1;; ++n) {
        SCOPED_TRACE("write " + std::to_string(n));
        TempFolder folder;
        const std::string path = folder.File("progress.db");
        FaultInjectingVfs& faults = FaultInjectingVfs::Get();
        ProgressStore::OpenOptions options;
        options.vfsName = FaultInjectingVfs::kName;
        faults.FailCalls(FaultInjectingVfs::Call::Write, n, 1, SQLITE_IOERR_WRITE);
        {
            auto opened = ProgressStore::Open(path, nullptr, options);
            EXPECT_EQ(opened.playerMessage, "");
            opened.store->WriteInt("GameLevel", 1);
            if (!Commit(*opened.store)) {
                EXPECT_TRUE(Commit(*opened.store));
            }
        }
        const bool injected = faults.Failures() > 0;
        faults.Disarm();
        auto reopened = OpenAt(path);
        EXPECT_EQ(reopened.playerMessage, "");
        EXPECT_EQ(reopened.store->ReadInt("GameLevel"), 1);
        if (!injected) break;
        ASSERT_LT(n, 100);
    }
}
