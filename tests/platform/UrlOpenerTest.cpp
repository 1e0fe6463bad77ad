/*
 * Checks which addresses count as openable and what each opener does with them. The recording and
 * logging openers keep a list of accepted addresses, while the system opener starts a program and
 * passes the address to it. For that one the fixture writes a small shell script into a temporary
 * directory; the script saves its arguments to a file, which the test waits for and compares. In
 * all three, a refused address makes Open return false and fill in the error text.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "platform/HttpUrl.h"
#include "platform/Log.h"
#include "platform/LoggingUrlOpener.h"
#include "platform/SystemUrlOpener.h"
#include "support/RecordingUrlOpener.h"

namespace ww {
namespace fs = std::filesystem;
namespace {

TEST(UrlOpenerTest, OnlyAbsoluteHttpAddressesAreAccepted) {
    for (const char* good : {"https://example.com", "http://example.com/a?b=c#d", "HTTPS://Example.com/x"}) {
        EXPECT_TRUE(HttpUrl::IsAllowed(good)) << good;
    }
    // Covers other schemes, a missing scheme or host, blanks and control characters, and a leading
    // hyphen, which a command-line program could take for an option.
    for (const char* bad :
         {"", "example.com", "ftp://example.com", "file:///etc/passwd", "javascript:alert(1)", "https://",
          "https:///path", "http://exa mple.com", "https://example.com/\n--help", "https://example.com/\t",
          "https://example.com/\x7f", "-https://example.com", "market://details?id=x"}) {
        // Fresh for each address, so a message from an earlier one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(HttpUrl::IsAllowed(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(UrlOpenerTest, RecordingOpenerRecordsOnlyAcceptedAddresses) {
    RecordingUrlOpener opener;
    std::string error;
    EXPECT_TRUE(opener.Open("https://example.com/rate", &error));
    EXPECT_FALSE(opener.Open("mailto:someone@example.com", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://example.com/rate"});
}

TEST(UrlOpenerTest, TheHeadlessOpenerLogsAddressesAndStartsNothing) {
    std::vector<std::string> lines;
    // The sink belongs to the whole process and refers to a local list, so it is removed again
    // below, before the fatal check that could leave the test early.
    Log::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    LoggingUrlOpener opener;
    std::string error;
    EXPECT_TRUE(opener.Open("https://example.com/rate", &error)) << error;
    EXPECT_FALSE(opener.Open("file:///etc/passwd", &error));
    EXPECT_FALSE(error.empty());
    Log::SetSink({});
    EXPECT_EQ(opener.Logged(), std::vector<std::string>{"https://example.com/rate"});
    ASSERT_FALSE(lines.empty());
    // The accepted address was opened first, so it must be in the first line logged.
    EXPECT_NE(lines.front().find("https://example.com/rate"), std::string::npos) << lines.front();
}

class SystemUrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, which is why it gets a writable string and why the
        // directory name is read back from it.
        std::string pattern = (fs::temp_directory_path() / "ww-open-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir = pattern;
        script = dir / "fake-opener";
        // The script writes to a temporary name and renames it when done, so a reader that sees
        // "args" finds the complete file.
        std::ofstream out(script);
        // Writes each argument on its own line, as it arrived.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "args").string()
            << ".tmp\"\nmv \"" << (dir / "args").string() << ".tmp\" \"" << (dir / "args").string() << "\"\n";
        // Closed before use so that the whole script has been written out when it is started.
        out.close();
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override {
        // With an error code the clean-up does not throw on a file system error, and a leftover
        // directory does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Polls because the program runs on its own time. After ten seconds it returns a text that no
    // expected value matches, so the failure message shows what happened.
    std::string WaitForArgs() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if (fs::exists(dir / "args")) {
                std::ifstream in(dir / "args");
                std::ostringstream text;
                text << in.rdbuf();
                return text.str();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "(timed out)";
    }
    fs::path dir;
    fs::path script;
};

TEST_F(SystemUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    SystemUrlOpener opener(script.string());
    // Shell syntax in the address must arrive untouched, and create nothing.
    const std::string url = "https://example.com/?q=$(touch%20pwned)&x=`id`;rm";
    std::string error;
    ASSERT_TRUE(opener.Open(url, &error)) << error;
    // The script prints one line per argument, so the address plus a single newline proves that it
    // arrived whole and alone.
    EXPECT_EQ(WaitForArgs(), url + "\n");
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The script may still be exiting when its file appears, so finished children are collected
    // repeatedly until none is left or the time is up.
    while (opener.RunningChildren() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.ReapFinished();
    }
    EXPECT_EQ(opener.RunningChildren(), 0u);
}

TEST_F(SystemUrlOpenerTest, RefusesBadAddressesAndReportsAMissingProgram) {
    SystemUrlOpener opener(script.string());
    std::string error;
    EXPECT_FALSE(opener.Open("file:///etc/passwd", &error));
    EXPECT_FALSE(error.empty());
    // A refused address is turned away before a process is started.
    EXPECT_EQ(opener.RunningChildren(), 0u);

    SystemUrlOpener missing((dir / "no-such-program").string());
    // Emptied so that the text found below must come from the second opener.
    error.clear();
    // The failure to start is reported by Open itself, not left for a later ReapFinished.
    EXPECT_FALSE(missing.Open("https://example.com", &error));
    EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
}

} // namespace
} // namespace ww
