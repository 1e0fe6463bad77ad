/*
 * Checks that a save folder has one lock holder at a time, within a process and between processes,
 * and that the lock ends with its holder. Every test works below a temporary folder which the
 * fixture creates and removes. The test across processes forks a child that holds the lock until
 * it is killed.
 */
#include "platform/SaveFolderLock.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ww {
namespace fs = std::filesystem;
namespace {

struct SaveFolderLockTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and
        // dir can be set only afterwards.
        std::string pattern = (fs::temp_directory_path() / "ww-lock-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Gives back write permission so that anything inside can be deleted. Most tests have no
        // such folder; the error code takes that failure instead of an exception.
        fs::permissions(dir / "readonly", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // A child process that takes the lock on `save`, says so through a pipe and waits to be killed.
    pid_t HoldInChild(const fs::path& save) {
        // The read below blocks until the child has tried to take the lock, so the caller needs no
        // sleep. The parent closes its write end first: if the child exits early, read returns 0
        // instead of hanging. The caller must kill and reap the returned process.
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            SaveFolderLock lock = SaveFolderLock::Acquire(save);
            const char held = lock.Held() ? 'y' : 'n';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char held = 0;
        EXPECT_EQ(::read(ready[0], &held, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(held, 'y') << "the child could not take the lock";
        return child;
    }
};

TEST_F(SaveFolderLockTest, OneHolderAtATimeAndTheLockEndsWithItsHolder) {
    const fs::path save = dir / "new" / "save"; // made when missing
    {
        SaveFolderLock first = SaveFolderLock::Acquire(save);
        ASSERT_TRUE(first.Held()) << first.Message();
        EXPECT_TRUE(first.Message().empty());
        EXPECT_EQ(first.FilePath(), save / SaveFolderLock::FILE_NAME);
        // A second attempt in the same process is refused too, so the lock belongs to the object,
        // not to the process.
        SaveFolderLock second = SaveFolderLock::Acquire(save);
        EXPECT_EQ(second.GetState(), SaveFolderLock::State::Busy);
        EXPECT_NE(second.Message().find(save.string()), std::string::npos) << second.Message();
        SaveFolderLock moved = std::move(first); // the lock goes with the object
        EXPECT_EQ(SaveFolderLock::Acquire(save).GetState(), SaveFolderLock::State::Busy);
    }
    EXPECT_TRUE(SaveFolderLock::Acquire(save).Held());
    EXPECT_TRUE(fs::exists(save / SaveFolderLock::FILE_NAME)) << "the file stays; only the lock goes";
}

TEST_F(SaveFolderLockTest, AnotherProcessHoldsItUntilItIsKilled) {
    const fs::path save = dir / "save";
    const pid_t child = HoldInChild(save);
    EXPECT_EQ(SaveFolderLock::Acquire(save).GetState(), SaveFolderLock::State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now, so its open files are closed.
    EXPECT_TRUE(SaveFolderLock::Acquire(save).Held()) << "a killed holder leaves no lock behind";
}

TEST_F(SaveFolderLockTest, AFolderThatCannotHoldALockFileIsUnavailableNotBusy) {
    std::ofstream(dir / "file") << "a regular file";
    fs::create_directories(dir / "readonly");
    fs::permissions(dir / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = ::geteuid() == 0; // root writes into read-only folders
    struct Case {
        fs::path save;
        bool skip;
    };
    // In the first case a regular file stands where a parent folder is needed; in the second the
    // folder exists but refuses new files.
    for (const Case& c : {Case{dir / "file" / "save", false}, Case{dir / "readonly", root}}) {
        if (c.skip)
            continue;
        SaveFolderLock lock = SaveFolderLock::Acquire(c.save);
        EXPECT_EQ(lock.GetState(), SaveFolderLock::State::Unavailable) << c.save;
        EXPECT_NE(lock.Message().find(c.save.string()), std::string::npos) << lock.Message();
    }
}

} // namespace
} // namespace ww
