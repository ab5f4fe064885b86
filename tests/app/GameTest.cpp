/*
 * Runs games on progress stores that fail, are held by someone else or are no file at all, and
 * checks what the player is told, what the logs say and what is on disk afterwards. The save
 * failures come from a table of SaveProblem rows; PlayThrough takes one row through trouble and
 * recovery and returns its failures as text, because some rows run it through RunUnprivileged. The
 * other tests put a directory in the store's place, or set two games on one store, first within
 * one process and then as separate programs.
 */
#include <sstream>
// A launch and its progress store: saving that fails while the game plays on, and one game per
// store.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "app/Game.h"
#include "app/RefusedLaunch.h"
#include "store/FaultInjectingVfs.h"
#include "store/ProgressStore.h"
#include "store/ProgressStoreLock.h"
#include "support/StoreFixtures.h"

using namespace store_fixtures;

namespace {

// Another program (not a game: it takes no lock file) in the middle of a long write.
class HeldWriteLock {
public:
    // Returns only once the thread has reported its transaction open, so no game started
    // afterwards can get in before the lock.
    explicit HeldWriteLock(const std::string& path) {
        m_thread = std::thread([this, path] {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "BEGIN IMMEDIATE; PRAGMA user_version = 7", nullptr, nullptr, nullptr);
            m_holding.set_value();
            m_release.get_future().wait();
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        m_holding.get_future().wait();
    }
    // The release must come before the join: the thread is waiting for it, and joining first would
    // hang. When the destructor returns, the transaction has ended and the connection is closed,
    // so the game can write again.
    ~HeldWriteLock() {
        m_release.set_value();
        m_thread.join();
    }

private:
    // m_holding signals from the thread to the constructor, m_release from the destructor to the
    // thread. A promise can be set only once, so one object holds the lock once.
    std::promise<void> m_holding, m_release;
    std::thread m_thread;
};

// One row of the table. begin brings the trouble on before the game is constructed, and end takes
// it away while that game is still running.
struct SaveProblem {
    const char* what;
    bool savedBefore;             ///< a launch saved the store before the trouble began
    // Null for the rows that use real files and locks; the disk-full row names the fault-injecting
    // layer.
    const char* vfs;
    const char* below;            ///< the store's path inside the test folder
    std::function<void(const std::string& folder, const std::string& path)> begin, end;
    const char* said;             ///< a piece of what the player is told
    bool unprivileged = false;    ///< permissions: root would not see them
};

// Counts exact titles, so the tests can tell a dialog shown once from one shown again.
int Shown(const Game& game, const char* title) {
    const auto& titles = const_cast<Game&>(game).doubles().alerts.titlesShown();
    return int(std::count(titles.begin(), titles.end(), std::string(title)));
}

// Searches the open dialogs only and returns the first match. Without one the result is empty, and
// the caller's search for a piece of text then fails as a normal check.
std::string MessageOf(Game& game, const char* title) {
    for (const auto& dialog : game.doubles().alerts.open())
        if (dialog.title == title) return dialog.message;
    return "";
}

// A launch that saves, meets the trouble, plays on, and saves again once it is over.
std::string PlayThrough(const SaveProblem& p, const std::string& folder) {
    // Collects failures instead of stopping at the first one; an empty text at the end means that
    // everything held.
    Checks check;
    const std::string path = folder + "/" + p.below;
    // The store opened here goes out of scope before the trouble begins, so the game later opens a
    // file that nobody in this process holds.
    if (p.savedBefore) {
        auto store = ProgressStore::Open(path, nullptr).store;
        store->WriteInt("frame", 0);
        check.Expect(store->Flush(), "the first save failed");
    }
    p.begin(folder, path);
    // Declared outside the game's block because the reopened store is compared with it after the
    // game is gone.
    int frame = 0;
    {
        Game::Config config;
        config.storePath = path;
        config.storeVfs = p.vfs;
        Game game(config);
        game.Begin();
        auto play = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                // The value differs on each frame, so there is always something new to save.
                game.store().WriteInt("frame", ++frame);
                game.Frame();
                // Headless frames take no time: each waits for the store's writer, as a frame of
                // play is long enough for it.
                game.store().WaitForWriter();
            }
        };
        // The trouble is already there on the first frame, yet the first 20 must pass without a
        // dialog. By frame 70 exactly one must have been shown.
        play(20);
        check.Expect(Shown(game, Game::kNotSavedTitle) == 0, "a brief failure was news to the player");
        play(50);
        check.Expect(Shown(game, Game::kNotSavedTitle) == 1, "the player was not told");
        const std::string message = MessageOf(game, Game::kNotSavedTitle);
        check.Expect(message.find(p.said) != std::string::npos, "the player was told: " + message);
        check.Expect(HasLine(game.engine().log, "Progress store: Your progress cannot be saved right now"),
                     "not in the game's log");
        check.Expect(HasLine(game.storeLog(), "cannot save progress to " + path), "not in the store's log");
        play(10);
        check.Expect(Shown(game, Game::kNotSavedTitle) == 1, "told more than once");
        // frame is 80 here (20 + 50 + 10). The game must read that value back although saving is
        // still failing.
        check.Expect(game.store().ReadInt("frame") == frame, "play did not go on from memory");

