#include "platform/AtomicFile.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(AtomicFile, WritesIntoANewFolderReplacesTheOldFileAndKeepsItWhenAWriteFails) {
    const fs::path folder = fs::path(testing::TempDir()) / ("atomic_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string path = (folder / "deeper" / "file.bin").string();

    ASSERT_TRUE(WriteAtomically(path, [](std::ostream& out) { out << "first"; }));
    EXPECT_EQ(Read(path), "first");
    ASSERT_TRUE(WriteAtomically(path, [](std::ostream& out) { out.write("sec\0nd", 6); }));
    EXPECT_EQ(Read(path), std::string("sec\0nd", 6));

    // A write that fails half way leaves the old file whole and no temporary beside it.
    EXPECT_FALSE(WriteAtomically(path, [](std::ostream& out) {
        out << "half";
        out.setstate(std::ios::badbit);
    }));
    EXPECT_EQ(Read(path), std::string("sec\0nd", 6));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "deeper"), fs::directory_iterator()), 1);

    // A place that cannot be written (its folder is a file) is refused, with nothing left behind.
    EXPECT_FALSE(WriteAtomically(path + "/inside", [](std::ostream& out) { out << "x"; }));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "deeper"), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}
