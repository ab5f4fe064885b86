// Every headless run, stopped by each of the signals that ask a program to stop, ends as if its
// frames had run out: the frame finished, the store flushed, the summary and the recording
// written, and the conventional status, 128 + the signal.
#include <gtest/gtest.h>

#include <csignal>
#include <pthread.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/StopSignals.h"
#include "store/ProgressStore.h"
#include "store/ProgressStoreLock.h"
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

// The wait for a script's next line on a pipe ends at a stop signal whenever it comes: the
// signal is sent from another thread at random moments around the start of the wait, the
// moment where a look at the flag followed by a plain read would miss it and wait for the next
// line. A watchdog feeds the pipe after a second so that a missed signal fails the round instead
// of hanging the test.
TEST(StopSignals, TheWaitForInputEndsAtAStopSignalWhenEverItComes) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pthread_t reader = pthread_self();
    std::mt19937 random(7);
    int missed = 0;
    for (int round = 0; round < 300; ++round) {
        const int signal = kSignals[round % 4];
        StopSignals::Install();   // SA_RESETHAND took the handler of the last round's signal
        StopSignals::Reset();
        const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(random));
        std::atomic<bool> woke{false};
        std::thread sender([&] {
            std::this_thread::sleep_for(delay);
            pthread_kill(reader, signal);
            for (int i = 0; i < 100 && !woke.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!woke.load() && write(fds[1], "x", 1) != 1) return;
        });
        const StopSignals::Input input = StopSignals::WaitToRead(fds[0]);
        woke.store(true);
        sender.join();
        if (input != StopSignals::Input::Stopped) {
            ++missed;
            char byte;
            if (read(fds[0], &byte, 1) != 1) break;
        }
        EXPECT_EQ(StopSignals::Received(), signal);
    }
    EXPECT_EQ(missed, 0) << "rounds whose wait outlived the signal";

    // Input, its end and a descriptor that is no file are told apart.
    StopSignals::Reset();
    ASSERT_EQ(write(fds[1], "y", 1), 1);
    EXPECT_EQ(StopSignals::WaitToRead(fds[0]), StopSignals::Input::Readable);
    close(fds[1]);
    EXPECT_EQ(StopSignals::WaitToRead(fds[0]), StopSignals::Input::Readable) << "the end of the pipe is read, not waited for";
    close(fds[0]);
    for (const int signal : kSignals) std::signal(signal, SIG_DFL);
    StopSignals::Reset();
}
