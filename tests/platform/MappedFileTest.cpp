/*
 * Opens files made in a temporary directory through MappedFile, checking which are accepted, what
 * a refusal reports, and that the bytes keep their address as ownership moves from object to
 * object.
 */
#include "platform/MappedFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "support/TempDirTest.h"

namespace ww {
namespace fs = std::filesystem;
namespace {

using MappedFileTest = test::TempDirTest;

TEST_F(MappedFileTest, TakesOnlyRegularFilesOfOneByteUpToTheLimit) {
    Make("empty", "");
    // The explicit length matters: built from the literal alone, the string would stop at the zero
    // and hold 2 bytes, not 4.
    Make("four", std::string("ab\0d", 4)); // a zero byte inside is kept
    Make("five", "abcde");
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0); // no writer: an ordinary open would wait
    struct Case {
        const char* name;
        const char* content; // null: refused
        std::size_t size;
        const char* reason;
    };
    const Case cases[] = {
        {"four", "ab\0d", 4, ""},
        {"empty", nullptr, 0, "empty"},
        {"five", nullptr, 0, "larger than 4 bytes"},
        {"folder", nullptr, 0, "not a regular file"},
        {"fifo", nullptr, 0, "not a regular file"},
        {"missing", nullptr, 0, "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // With a limit of 4, "four" sits exactly on it and opens, while "five" is one byte over
        // and is refused.
        const MappedFile f = MappedFile::Open(dir / c.name, 4, &error);
        if (c.content) {
            EXPECT_EQ(error, "");
            // Stops the test on a wrong size, before the next line reads that many bytes.
            ASSERT_EQ(f.Size(), c.size);
            EXPECT_EQ(std::string(f.Data(), f.Size()), std::string(c.content, c.size));
        } else {
            EXPECT_TRUE(f.Empty());
            EXPECT_EQ(f.Data(), nullptr);
            EXPECT_NE(error.find(c.name), std::string::npos) << error; // names the file
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

TEST_F(MappedFileTest, BytesStayWhereTheyAreWhenMovedAndGoWithTheLastOwner) {
    const std::string text(100000, 'x');
    // 100000 + 3 bytes, well under the limit of 1048576.
    MappedFile a = MappedFile::Open(Make("big", text + "end"), 1u << 20);
    ASSERT_EQ(a.Size(), text.size() + 3);
    const char* data = a.Data();
    MappedFile b = std::move(a);
    EXPECT_TRUE(a.Empty());
    EXPECT_EQ(b.Data(), data); // a font face opened from the bytes keeps pointing at them
    MappedFile c;
    // Move assignment into an empty object, where the step above was move construction.
    c = std::move(b);
    EXPECT_EQ(c.Data(), data);
    EXPECT_EQ(std::string(c.Data() + text.size(), 3), "end");
    // From here the old pointer must not be read, so only emptiness is checked.
    c = MappedFile{};
    EXPECT_TRUE(c.Empty());
}

} // namespace
} // namespace ww
