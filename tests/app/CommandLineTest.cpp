#include "app/CommandLine.h"

#include <gtest/gtest.h>

using ww::CommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
    auto r = CommandLine::Parse({"--headless",
                                 "--save-dir",
                                 "saves",
                                 "--data-dir",
                                 "content",
                                 "--seed",
                                 "18446744073709551615",
                                 "--now",
                                 "2026-03-15T10:00:00",
                                 "--offline",
                                 "--lang",
                                 "3",
                                 "--window",
                                 "720x1280",
                                 "--log",
                                 "--script",
                                 "a.txt",
                                 "--screenshot",
                                 "shot.png",
                                 "--frames",
                                 "5"});
    ASSERT_TRUE(r.Ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.saveDir->string(), "saves");
    EXPECT_EQ(o.dataDir->string(), "content");
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.now->ToIso(), "2026-03-15T10:00:00");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(*o.lang, 3);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.log);
    EXPECT_EQ(o.script->string(), "a.txt");
    EXPECT_EQ(o.screenshot->string(), "shot.png");
    EXPECT_EQ(*o.frames, 5);
    EXPECT_FALSE(o.help);
}

TEST(CommandLineTest, DefaultsWithoutOptions) {
    auto r = CommandLine::Parse(std::vector<std::string>{});
    ASSERT_TRUE(r.Ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.windowWidth, 540);
    EXPECT_EQ(r.options.windowHeight, 960);
    EXPECT_FALSE(r.options.seed || r.options.now || r.options.script || r.options.frames);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).options.help);
}

TEST(CommandLineTest, RejectsBadValuesWithAMessageNamingTheOption) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12abc"},
        {"--seed", "99999999999999999999"},
        {"--now", "2026-13-01"},
        {"--now", "tomorrow"},
        {"--window", "540"},
        {"--window", "0x960"},
        {"--window", "540x960x2"},
        {"--window", "10x10"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--lang", "x"},
        {"--save-dir", ""},
        {"--script"},
        {"--bogus"},
    };
    for (const auto& args : bad) {
        auto r = CommandLine::Parse(args);
        EXPECT_FALSE(r.Ok()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, UsageListsTheOptions) {
    std::string u = CommandLine::Usage();
    for (const char* opt :
         {"--help", "--headless", "--save-dir", "--data-dir", "--seed", "--now", "--offline", "--lang",
          "--window", "--log", "--script", "--screenshot", "--frames"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}
