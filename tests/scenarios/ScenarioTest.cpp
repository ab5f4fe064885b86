/*
 * Lists the folder at run time, so a new script placed directly in it is picked up without any
 * registration; subfolders are not searched.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>
#include "app/Console.h"

// Every *.zs script in tests/scenarios runs against the game, headless, and must pass.
TEST(Scenarios, EveryScriptInTheFolderPasses) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(ZORBLET_SOURCE_DIR) / "tests" / "scenarios";
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".zs") scripts.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps runs comparable.
    std::sort(scripts.begin(), scripts.end());
    // Without this, an empty folder would pass with nothing run.
    ASSERT_FALSE(scripts.empty()) << "no scenario in " << folder;
    for (const fs::path& script : scripts) {
        std::ostringstream out, err;
        ScriptOptions o;
        o.file = script.string();
        o.out = &out;
        o.err = &err;
        EXPECT_EQ(RunScript(o), 0) << script.filename() << "\n" << err.str() << out.str();
    }
}