        // The game is not restarted: two more frames, up to 82, must be enough for it to notice
        // that saving works and to say so.
        p.end(folder, path);
        play(2);
        check.Expect(Shown(game, Game::kSavedAgainTitle) == 1, "not told that saving works again");
        check.Expect(HasLine(game.storeLog(), "saving to " + path + " works again"), "no line says it works again");
        // Pause reports whether the final save succeeded; the check after the block relies on 82
        // being on disk by then.
        check.Expect(game.Pause(), "the final save failed");
        check.Expect(game.store().SaveProblem().empty(), "a problem is left: " + game.store().SaveProblem());
    }
    // The fault layer is one shared object, so it is disarmed here whatever this row did, and the
    // next row starts without faults.
    FaultInjectingVfs::Get().Disarm();
    // Opened only after the game's block has ended, so the value comes from the file and not from
    // the running game's memory.
    auto reopened = ProgressStore::Open(path, nullptr);
    check.Expect(reopened.store->ReadInt("frame") == frame,
                 "saved frame " + std::to_string(reopened.store->ReadInt("frame")) + " of " + std::to_string(frame));
    return check.Failures();
}

}  // namespace

TEST(Game, TellsThePlayerWhenSavingFailsPlaysOnAndSavesAgainWhenItCan) {
    // Lives outside the table because one row's begin creates the lock and its end destroys it,
    // both through this variable.
    std::unique_ptr<HeldWriteLock> writer;
    const SaveProblem problems[] = {
        {"another program holds the write lock", true, nullptr, "progress.db",
         [&](const std::string&, const std::string& path) { writer = std::make_unique<HeldWriteLock>(path); },
         [&](const std::string&, const std::string&) { writer.reset(); }, "another program keeps the progress file busy"},
        {"the disk is full", true, FaultInjectingVfs::kName, "progress.db",
         [](const std::string&, const std::string&) {
             // The count is far larger than the play needs, so writes keep failing until end
             // disarms the layer.
             FaultInjectingVfs::Get().FailCalls(FaultInjectingVfs::Call::Write, 1, 1'000'000, SQLITE_FULL);
         },
         [](const std::string&, const std::string&) { FaultInjectingVfs::Get().Disarm(); }, "the disk is full"},
        {"the store's path runs through a file", false, nullptr, "file/progress.db",
         [](const std::string& folder, const std::string&) { WriteBytes(folder + "/file", "not a folder"); },
         [](const std::string& folder, const std::string&) { fs::remove(folder + "/file"); },
         "file, which is not a folder"},
        {"its file is read-only", true, nullptr, "progress.db",
         [](const std::string&, const std::string& path) {
             // In write-ahead mode SQLite keeps a -wal and a -shm file beside the database, so all
             // three lose their write permission. One that does not exist only makes its chmod
             // fail, and that result is not read.
             for (const char* suffix : {"", "-wal", "-shm"}) chmod((path + suffix).c_str(), 0444);
         },
         [](const std::string&, const std::string& path) {
             for (const char* suffix : {"", "-wal", "-shm"}) chmod((path + suffix).c_str(), 0644);
         },
         "cannot be written", true},
        {"its folder is read-only", true, nullptr, "store/progress.db",
         [](const std::string& folder, const std::string&) { chmod((folder + "/store").c_str(), 0555); },
         [](const std::string& folder, const std::string&) { chmod((folder + "/store").c_str(), 0755); },
         "cannot be written", true},
        {"its folder cannot be made", false, nullptr, "locked/store/progress.db",
         [](const std::string& folder, const std::string&) {
             // The folder can be entered but not written to, so the missing "store" folder below
             // it cannot be created.
             fs::create_directory(folder + "/locked");
             chmod((folder + "/locked").c_str(), 0555);
         },
         [](const std::string& folder, const std::string&) { chmod((folder + "/locked").c_str(), 0755); },
         "cannot create folder", true},
    };
    for (const SaveProblem& problem : problems) {
        SCOPED_TRACE(problem.what);
        TempFolder folder;
        // Root may write despite the permission bits, and these rows would then meet no trouble at
        // all. They run without privileges and hand their failures back as text.
        const std::string failures = problem.unprivileged
                                         ? RunUnprivileged(folder.Path(), [&] { return PlayThrough(problem, folder.Path()); })
                                         : PlayThrough(problem, folder.Path());
        EXPECT_EQ(failures, "");
    }
}

