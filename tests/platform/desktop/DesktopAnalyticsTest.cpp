/*
 * Checks the analytics log, a file with one JSON object per line, by writing events to a scratch
 * folder and parsing them back. A fixed clock makes the times predictable. CustomEvent hands an
 * event over, and Flush or the destructor makes sure it is in the file, so the tests read the file
 * only after one of these.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "platform/Log.h"
#include "platform/desktop/DesktopAnalytics.h"

namespace fs = std::filesystem;
using std::chrono::system_clock;

namespace {
// The process id and the name keep test runs apart, and leftovers are removed first. The two
// folders above the file do not exist yet, so the writer has to create them.
fs::path ScratchFile(const std::string& name) {
    fs::path folder = fs::temp_directory_path() / ("zorblet-analytics-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    return folder / "zorblet" / "analytics.jsonl";
}

// A missing file gives an empty list, since the stream then fails on the first read.
std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));   // throws on a bad line
    return out;
}

// 2026-12-23 18:03:25.123 UTC.
const system_clock::time_point kAt = system_clock::time_point(std::chrono::milliseconds(1798049005123));
}  // namespace

// The keys come out in alphabetical order, as nlohmann's default object sorts them, so the whole
// line can be compared as text.
TEST(DesktopAnalytics, AnEventIsOneJsonLineWithItsNameTheUtcTimeAndTheBuild) {
    EXPECT_EQ(DesktopAnalytics::Line("AllBallUnclock", kAt, "1.0.0"),
              R"({"build":"1.0.0","name":"AllBallUnclock","time":"2026-12-23T18:03:25.123Z"})");
    // Quotes, line breaks and bytes that are not UTF-8 still make one valid line.
    std::string odd = DesktopAnalytics::Line("a\"b\nc\xff", kAt, "1.0.0");
    EXPECT_EQ(odd.find('\n'), std::string::npos);
    // The lone byte 0xFF comes back as U+FFFD, the replacement character, which is EF BF BD in
    // UTF-8.
    EXPECT_EQ(nlohmann::json::parse(odd)["name"], "a\"b\nc\xEF\xBF\xBD");
}

TEST(DesktopAnalytics, EventsAreAppendedInOrderToTheFileInTheDataFolder) {
    fs::path file = ScratchFile("append");
    Log log;
    {
        DesktopAnalytics analytics(log, file.string(), "1.0.0", [] { return kAt; });
        for (int i = 0; i < 500; ++i) analytics.CustomEvent("Event" + std::to_string(i));
        analytics.Flush();
        auto lines = Lines(file);
        ASSERT_EQ(lines.size(), 500u);
        for (int i = 0; i < 500; ++i) EXPECT_EQ(lines[size_t(i)]["name"], "Event" + std::to_string(i));
        EXPECT_EQ(lines[0]["time"], "2026-12-23T18:03:25.123Z");
        EXPECT_EQ(lines[0]["build"], "1.0.0");
        // What is sent last is written before the analytics go, without a flush.
        analytics.CustomEvent("Last");
    }
    {
        // A later launch appends to the same file.
        DesktopAnalytics again(log, file.string(), "1.0.1", [] { return kAt; });
        again.CustomEvent("Next");
    }
    auto lines = Lines(file);
    // 500 numbered events, then "Last", then "Next" from the second run.
    ASSERT_EQ(lines.size(), 502u);
    EXPECT_EQ(lines[500]["name"], "Last");
    EXPECT_EQ(lines[501]["name"], "Next");
    EXPECT_EQ(lines[501]["build"], "1.0.1");
    EXPECT_TRUE(log.Lines().empty());
    fs::remove_all(file.parent_path().parent_path());
}

TEST(DesktopAnalytics, AFileThatCannotBeWrittenIsReportedOnceAndNothingStops) {
    fs::path file = ScratchFile("blocked");
    fs::create_directories(file.parent_path().parent_path());
    // A regular file takes the folder's name, so creating the folder fails whatever rights the
    // user has. The temporary stream closes at the end of this statement.
    std::ofstream(file.parent_path()) << "a file where the folder should be";
    Log log;
    DesktopAnalytics analytics(log, file.string(), "1.0.0");
    for (int i = 0; i < 5; ++i) {
        analytics.CustomEvent("Event");
        // Flushing each time forces five separate failed writes, yet one warning is expected.
        // Flush must also return when writing fails.
        analytics.Flush();
    }
    int warnings = 0;
    for (auto& l : log.Lines()) warnings += l.level == LogLevel::Warning && l.text.find("cannot be written") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    fs::remove_all(file.parent_path().parent_path());
}

TEST(DesktopAnalytics, TheFileLiesInTheDataHome) {
    std::map<std::string, std::string> vars{{"HOME", "/home/player"}};
    // Returns null for an unset name, as getenv does. It looks into vars by reference, so the
    // variable added below is seen.
    auto env = [&](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DesktopAnalytics::DefaultPath(env), "/home/player/.local/share/zorblet/analytics.jsonl");
    // XDG_DATA_HOME wins over HOME, and its trailing slash must not be doubled in the result.
    vars["XDG_DATA_HOME"] = "/data/";
    EXPECT_EQ(DesktopAnalytics::DefaultPath(env), "/data/zorblet/analytics.jsonl");
}
