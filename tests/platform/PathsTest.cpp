/*
 * Checks how the save, data and assets directories are picked from environment variables, the home
 * directory and the executable's location. Each case sets its variables through ScopedEnv objects
 * that live just as long as the enclosing block.
 */
#include "platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "support/ScopedEnv.h"

namespace ww {
namespace fs = std::filesystem;
namespace {

TEST(PathsTest, SaveDirectoryFollowsXdgThenHome) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/tmp/xdg-data");
        EXPECT_EQ(DefaultSaveDirectory(), fs::path("/tmp/xdg-data/wordwheel"));
    }
    {
        // A relative XDG_DATA_HOME counts as unset, so the result is built from HOME plus
        // .local/share.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DefaultSaveDirectory(), fs::path("/home/player/.local/share/wordwheel"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DefaultSaveDirectory(), fs::path("/home/player/.local/share/wordwheel"));
    }
}

TEST(PathsTest, DataDirectoryPrefersTheEnvironmentThenTheExecutable) {
    const fs::path temp = fs::temp_directory_path();
    {
        ScopedEnv data("WORDWHEEL_DATA_DIR", temp.c_str());
        EXPECT_EQ(DefaultDataDirectory(), temp.lexically_normal());
        ScopedEnv assets("WORDWHEEL_ASSETS_DIR", temp.c_str());
        EXPECT_EQ(DefaultAssetsDirectory(), temp.lexically_normal());
    }
    ScopedEnv missing("WORDWHEEL_DATA_DIR", "/nonexistent/wordwheel-data");
    // A directory named by the environment leads this list even when it does not exist; the final
    // choice below must still pass over it.
    const auto candidates = DataDirectoryCandidates();
    ASSERT_GE(candidates.size(), 4u);
    EXPECT_EQ(candidates[0], fs::path("/nonexistent/wordwheel-data"));
    EXPECT_EQ(candidates[1], ExecutableDirectory() / "data");
    EXPECT_NE(DefaultDataDirectory(), fs::path("/nonexistent/wordwheel-data"));
    EXPECT_FALSE(ExecutableDirectory().empty());
}

} // namespace
} // namespace ww
