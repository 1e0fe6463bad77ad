/*
 * Checks DataFiles against a temporary folder tree that the fixture builds before each test and
 * removes after it. Each test points a DataFiles at that tree, or at a folder inside it, and
 * compares what reading, existence checks and counting report with what was written. The later
 * tests lay in-memory overrides over the same tree and cap the size of a read. A captured log
 * shows that refused paths leave a trace.
 */
#include "platform/DataFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "support/LogCapture.h"

namespace ww {
namespace fs = std::filesystem;
namespace {

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ww-data-XXXXXX").string();
        // mkdtemp writes the final name over the XXXXXX in place, so it needs the string's own
        // buffer, and root may be taken from pattern only afterwards.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        root = pattern;
        fs::create_directories(root / "levels" / "sub");
        Write(root / "levels" / "level_0.txt", "CAT\nACT\n");
        Write(root / "levels" / "level_1.txt", "Ünïcödé\n");
        Write(root / "levels" / "sub" / "deep.txt", "x");
        // This file lies beside root, not under it, so remove_all(root) does not reach it and
        // TearDown has to remove it by name.
        Write(root.parent_path() / (root.filename().string() + "-secret.txt"), "outside");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
        fs::remove(root.parent_path() / (root.filename().string() + "-secret.txt"), ec);
    }
    static void Write(const fs::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    fs::path root;
    LogCapture log;
};

TEST_F(DataFilesTest, ReadsFilesByRelativePath) {
    DataFiles files(root);
    EXPECT_EQ(files.ReadText("levels/level_0.txt"), "CAT\nACT\n");
    EXPECT_EQ(files.ReadText("levels/./level_1.txt"), "Ünïcödé\n");
    EXPECT_TRUE(files.Exists("levels/sub/deep.txt"));
    EXPECT_FALSE(files.Exists("levels/missing.txt"));
    EXPECT_EQ(files.ReadText("levels/missing.txt"), std::nullopt);
    EXPECT_EQ(files.ReadText("levels"), std::nullopt); // a folder is not a file
    EXPECT_FALSE(files.Exists("levels"));
}

TEST_F(DataFilesTest, RefusesPathsThatLeaveTheFolder) {
    DataFiles files(root / "levels");
    const std::string outside = "../../" + root.filename().string() + "-secret.txt";
    // The fourth path steps out of the folder and back in to a file that exists, and the third
    // names an existing file absolutely. Both must still be refused, so where a path ends up is
    // not enough.
    for (const std::string& path :
         {outside, std::string("../level_0.txt"), (root / "levels" / "level_0.txt").string(),
          std::string("sub/../../levels/level_0.txt"), std::string("/etc/passwd")}) {
        log.Clear();
        EXPECT_EQ(files.ReadText(path), std::nullopt) << path;
        EXPECT_FALSE(files.Exists(path)) << path;
        EXPECT_FALSE(log.Lines().empty()) << "refusal of " << path << " is logged";
    }
    EXPECT_EQ(files.CountFiles(".."), 0);
}

TEST_F(DataFilesTest, CountsOnlyRegularFilesDirectlyInside) {
    DataFiles files(root);
    // level_0.txt and level_1.txt count; the folder sub and the deep.txt inside it do not.
    EXPECT_EQ(files.CountFiles("levels"), 2);
    EXPECT_EQ(files.CountFiles("levels/sub"), 1);
    EXPECT_EQ(files.CountFiles("nothing-here"), 0);
    EXPECT_EQ(files.CountFiles(""), 0);
}

TEST_F(DataFilesTest, OverridesLayFilesOverTheFolderInMemory) {
    DataFiles files(root);
    files.SetOverride("levels/level_0.txt", "DOG\n");
    files.SetOverride("levels/level_2.txt", "NEW\n");
    files.SetOverride("memory/only.txt", "M");
    EXPECT_EQ(files.ReadText("levels/level_0.txt"), "DOG\n");
    EXPECT_EQ(files.ReadText("levels//level_2.txt"), "NEW\n");
    // Two files on disk plus the new level_2.txt make 3.
    EXPECT_EQ(files.CountFiles("levels"), 3); // the overridden file counts once
    EXPECT_EQ(files.CountFiles("memory"), 1);
    EXPECT_TRUE(files.Exists("memory/only.txt"));
    // The override never touched the disk, so removing it brings the old text back.
    files.RemoveOverride("levels/level_0.txt");
    EXPECT_EQ(files.ReadText("levels/level_0.txt"), "CAT\nACT\n");
    files.SetOverride("../escape.txt", "no");
    EXPECT_FALSE(files.Exists("../escape.txt"));
}

TEST_F(DataFilesTest, AMissingRootIsNoCrash) {
    DataFiles files(root / "does-not-exist");
    EXPECT_EQ(files.ReadText("levels/level_0.txt"), std::nullopt);
    EXPECT_EQ(files.CountFiles("levels"), 0);
}

TEST_F(DataFilesTest, ACappedReadRefusesLargerFilesUnread) {
    DataFiles files(root);
    // Preset so that the check after the successful read proves that success clears the message.
    std::string error = "untouched";
    // The text is 3 + 1 + 3 + 1 = 8 bytes, so a cap of 8 still lets it through and 7 does not.
    EXPECT_EQ(files.ReadText("levels/level_0.txt", 8, &error), std::optional<std::string>("CAT\nACT\n"));
    EXPECT_EQ(error, "");
    EXPECT_FALSE(files.ReadText("levels/level_0.txt", 7, &error));
    EXPECT_NE(error.find("larger than 7 bytes"), std::string::npos) << error;
    // Far larger than anything is read for: the size alone refuses it (a sparse file takes no disk).
    Write(root / "levels" / "huge.txt", "x");
    fs::resize_file(root / "levels" / "huge.txt", std::uintmax_t{1} << 32);
    EXPECT_FALSE(files.ReadText("levels/huge.txt", 1 << 20, &error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_FALSE(files.ReadText("levels/none.txt", 8, &error));
    EXPECT_EQ(error, "") << "missing is not too large";
    // The cap holds for overrides too: 9 bytes in memory against 8.
    files.SetOverride("levels/laid.txt", std::string(9, 'x'));
    EXPECT_FALSE(files.ReadText("levels/laid.txt", 8, &error));
    EXPECT_NE(error.find("larger than 8 bytes"), std::string::npos) << error;
}

} // namespace
} // namespace ww
