// `zorblet store …` run as a player would run it: what it prints, how it exits, and what it
// leaves alone.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "store/ProgressStore.h"
#include "support/StoreFixtures.h"

using namespace store_fixtures;

namespace {

// The store closes when this returns, so the program can then open the file for writing. The
// assertion leaves only this helper, not the test that called it.
void MakeStore(const std::string& path, const std::function<void(ProgressStore&)>& fill) {
    auto store = ProgressStore::Open(path, nullptr).store;
    fill(*store);
    ASSERT_TRUE(store->Flush());
}

// Splits at single spaces: "get GameLevel" becomes store, get, GameLevel, --store and the path. An
// argument that is empty or contains a space needs a list built by hand.
std::vector<std::string> Args(const std::string& command, const std::string& path) {
    std::vector<std::string> args{"store"};
    for (size_t start = 0, space; start <= command.size(); start = space + 1) {
        space = command.find(' ', start);
        // Without this, the step to space + 1 would wrap from npos to 0 and the loop would never
        // end. With it, start passes the size after the last word.
        if (space == std::string::npos) space = command.size();
        args.push_back(command.substr(start, space - start));
    }
    args.push_back("--store");
    args.push_back(path);
    return args;
}

}  // namespace

TEST(StoreCommand, CommandsOnWhatIsNoStoreFileTouchNothingAndNameIt) {
    // The program gets a folder apart from the one that is listed, so its own output cannot look
    // like a change beside the store.
    TempFolder outputs;
    struct Case {
        NotAFile thing;
        std::vector<std::string> commands;
    };
    const std::vector<std::string> looks{"dump", "get GameLevel"};
    const std::vector<std::string> all{"dump", "get GameLevel", "set GameLevel int 2", "erase-all"};
    std::vector<Case> cases;
    // These are no regular files, so even the writing commands must refuse them.
    for (const NotAFile& thing : ThingsThatAreNotFiles()) cases.push_back({thing, all});
    // A regular file may be a damaged store: a look leaves it, a write moves it aside (below).
    cases.push_back({{"not a progress file (not a SQLite database)",
                      [](const std::string& p) {
                          WriteBytes(p, "shopping list\n");
                          return true;
                      }},
                     looks});
    for (const Case& c : cases) {
        for (const std::string& command : c.commands) {
            SCOPED_TRACE(std::string(c.thing.kind) + ", " + command);
            // A new folder for each command, so that one command's effects cannot hide in the next
            // one's listing.
            TempFolder folder;
            const std::string path = folder.File("progress.db");
            // make returns false when it could not set the thing up, and the case is then skipped.
            if (!c.thing.make(path)) continue;
            const std::vector<std::string> before = Listing(folder.Path());
            const Ran ran = RunZorblet(Args(command, path), outputs.Path());
            EXPECT_EQ(ran.exit, 2);
            // The kind is both the case's name and the wording expected in the message, so the two
            // must stay the same.
            EXPECT_NE(ran.err.find(path + " is " + c.thing.kind), std::string::npos) << ran.err;
            EXPECT_EQ(ran.out, "");
            EXPECT_EQ(Listing(folder.Path()), before) << "moved, made or written";
        }
    }
}

TEST(StoreCommand, CommandsBelowAFileFailAndMakeNoFolder) {
    TempFolder folder, outputs;
    WriteBytes(folder.File("file"), "a file");
    const std::vector<std::string> before = Listing(folder.Path());
    for (const std::string& command : {std::string("dump"), std::string("get GameLevel"),
                                       std::string("set GameLevel int 2"), std::string("erase-all")}) {
        // The parent of this path is a regular file, so the store's folder can be neither found
        // nor made. The message has to name that parent, not the store.
        const Ran ran = RunZorblet(Args(command, folder.File("file/progress.db")), outputs.Path());
        EXPECT_EQ(ran.exit, 2) << command;
        EXPECT_NE(ran.err.find(folder.File("file") + ", which is not a folder"), std::string::npos) << ran.err;
    }
    EXPECT_EQ(Listing(folder.Path()), before);
}

TEST(StoreCommand, LooksAtADamagedStoreFailWithAMessageAndLeaveItWhereItIs) {
    TempFolder folder, outputs;
    const std::string path = folder.File("progress.db");
    MakeStore(path, [](ProgressStore& s) {
        // Enough keys to spread the database over many pages.
        for (int i = 0; i < 2000; ++i) s.WriteInt("key" + std::to_string(i), i);
    });
    // Cutting off the second half keeps the SQLite header at the front. The file is still
    // recognised as a database but lacks pages, hence exit code 1 for damage instead of the 2 for
    // something that is no store.
    fs::resize_file(path, fs::file_size(path) / 2);
    const std::vector<std::string> before = Listing(folder.Path());
    for (const std::string& command : {std::string("dump"), std::string("get key1")}) {
        SCOPED_TRACE(command);
        const Ran ran = RunZorblet(Args(command, path), outputs.Path());
        EXPECT_EQ(ran.exit, 1);
        EXPECT_NE(ran.err.find(path + " is damaged"), std::string::npos) << ran.err;
        EXPECT_EQ(ran.out, "");
    }
    EXPECT_EQ(Listing(folder.Path()), before);
    // A writing command is the game's way in: it moves the damaged file aside.
    EXPECT_EQ(RunZorblet(Args("set key1 int 5", path), outputs.Path()).exit, 0);
    // Only the new key is there: the write began an empty store and carried over none of the 2000
    // old keys.
    EXPECT_EQ(RunZorblet(Args("dump", path), outputs.Path()).out, "key1 int 5\n");
}

