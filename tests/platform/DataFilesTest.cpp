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
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        root = pattern;
        fs::create_directories(root / "levels" / "sub");
        Write(root / "levels" / "level_0.txt", "CAT\nACT\n");
        Write(root / "levels" / "level_1.txt", "Ünïcödé\n");
        Write(root / "levels" / "sub" / "deep.txt", "x");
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
    EXPECT_EQ(files.CountFiles("levels"), 3); // the overridden file counts once
    EXPECT_EQ(files.CountFiles("memory"), 1);
    EXPECT_TRUE(files.Exists("memory/only.txt"));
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

} // namespace
} // namespace ww
