/*
 * Runs LocalFile::ReadRegular and LocalFile::Write against real files, folders, FIFOs and device
 * nodes, so refusals come from the actual file system. Each test first fills the fixture's
 * directory, then walks a table pairing a path with the expected outcome and a fragment of the
 * error text. Written files are read back through a plain ifstream, so the check does not lean on
 * the code under test.
 */
#include "platform/LocalFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDirTest.h"

namespace ww {
namespace fs = std::filesystem;
namespace {

struct LocalFileTest : test::TempDirTest {
    fs::path Fifo(const std::string& name) {
        const fs::path p = dir / name;
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(LocalFileTest, ReadsOnlyRegularFilesUpToTheLimit) {
    Make("empty", "");
    Make("four", "abcd");
    Make("five", "abcde");
    fs::create_directories(dir / "folder");
    Fifo("fifo"); // no writer: opening it for reading would wait for one
    struct Case {
        fs::path path;
        std::optional<std::string> content; // nothing: refused
        const char* reason;
    };
    // The limit passed below is 4 and is inclusive: "abcd" is read whole, "abcde" is refused. An
    // empty file must give an engaged optional holding "", which is distinct from nullopt.
    const Case cases[] = {
        {dir / "empty", "", ""},
        {dir / "four", "abcd", ""},
        {dir / "five", std::nullopt, "larger than 4 bytes"},
        {dir / "folder", std::nullopt, "a folder"},
        {dir / "fifo", std::nullopt, "a FIFO"},
        {"/dev/zero", std::nullopt, "a device"},
        {dir / "missing", std::nullopt, "No such file"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto got = LocalFile::ReadRegular(c.path, 4, &error);
        EXPECT_EQ(got, c.content) << c.path;
        // An empty reason is found at position 0 of any string, so this line only constrains
        // refusals; the next one requires an empty error exactly when content is expected.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
        EXPECT_EQ(error.empty(), c.content.has_value()) << c.path << ": " << error;
    }
}

TEST_F(LocalFileTest, WritesFilesAndDevicesAndReportsEveryFailure) {
    Make("old", "a much longer text than the new one");
    fs::create_directories(dir / "folder");
    Fifo("fifo");
    Fifo("read-fifo");
    // A reader on the second FIFO: it would take the bytes, but a FIFO is still not a file.
    const int reader = ::open((dir / "read-fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    struct Case {
        fs::path path;
        const char* reason; // empty: written
    };
    const Case cases[] = {
        {dir / "new", ""},
        {dir / "old", ""},
        {"/dev/null", ""},
        {"/dev/full", "No space left"},
        {dir / "folder", "Is a directory"},
        {dir / "fifo", "a FIFO"},
        {dir / "read-fifo", "a FIFO"},
        {dir / "missing" / "x", "No such file"},
    };
    for (const auto& c : cases) {
        std::string error;
        const bool written = LocalFile::Write(c.path, "text", &error);
        EXPECT_EQ(written, *c.reason == 0) << c.path << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    ::close(reader);
    // "old" started out longer than four bytes, so any tail left by a write without truncation
    // would show up here.
    EXPECT_EQ(Read(dir / "new"), "text");
    EXPECT_EQ(Read(dir / "old"), "text");
}

} // namespace
} // namespace ww