TEST(StoreCommand, DumpQuotesKeysSoThatNoKeyFakesALine) {
    TempFolder folder, outputs;
    const std::string path = folder.File("progress.db");
    MakeStore(path, [](ProgressStore& s) {
        s.WriteInt("GameLevel", 7);
        s.WriteFloat("odd key", 0.5f);
        s.WriteInt("say \"hi\"", 1);
        s.WriteInt("#hash", 2);
        s.WriteInt("back\\slash", 3);
        s.WriteFloat("coinsCount", std::numeric_limits<float>::infinity());   // in a file: damage
    });
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Written through SQLite directly, past the store's own interface. char(10) is a newline, so
    // printed raw this key would add a line reading "GameLevel int 60", which looks like a real
    // entry.
    sqlite3_exec(db, "INSERT INTO kv VALUES('x' || char(10) || 'GameLevel int 60', 0, 5)", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const Ran ran = RunZorblet(Args("dump", path), outputs.Path());
    EXPECT_EQ(ran.exit, 0) << ran.err;
    // The order follows the bytes of the bare keys: # before G before b. Sorting the printed text
    // would put every quoted key ahead of GameLevel, as the quote mark sorts before letters.
    EXPECT_EQ(ran.out,
              "\"#hash\" int 2\n"
              "GameLevel int 7\n"
              "\"back\\\\slash\" int 3\n"
              "\"odd key\" float 0.5\n"
              "\"say \\\"hi\\\"\" int 1\n");
    // Skipped entries go to the error output and leave the exit code at 0, so the remaining
    // entries can still be used.
    EXPECT_NE(ran.err.find("skipped key \"coinsCount\": a float that is not finite"), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("skipped key \"x\\x0aGameLevel int 60\""), std::string::npos) << ran.err;
    EXPECT_EQ(RunZorblet(Args("get coinsCount", path), outputs.Path()).exit, 1);
}

TEST(StoreCommand, RefusesValuesAndKeysTheStoreMustNotHold) {
    TempFolder folder, outputs;
    const std::string path = folder.File("progress.db");
    // 1e39 is an ordinary number in text but lies above the largest float, about 3.4e38, and so
    // would turn into infinity.
    const std::vector<std::string> refused[] = {
        {"set", "coinsCount", "float", "nan"},   {"set", "coinsCount", "float", "inf"},
        {"set", "coinsCount", "float", "-inf"},  {"set", "coinsCount", "float", "infinity"},
        {"set", "coinsCount", "float", "1e39"},  {"set", "coinsCount", "float", "-NaN"},
        {"set", "", "int", "1"},                 {"set", "Game\nLevel", "int", "1"},
        {"set", "tab\tkey", "float", "1"},       {"set", "del\x7f", "int", "1"},
        {"get", ""},                             {"get", "a\x01"},
    };
    for (std::vector<std::string> args : refused) {
        // Has to come before the insertion below, which shifts the key from index 1 to index 2.
        SCOPED_TRACE(args[1] + " " + args.back());
        args.insert(args.begin(), "store");
        args.push_back("--store");
        args.push_back(path);
        const Ran ran = RunZorblet(args, outputs.Path());
        EXPECT_EQ(ran.exit, 2);
        EXPECT_NE(ran.err.find("zorblet store: "), std::string::npos);
        // The arguments must be judged before the store is opened, since opening it for a write
        // would create the file.
        EXPECT_FALSE(fs::exists(path)) << "a refused command made a store";
    }
    EXPECT_EQ(RunZorblet(Args("set coinsCount float 0.1", path), outputs.Path()).exit, 0);
    // Close to the lower end of the float range, to show that the limit does not reject large
    // finite values. It also replaces the 0.1 written just before.
    EXPECT_EQ(RunZorblet(Args("set coinsCount float -3.4e38", path), outputs.Path()).exit, 0);
    EXPECT_EQ(RunZorblet(Args("get coinsCount", path), outputs.Path()).out, "-3.4e+38\n");
}

TEST(StoreCommand, WritesWaitForTheGameHoldingTheStoreWhileLooksGoOn) {
    TempFolder folder, outputs;
    const std::string path = folder.File("progress.db");
    {
        auto game = ProgressStore::Open(path, nullptr).store;   // a game's hold on its store
        game->WriteInt("GameLevel", 3);
        game->CommitFrame();
        // CommitFrame leaves the writing to a writer, so the test waits until the value is in the
        // file before another process looks.
        ASSERT_TRUE(game->WaitForWriter());
        for (const std::string& command : {std::string("set GameLevel int 9"), std::string("erase-all")}) {
            const Ran ran = RunZorblet(Args(command, path), outputs.Path());
            EXPECT_EQ(ran.exit, 1) << command;
            EXPECT_NE(ran.err.find(path + " is in use by a running game"), std::string::npos) << ran.err;
        }
        // Still 3, so neither the refused set nor the refused erase-all changed anything.
        EXPECT_EQ(RunZorblet(Args("get GameLevel", path), outputs.Path()).out, "3\n");
        EXPECT_EQ(RunZorblet(Args("dump", path), outputs.Path()).out, "GameLevel int 3\n");
        game->WriteInt("GameLevel", 4);
        game->CommitFrame();
        ASSERT_TRUE(game->WaitForWriter());
        // A look reads what was last committed while the game still holds the store, not the state
        // from when the game opened it.
        EXPECT_EQ(RunZorblet(Args("get GameLevel", path), outputs.Path()).out, "4\n");
    }
    // The block above has closed the game's store, so the command that was refused before now
    // succeeds.
    EXPECT_EQ(RunZorblet(Args("set GameLevel int 9", path), outputs.Path()).exit, 0);
    EXPECT_EQ(RunZorblet(Args("get GameLevel", path), outputs.Path()).out, "9\n");
}