TEST(Game, TellsThePlayerAtTheStartWhenTheStorePathIsNoFile) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    fs::create_directory(path);
    Game::Config config;
    config.storePath = path;
    Game game(config);
    game.Begin();
    // 120 frames are well past the 70 by which the test above expects the saving dialog, so its
    // absence below means something.
    for (int i = 0; i < 120; ++i) {
        game.store().WriteInt("frame", i);
        game.Frame();
    }
    // Once, at the start, as for a damaged file; not again as a problem met during play.
    EXPECT_EQ(Shown(game, "Progress file"), 1);
    EXPECT_NE(MessageOf(game, "Progress file").find(path + " is a directory"), std::string::npos);
    EXPECT_EQ(Shown(game, Game::kNotSavedTitle), 0);
    // The final save has nowhere to go and must report failure, and the directory must still be
    // there afterwards.
    EXPECT_FALSE(game.Pause());
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(Game, ASecondGameOnTheSameStoreIsRefused) {
    TempFolder folder;
    Game::Config config;
    config.storePath = folder.File("progress.db");
    Game first(config);
    first.Begin();
    first.store().WriteInt("GameLevel", 4);
    first.Frame();
    {
        // Constructed while the first game is alive. The refusal is known without calling Begin.
        Game second(config);
        EXPECT_TRUE(second.storeInUse());
        EXPECT_NE(second.storeMessage().find("in use by another Zorblet"), std::string::npos) << second.storeMessage();
        // Refused, it says why on the terminal and, in a window, in a message box.
        std::ostringstream err;
        std::vector<std::string> boxes;
        EXPECT_TRUE(RefuseHeldStore(second, err, [&](const std::string& title, const std::string& text) {
            boxes.push_back(title + ": " + text);
        }));
        EXPECT_EQ(err.str(), "zorblet: " + second.storeMessage() + "\n");
        EXPECT_EQ(boxes, std::vector<std::string>{std::string(kRefusedLaunchTitle) + ": " + second.storeMessage()});
        // For the game that holds its store the call must return false and leave the callback
        // alone; a "?" entry would raise the count to 2.
        EXPECT_FALSE(RefuseHeldStore(first, err, [&](const std::string&, const std::string&) { boxes.push_back("?"); }));
        EXPECT_EQ(boxes.size(), 1u);
    }
    // The second game has been destroyed by now. Its end must not have cost the first one its hold
    // or its unsaved level.
    EXPECT_FALSE(first.storeInUse());
    EXPECT_TRUE(first.Pause());
    EXPECT_EQ(first.store().ReadInt("GameLevel"), 4);
}

