// Every headless run, stopped by each of the signals that ask a program to stop, ends as if its
// frames had run out: the frame finished, the store flushed, the summary and the recording
// written, and the conventional status, 128 + the signal.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "core/ProgressStore.h"
#include "core/ProgressStoreLock.h"
#include "support/StoreFixtures.h"

using namespace store_fixtures;

namespace {

struct Mode {
    const char* name;
    std::vector<std::string> (*args)(const TempFolder& folder, const std::string& store);
    const char* summary;   ///< a piece of the line the run prints at its end
    const char* input;     ///< standard input, kept open (null: none)
};

const Mode kModes[] = {
    {"plain",
     [](const TempFolder& f, const std::string& store) {
         return std::vector<std::string>{"--headless", "--frames", "1000000000", "--store", store,
                                         "--record", f.File("play.zs")};
     },
     "frames ", nullptr},
    {"autoplay",
     [](const TempFolder&, const std::string& store) {
         return std::vector<std::string>{"--autoplay", "--frames", "1000000000", "--store", store};
     },
     "levels passed", nullptr},
    {"script",
     [](const TempFolder& f, const std::string& store) {
         WriteBytes(f.File("long.zs"), "store set marker int 7\nframes 100000000\nexpect store marker 8\n");
         return std::vector<std::string>{"--headless", "--script", f.File("long.zs"), "--store", store};
     },
     "long.zs: 0 checks passed", nullptr},
    {"script on standard input",
     [](const TempFolder&, const std::string& store) {
         return std::vector<std::string>{"--headless", "--script", "-", "--store", store};
     },
     "stdin: 1 check passed", "store set marker int 7\nframes 30\nexpect store marker 7\n"},
};

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Waits until the run holds its store (its process id in the lock file): its handlers are in
// place by then. The signal may still land before the first frame; the run ends the same way.
bool WaitUntilHolding(const Program& program, const std::string& store) {
    const std::string expected = std::to_string(program.Pid()) + "\n";
    for (int i = 0; i < 6000; ++i) {
        if (ReadBytes(ProgressStoreLock::PathFor(store)) == expected) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Waits until the script's first line is in the file: a slow machine (or the checked build)
// may not have run it yet when the signal would come, and the test looks for it after the stop.
bool WaitUntilMarked(const std::string& store) {
    for (int i = 0; i < 6000; ++i) {
        for (const ProgressStore::Entry& e : ProgressStore::Look(store).entries)
            if (e.key == "marker" && e.intValue == 7) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

TEST(StopSignals, EveryHeadlessRunFinishesFlushesAndReportsWhenAskedToStop) {
    for (const Mode& mode : kModes) {
        for (const int signal : kSignals) {
            SCOPED_TRACE(std::string(mode.name) + ", signal " + std::to_string(signal));
            TempFolder folder;
            const std::string store = folder.File("progress.db");
            Program run(mode.args(folder, store), folder.Path(), mode.input ? mode.input : "", mode.input != nullptr);
            ASSERT_TRUE(WaitUntilHolding(run, store));
            const bool script = std::string(mode.name).starts_with("script");
            if (script) {
                ASSERT_TRUE(WaitUntilMarked(store));
            }
            // Let it play a little: a signal between frames, not during start-up, is the usual case.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            run.Signal(signal);
            const int status = run.Wait(std::chrono::seconds(60));
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
            EXPECT_NE(run.Out().find(mode.summary), std::string::npos) << run.Out();
            EXPECT_NE(run.Err().find("zorblet: stopped by SIG"), std::string::npos) << run.Err();

            // Flushed and closed: the WAL folded into the file, which holds what was played.
            EXPECT_FALSE(fs::exists(store + "-wal") && fs::file_size(store + "-wal") > 0);
            EXPECT_EQ(ReadFile(store).integrity, "ok");
            if (script) {
                EXPECT_EQ(ProgressStore::Open(store, nullptr).store->ReadInt("marker"), 7);
            }
            if (std::string(mode.name) == "plain") {
                EXPECT_NE(run.Out().find("recorded the play to " + folder.File("play.zs")), std::string::npos);
                EXPECT_NE(ReadBytes(folder.File("play.zs")).find("# Recorded input."), std::string::npos);
            }
        }
    }
}

TEST(StopSignals, ASignalIgnoredFromTheStartStaysIgnored) {
    TempFolder folder;
    const std::string store = folder.File("progress.db");
    // As nohup starts a program: SIGHUP ignored, which the program inherits.
    struct sigaction ignore {}, saved {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, &saved);
    Program run({"--headless", "--frames", "1000000000", "--store", store}, folder.Path());
    sigaction(SIGHUP, &saved, nullptr);
    ASSERT_TRUE(WaitUntilHolding(run, store));
    run.Signal(SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(waitpid(run.Pid(), nullptr, WNOHANG), 0) << "a SIGHUP under nohup stopped the run";
    run.Signal(SIGTERM);
    const int status = run.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}
