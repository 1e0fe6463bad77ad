/*
 * Checks how command-line arguments become an options object, and how bad ones are reported. Each
 * parse returns a result holding the options and an error text; the tests look at Ok() first and
 * then at one of the two. Accepted input is compared field by field, while refused input must give
 * a message that names the option. Start dates get an extra check: an accepted one must also
 * survive being written to the save format's JSON and read back.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include "core/DateTimeData.h"

using ww::CommandLine;

TEST(CommandLineTest, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so parsing it through a signed or
    // narrower type would fail here.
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
                                 "--software-renderer",
                                 "--no-daily-gift",
                                 "--script",
                                 "a.txt",
                                 "--screenshot",
                                 "shot.png",
                                 "--frames",
                                 "5"});
    // ASSERT ends the test on a failed parse, so the optionals below aren't dereferenced after an
    // error.
    ASSERT_TRUE(r.Ok()) << r.error;
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.noDailyGift);
    EXPECT_EQ(o.saveDir->string(), "saves");
    EXPECT_EQ(o.dataDir->string(), "content");
    EXPECT_EQ(*o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.now->ToIso(), "2026-03-15T10:00:00");
    EXPECT_TRUE(o.offline);
    EXPECT_EQ(*o.lang, 3);
    // Width comes before height: 720x1280 gives 720 and 1280.
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_TRUE(o.log);
    EXPECT_TRUE(o.softwareRenderer);
    EXPECT_EQ(o.script->string(), "a.txt");
    EXPECT_EQ(o.screenshot->string(), "shot.png");
    EXPECT_EQ(*o.frames, 5);
    EXPECT_FALSE(o.help);
}

TEST(CommandLineTest, DefaultsWithoutOptions) {
    auto r = CommandLine::Parse(std::vector<std::string>{});
    ASSERT_TRUE(r.Ok());
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.softwareRenderer);
    EXPECT_EQ(r.options.windowWidth, 540);
    EXPECT_EQ(r.options.windowHeight, 960);
    // The || chain is false only when all four optionals are empty, so one check covers them.
    EXPECT_FALSE(r.options.seed || r.options.now || r.options.script || r.options.frames);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).options.help);
}

TEST(CommandLineTest, RejectsBadValuesWithAMessageNamingTheOption) {
    // The option must come first in each row, because the loop searches the error for args[0].
    // Rows cover missing, malformed and out-of-range values plus an unknown option. For example,
    // 99999999999999999999 is all digits but exceeds 2^64 - 1, and 10x10 is well formed but still
    // refused as a window size.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "12abc"},
        {"--seed", "99999999999999999999"},
        {"--now", "2026-13-01"},
        {"--now", "tomorrow"},
        {"--now", "0000-01-01"},
        {"--now", "0999-12-31T23:59:59"},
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
        // The size check keeps one-element rows such as {"--seed"} from reading args[1].
        EXPECT_FALSE(r.Ok()) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
    }
}

TEST(CommandLineTest, NowTakesTheYearsASavedDateCanHold) {
    // The cases sit on both edges of the range: 0999-12-31T23:59:59 is one second before the first
    // accepted moment. The accepted ones also cover a date alone and a time without seconds.
    const std::pair<const char*, bool> cases[] = {
        {"1000-01-01", true},           {"9999-12-31T23:59:59", true}, {"1970-01-01T00:00", true},
        {"0999-12-31T23:59:59", false}, {"0000-01-01", false},         {"0001-01-01", false},
    };
    for (const auto& [date, accepted] : cases) {
        auto r = CommandLine::Parse({"--now", date});
        EXPECT_EQ(r.Ok(), accepted) << date << ": " << r.error;
        if (accepted) {
            ASSERT_TRUE(r.options.now) << date;
            // Only the first ten characters, the date part, are compared, since the inputs differ
            // in how much time they spell out.
            EXPECT_EQ(r.options.now->ToIso().substr(0, 10), std::string(date).substr(0, 10));
            // The next start reads the date the game saved.
            const ww::DateTime& d = *r.options.now;
            // Two separate objects are used, so the read starts from defaults and not from the
            // values just saved. Only the success of the read is checked.
            DateTimeData saved, read;
            saved.year = d.year;
            saved.month = d.month;
            saved.day = d.day;
            saved.hour = d.hour;
            saved.minute = d.minute;
            saved.second = d.second;
            EXPECT_TRUE(read.ReadJsonText(saved.ToJsonText())) << saved.ToJsonText();
        } else {
            EXPECT_NE(r.error.find("1000-01-01 to 9999-12-31"), std::string::npos) << r.error;
        }
    }
}

TEST(CommandLineTest, UsageListsTheOptions) {
    std::string u = CommandLine::Usage();
    // EXPECT lets the loop continue, so one run reports every option absent from the usage text.
    for (const char* opt :
         {"--help", "--headless", "--save-dir", "--data-dir", "--seed", "--now", "--offline", "--lang",
          "--window", "--log", "--software-renderer", "--no-daily-gift", "--script", "--screenshot", "--frames",
          "--dictionary-url", "--dictionary-key-file"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}