namespace {

// Waits until the program holds the store (its process id in the lock file): by then its run
// has begun, with its signal handlers in place.
bool WaitUntilHolding(const Program& program, const std::string& path) {
    // The lock file holds the process id and a line break, so process 4321 is expected to leave
    // "4321\n".
    const std::string expected = std::to_string(program.Pid()) + "\n";
    // 6000 tries with 10 ms between them give a slow start about a minute before the wait is given
    // up.
    for (int i = 0; i < 6000; ++i) {
        if (ReadBytes(ProgressStoreLock::PathFor(path)) == expected) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(Game, TwoProcessesOnOneStoreTheSecondRefusesAndWritesWaitWhileReadsGoOn) {
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    WriteBytes(folder.File("script.zs"), "frames 10\n");
    // With a billion frames to run, the game is still going when the checks are done; the test
    // ends it by signal.
    Program game({"--headless", "--frames", "1000000000", "--store", path}, folder.Path());
    ASSERT_TRUE(WaitUntilHolding(game, path));
    const std::string held = "in use by another Zorblet (process " + std::to_string(game.Pid()) + ")";

    // Three ways to start a game: plain frames, the autoplay and a script. Each must name the
    // process that holds the store.
    const std::vector<std::string> secondGames[] = {
        {"--headless", "--frames", "10", "--store", path},
        {"--autoplay", "--frames", "10", "--store", path},
        {"--headless", "--script", folder.File("script.zs"), "--store", path},
    };
    for (const auto& args : secondGames) {
        SCOPED_TRACE(args[1]);
        const Ran second = RunZorblet(args, folder.Path());
        EXPECT_EQ(second.exit, 1);
        EXPECT_NE(second.err.find(held), std::string::npos) << second.err;
    }
    // Commands that change the store are refused as well, with a message of their own.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"store", "set", "GameLevel", "int", "9", "--store", path},
                                                 std::vector<std::string>{"store", "erase-all", "--store", path}}) {
        SCOPED_TRACE(args[1]);
        const Ran write = RunZorblet(args, folder.Path());
        EXPECT_EQ(write.exit, 1);
        EXPECT_NE(write.err.find(path + " is in use by a running game"), std::string::npos) << write.err;
    }
    // Reading is allowed while the game runs. The dump also shows that the refused set above left
    // no 9 behind.
    const Ran dump = RunZorblet({"store", "dump", "--store", path}, folder.Path());
    EXPECT_EQ(dump.exit, 0) << dump.err;
    EXPECT_EQ(dump.out.find("GameLevel int 9"), std::string::npos) << dump.out;
    EXPECT_EQ(RunZorblet({"store", "get", "GameLevel", "--store", path}, folder.Path()).err.find("in use"), std::string::npos);

    // The kernel lets go of a killed game's lock.
    game.Signal(SIGKILL);
    // Waits for the process to be really gone, since its lock lasts as long as it does. SIGKILL
    // gives it no chance to tidy up, so a lock file left behind must not stop the next write.
    game.Wait();
    const Ran set = RunZorblet({"store", "set", "GameLevel", "int", "9", "--store", path}, folder.Path());
    EXPECT_EQ(set.exit, 0) << set.err;
    EXPECT_EQ(RunZorblet({"store", "get", "GameLevel", "--store", path}, folder.Path()).out, "9\n");
}
