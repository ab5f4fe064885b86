/*
 * Checks the command line at two levels: the parser called in process, and the built program run
 * through a shell. The parser tests read the fields of the returned Options, where an empty error
 * means the line was accepted. The program tests compare the exit status and stderr, which
 * RunProgram collects through a temporary file. Status 2 stands for a line that is refused, and
 * status 1 for a well-formed line whose work then fails.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "app/Options.h"

namespace {
Options Parse(std::vector<std::string> args) { return ParseOptions(args); }

// Runs the built program through the shell; returns its exit status and what it wrote to stderr.
int RunProgram(const std::string& arguments, std::string* errors) {
    namespace fs = std::filesystem;
    // The process id in the name keeps two test processes from writing to the same file.
    fs::path errFile = fs::temp_directory_path() / ("zorblet-options-" + std::to_string(::getpid()) + ".err");
    // The binary and the error file are quoted, but the arguments go in raw, so a case can use
    // shell syntax of its own: ' 7' becomes one word with a leading space, and <&- closes standard
    // input. Only stdout and stderr are redirected here, which leaves a case free to redirect
    // stdin.
    std::string command = std::string("'") + ZORBLET_BINARY + "' " + arguments + " >/dev/null 2>'" + errFile.string() + "'";
    int status = std::system(command.c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    if (errors) *errors = text.str();
    fs::remove(errFile);
    // std::system returns a wait status, not an exit code. A death by signal is mapped to 128 +
    // the signal, as shells do, so a crash with signal 11 gives 139 and cannot pass for an
    // expected 1 or 2.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
}  // namespace

TEST(Options, ReadsEveryFlagOfEachMode) {
    // The seed is the largest 64-bit unsigned value, so a parser that went through a signed or
    // floating type would not give it back exactly.
    Options o = Parse({"--headless", "--frames", "120", "--store", "p.db", "--seed", "18446744073709551615", "--scene", "demo",
                       "--size", "480x1040", "--screenshot", "f.png", "--record", "r.zs"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.storePath, "p.db");
    EXPECT_EQ(o.seed, UINT64_MAX);
    EXPECT_EQ(o.scene, "demo");
    EXPECT_EQ(o.width, 480);
    EXPECT_EQ(o.height, 1040);
    EXPECT_EQ(o.screenshot, "f.png");
    EXPECT_EQ(o.record, "r.zs");

    // --soak turns on autoplay too, which is why --levels and --sessions are accepted here without
    // --autoplay.
    o = Parse({"--soak", "--levels", "3", "--sessions", "4", "--memory-store"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, 3);
    EXPECT_EQ(o.sessions, 4);
    // Without the flag, sessions is -1. The command line accepts only 1 and up, so the default
    // cannot be confused with a value the user gave.
    EXPECT_EQ(Parse({"--autoplay"}).sessions, -1);
    EXPECT_TRUE(o.storeInMemory);

    o = Parse({"--bench", "reference", "--hud", "off", "--frames", "10"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.bench, "reference");
    EXPECT_EQ(o.hud, "off");
    // No --text was given, so this is the default; the next line shows the flag replacing it.
    EXPECT_EQ(o.benchText, "layout");
    EXPECT_EQ(Parse({"--bench", "reference", "--text", "store"}).benchText, "store");

    // With --bench players, --levels is a comma-separated list and fills levelList. With
    // --autoplay, further down, the same flag is a single number and fills levels.
    o = Parse({"--headless", "--bench", "players", "--levels", "5,10,60", "--runs", "3", "--profile", "casual", "--seed", "2"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.bench, "players");
    EXPECT_EQ(o.levelList, (std::vector<int>{5, 10, 60}));
    EXPECT_EQ(o.runs, 3);
    EXPECT_EQ(o.profile, "casual");
    EXPECT_EQ(o.seed, 2u);
    o = Parse({"--autoplay", "--player", "casual", "--levels", "60"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.player, "casual");
    EXPECT_EQ(o.levels, 60);

    // A lone dash is a script name, not an unknown flag, and 0 is a valid seed although most
    // counts start at 1.
    o = Parse({"--script", "-", "--seed", "0"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.seed, 0u);

    EXPECT_TRUE(Parse({"--help"}).help);
    EXPECT_TRUE(Parse({"-h"}).help);
}

TEST(Options, EachCommandHasItsOwnHelpAndTheManPageListsEveryOption) {
    // topic is what the parser should store in helpTopic, and usage is a piece of the text that
    // topic must lead to.
    struct Case { std::vector<std::string> args; const char* topic; const char* usage; };
    const Case cases[] = {
        {{"--help"}, "", "usage: zorblet [--headless]"},
        {{"store", "--help"}, "store", "usage: zorblet store dump | get KEY"},
        {{"store", "dump", "--help"}, "store dump", "usage: zorblet store dump [--store PATH]"},
        {{"store", "set", "-h"}, "store set", "usage: zorblet store set KEY int|float VALUE"},
        {{"time-service", "--listen", "127.0.0.1:1", "--help"}, "time-service", "usage: zorblet time-service [--listen"},
    };
    for (const Case& c : cases) {
        Options o = Parse(c.args);
        EXPECT_TRUE(o.error.empty()) << o.error;
        // Fatal, unlike the check before it: without the help flag the topic and its text mean
        // nothing.
        ASSERT_TRUE(o.help) << c.args.front();
        EXPECT_EQ(o.helpTopic, c.topic);
        // An empty topic selects the general usage text; any other topic is looked up among the
        // commands.
        const std::string text = o.helpTopic.empty() ? UsageText() : CommandUsage(o.helpTopic);
        EXPECT_NE(text.find(c.usage), std::string::npos) << text;
    }
    EXPECT_TRUE(Parse({"--version"}).version);
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this prefix.
    EXPECT_EQ(VersionText().rfind("zorblet ", 0), 0u);

    const std::string man = ManPage();
    EXPECT_EQ(man.rfind(".TH ZORBLET 6 ", 0), 0u);
    // Man page source writes a hyphen as \-, and the C++ literal doubles the backslash, so --size
    // appears here as \\-\\-size.
    for (const char* option : {"\\-\\-headless", "\\-\\-size WxH", "\\-\\-time\\-url URL", "\\-\\-version",
                               "zorblet store dump [\\-\\-store PATH]", ".SH FILES"})
        EXPECT_NE(man.find(option), std::string::npos) << option;
}

TEST(Options, HandsTheStoreCommandItsWordsUntouched) {
    Options o = Parse({"store", "set", "coinsCount", "float", "-1.5", "--store", "p.db"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    // The words after store arrive in their order, including -1.5, which starts like a flag, and
    // --store with its path, which is not moved to storePath.
    EXPECT_EQ(o.storeCommand, (std::vector<std::string>{"set", "coinsCount", "float", "-1.5", "--store", "p.db"}));
    // A bare store gives a list of one empty word, not an empty list, so the first word can be
    // read without a size check.
    EXPECT_EQ(Parse({"store"}).storeCommand, std::vector<std::string>{""});
}

TEST(Options, RefusesABadValueWithAMessageNamingItsOption) {
    struct Case {
        std::vector<std::string> args;
        // A piece of the expected message, not the whole of it; most pieces name the option at
        // fault.
        const char* says;
    };
    // Two kinds of numeric failure are kept apart. Text that is not plain digits, such as -5, +7,
    // 0x10 or a number with a space, is "not a number". Plain digits beyond the limits are "out of
    // range", even when they overflow the type: 18446744073709551616 is one more than the largest
    // seed. Other rows cover empty names, flags given twice, flags that need or exclude another
    // mode, and words that are no option.
    const Case cases[] = {
        {{"--frames", "-5"}, "--frames: \"-5\" is not a number from 1 to"},
        {{"--frames", "0"}, "--frames: 0 is out of range"},
        {{"--frames", "99999999999999999999999"}, "--frames: 99999999999999999999999 is out of range"},
        {{"--frames", " 7"}, "--frames: \" 7\" is not a number"},
        {{"--frames", "7 "}, "--frames: \"7 \" is not a number"},
        {{"--frames", "0x10"}, "--frames: \"0x10\""},
        {{"--frames", "+7"}, "--frames: \"+7\""},
        {{"--frames", "1e3"}, "--frames: \"1e3\""},
        {{"--frames"}, "--frames"},
        {{"--frames", "5", "--frames", "6"}, "--frames"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "--seed: 18446744073709551616 is out of range"},
        {{"--seed", "99999999999999999999999999"}, "--seed: 99999999999999999999999999 is out of range"},
        {{"--levels", "3"}, "--levels: only with --autoplay"},
        {{"--autoplay", "--levels", "0"}, "--levels: 0 is out of range"},
        {{"--sessions", "3"}, "--sessions: only with --autoplay"},
        {{"--autoplay", "--sessions", "0"}, "--sessions: 0 is out of range"},
        {{"--autoplay", "--sessions", "-2"}, "--sessions: \"-2\" is not a number from 1 to 100000"},
        {{"--autoplay", "--sessions", "100001"}, "--sessions: 100001 is out of range"},
        {{"--session-seconds", "30"}, "--session-seconds: only with --autoplay"},
        {{"--autoplay", "--session-seconds", "0"}, "--session-seconds: 0 is out of range"},
        {{"--fingerprint"}, "--fingerprint: only with --autoplay"},
        {{"--size", "540x960junk"}, "--size: \"540x960junk\" is not WxH"},
        {{"--size", "540"}, "--size: \"540\" is not WxH"},
        {{"--size", "-540x960"}, "--size: \"-540x960\" is not WxH"},
        {{"--size", "100000x100000"}, "--size: 100000x100000 is out of range (width 90 to 8192, height 160 to 8192)"},
        {{"--size", "50x960"}, "--size: 50x960 is out of range"},
        {{"--store", ""}, "--store: an empty path names nothing"},
        {{"--script", ""}, "--script: an empty script name"},
        {{"--scene", ""}, "--scene: an empty scene name"},
        {{"--record", ""}, "--record: an empty file name"},
        {{"--record", "/no/such/folder/play.zs"}, "--record: the folder /no/such/folder does not exist"},
        {{"--screenshot", "/no/such/folder/f.png"}, "--screenshot: the folder /no/such/folder does not exist"},
        {{"--hud", "all"}, "--hud requires --bench"},
        {{"--bench", "other"}, "--bench: other not in {reference,http-timeouts,players}"},
        {{"--bench", "reference", "--hud", "loud"}, "--hud: loud not in {normal,all,off}"},
        {{"--text", "store"}, "--text requires --bench"},
        {{"--bench", "reference", "--text", "draw"}, "--text: draw not in {layout,store}"},
        {{"--store", "p.db", "--memory-store"}, "--store excludes --memory-store"},
        {{"--script", "a.zs", "--frames", "5"}, "--frames excludes --script"},
        {{"--autoplay", "--scene", "demo"}, "--autoplay"},
        {{"--bench", "reference", "--seed", "3"}, "--seed"},
        {{"--bench", "players", "--levels", "5,61"}, "--levels: \"5,61\" is not a list of levels from 1 to 60"},
        {{"--autoplay", "--levels", "5,10"}, "--levels: \"5,10\" is not a number"},
        {{"--runs", "3"}, "--runs, --profile: only with --bench players"},
        {{"--bench", "players", "--profile", "expert"}, "--profile: expert not in {novice,casual,skilled,all}"},
        {{"--player", "casual"}, "--player: only with --autoplay"},
        {{"--fast"}, "--fast"},
        {{"play"}, "play"},
        {{"store", "dump", "--store", ""}, "--store: an empty path names nothing"},
        {{"--seed", "3", "store", "dump"}, "--seed: not an option of the store command"},
    };
    for (const Case& c : cases) {
        std::string line;
        // The brackets make empty words and stray spaces visible when a case fails.
        for (auto& a : c.args) line += "[" + a + "] ";
        Options o = Parse(c.args);
        // An accepted line has an empty error, in which no expected piece can be found, so the
        // case fails and prints "accepted".
        EXPECT_NE(o.error.find(c.says), std::string::npos) << line << "-> " << (o.error.empty() ? "accepted" : o.error);
    }
}

TEST(Options, TheProgramExitsWithTwoOnABadCommandLine) {
    // These are shell text, not word lists: the quotes in ' 7' and '' are removed by the shell,
    // and the program receives a word with a leading space and an empty word. The --store '' lines
    // repeat across the modes because each mode has to refuse it.
    const char* lines[] = {"--frames -5", "--seed -1", "--levels 3", "--autoplay --sessions 0", "--frames 99999999999999999999999", "--frames ' 7'",
                           "--size 540x960junk", "--size 100000x100000 --screenshot f.png", "--store ''",
                           "--headless --store ''", "--headless --script x.zs --store ''", "--autoplay --store ''",
                           "store dump --store ''", "--record /no/such/folder/play.zs --headless"};
    for (const char* line : lines) {
        std::string errors;
        EXPECT_EQ(RunProgram(line, &errors), 2) << line << "\n" << errors;
        // The message must open stderr, so nothing may be printed before it.
        EXPECT_EQ(errors.rfind("zorblet: ", 0), 0u) << line << "\n" << errors;
    }
}

TEST(Options, FailuresOfAWellFormedCommandLineAreNotReportedAsSuccess) {
    namespace fs = std::filesystem;
    // The folder has the same stem as RunProgram's error file but no .err ending, so the two can
    // exist side by side.
    fs::path dir = fs::temp_directory_path() / ("zorblet-options-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "empty.zs").close();
    // This script runs frames but expects nothing. It must fail like the empty one, since a script
    // without checks proves nothing.
    std::ofstream(dir / "silent.zs") << "# only actions\nframes 2\n";
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    // The unknown scene gives 2, like a bad command line, although only the running program can
    // tell that it does not exist. The script cases give 1. A closed standard input and an empty
    // one are told apart: <&- reports that it is closed, while /dev/null is read to its end and
    // has no checks.
    const Case cases[] = {
        {"--headless --scene nosuch --frames 2", 2, "--scene: there is no scene named nosuch"},
        {"--headless --script '" + dir.string() + "'", 1, "cannot read the script: Is a directory"},
        {"--headless --script - <&-", 1, "standard input: it is closed"},
        {"--headless --script '" + (dir / "empty.zs").string() + "'", 1, "no checks"},
        {"--headless --script '" + (dir / "silent.zs").string() + "'", 1, "no checks"},
        {"--headless --script '" + (dir / "missing.zs").string() + "'", 1, "No such file or directory"},
        {"--headless --script - </dev/null", 1, "stdin: no checks"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(RunProgram(c.args, &errors), c.status) << c.args << "\n" << errors;
        EXPECT_NE(errors.find(c.says), std::string::npos) << c.args << "\n" << errors;
    }
    // A recording that cannot be written at the end of the play (its name is a folder's).
    std::string errors;
    // The folder must still exist here, as its name is what makes the recording impossible to
    // write; it is removed only afterwards.
    EXPECT_EQ(RunProgram("--headless --memory-store --frames 2 --record '" + dir.string() + "'", &errors), 1) << errors;
    EXPECT_NE(errors.find("cannot write " + dir.string()), std::string::npos) << errors;
    fs::remove_all(dir);
}
