/*
 * Checks the log's on/off switch, the prefix of each level on stderr and the sink that receives
 * lines as well. Switch and sink are shared by the whole process, so the fixture puts both back
 * after each test.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ww {
namespace {

class LogTest : public ::testing::Test {
protected:
    // One test's sink refers to a local vector, so it must not stay set once that test has ended.
    void TearDown() override {
        Log::SetSink(nullptr);
        Log::SetEnabled(false);
    }
};

TEST_F(LogTest, OffByDefaultPrintsNothing) {
    EXPECT_FALSE(Log::Enabled());
    ::testing::internal::CaptureStderr();
    Log::Info("quiet");
    Log::Error("still quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogTest, EnabledPrintsEachLevelWithItsPrefix) {
    Log::SetEnabled(true);
    ::testing::internal::CaptureStderr();
    Log::Info("one");
    Log::Warn("two");
    Log::Error("three");
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("[info] one\n"), std::string::npos);
    EXPECT_NE(out.find("[warn] two\n"), std::string::npos);
    EXPECT_NE(out.find("[error] three\n"), std::string::npos);
}

TEST_F(LogTest, SinkReceivesEveryLineEvenWhenPrintingIsOff) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    Log::SetSink(
        [&](LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
    ::testing::internal::CaptureStderr();
    Log::Warn("captured");
    // The explicit length keeps the text from ending at the embedded zero: 4 + 1 + 3 = 8
    // characters, all of which must reach the sink.
    Log::Error(std::string_view("with\0nul", 8));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogLevel::Warn);
    EXPECT_EQ(lines[0].second, "captured");
    EXPECT_EQ(lines[1].second.size(), 8u);

    Log::SetSink(nullptr);
    Log::Info("not captured");
    EXPECT_EQ(lines.size(), 2u);
}

} // namespace
} // namespace ww
