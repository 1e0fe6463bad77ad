// The bot names: the packaged groups (one per language, enough distinct names for the leaderboards),
// the draws from them, and what the reader makes of a damaged file.
#include "versus/RegisterBotName.h"

#include <gtest/gtest.h>

#include <set>

#include "core/ConstValue.h"
#include "platform/DataFiles.h"
#include "platform/Paths.h"
#include "support/LogCapture.h"
#include "tests/versus/VersusScene.h"

namespace {

// The names are looked at from three sides: the object inside a built scene, the static reader fed
// with hand-made text, and a bare object whose file is not there. Draws are compared with the
// loaded groups themselves, so no particular name is assumed. A group's position is the language
// index that GetBotName takes, which is why the reader has to keep damaged groups in their place.
RegisterBotName& PackagedNames(VersusScene& s) {
    return *s.manager->registerBotName;
}

} // namespace

TEST(RegisterBotName, ThePackagedFileHasAGroupOfDistinctNamesPerLanguage) {
    VersusScene s;
    const RegisterBotName& names = PackagedNames(s);
    ASSERT_EQ(names.botNameGroups.size(), 4u); // English, Spanish, German, Italian
    std::set<std::string> all;
    std::size_t total = 0;
    for (const BotNameGroup& g : names.botNameGroups) {
        SCOPED_TRACE(g.name);
        std::set<std::string> distinct(g.botNames.begin(), g.botNames.end());
        EXPECT_EQ(distinct.size(), g.botNames.size());
        EXPECT_GE(g.botNames.size(), 60u);
        all.insert(distinct.begin(), distinct.end());
        total += g.botNames.size();
    }
    // The total counts a shared name once per group, while the set holds it only once.
    EXPECT_EQ(all.size(), total); // no name in two groups
}

TEST(RegisterBotName, NamesAreDrawnFromTheirLanguageAndTheLeaderboardGetsDistinctOnes) {
    VersusScene s;
    const RegisterBotName& names = PackagedNames(s);
    for (int language = 0; language < 4; ++language) {
        const auto& group = names.botNameGroups[static_cast<std::size_t>(language)].botNames;
        const std::set<std::string> inGroup(group.begin(), group.end());
        // As no name is in two groups, a draw from the wrong language could not pass unnoticed.
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(inGroup.contains(names.GetBotName(language)));
    }
    // An index past the groups falls back to the first group's names.
    const auto& first = names.botNameGroups[0].botNames;
    EXPECT_TRUE(std::set<std::string>(first.begin(), first.end()).contains(names.GetBotName(9)));

    const std::vector<std::string> board = names.GetNameLeaderBoard();
    EXPECT_EQ(board.size(), static_cast<std::size_t>(ConstValue::LEADER_BOARD_COUNT));
    // The board must not repeat a name, unlike single draws with GetBotName, which may.
    EXPECT_EQ(std::set<std::string>(board.begin(), board.end()).size(), board.size());
}

TEST(RegisterBotName, TheReaderKeepsTheLanguageOrderOfADamagedFile) {
    std::vector<BotNameGroup> groups;
    std::string error;
    std::vector<std::string> problems;
    ASSERT_TRUE(RegisterBotName::FromJson(R"({"private_ad":[{"name":"A","botNames":["Ana",7,"",")" +
                                              std::string(80, 'z') +
                                              R"("]},"x",{"name":"C"},{"name":"D","botNames":["Dora"]}]})",
                                          groups, error, &problems));
    // The text "x" and the group without names stay as empty groups. If they were dropped, Dora's
    // group would move from index 3 to 1 and answer for another language.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].botNames, std::vector<std::string>{"Ana"});
    EXPECT_TRUE(groups[1].botNames.empty());
    EXPECT_TRUE(groups[2].botNames.empty());
    EXPECT_EQ(groups[3].botNames, std::vector<std::string>{"Dora"});
    // Three entries beside Ana (a number, an empty name and one of 80 letters), the group that is
    // a string, and the group without botNames.
    EXPECT_EQ(problems.size(), 5u);

    // Not an object, cut off, and too long. The last is well-formed, and a string in place of a
    // group was tolerated above, so its size is what refuses it.
    for (const std::string& bad : {std::string("[]"), std::string("{\"private_ad\":"),
                                   "{\"private_ad\":[\"" + std::string(300'000, 'a') + "\"]}"}) {
        // Filled beforehand to show that a failed read leaves the caller's groups as they were.
        std::vector<BotNameGroup> untouched = {BotNameGroup{"keep", {"Keep"}}};
        EXPECT_FALSE(RegisterBotName::FromJson(bad, untouched, error));
        EXPECT_EQ(untouched.size(), 1u);
    }
}

TEST(RegisterBotName, AMissingFileIsReportedAndNamesFallBack) {
    ww::DataFiles files(ww::DefaultDataDirectory() / "no-such-folder");
    RegisterBotName names;
    LogCapture log;
    EXPECT_FALSE(names.Load(files));
    EXPECT_TRUE(log.Has(ww::LogLevel::Warn, "\"botnames.json\""));
    EXPECT_EQ(names.GetBotName(0), "Player");
    // The single fallback name is not repeated to fill the board; without groups it stays empty,
    // so callers have to expect fewer names than LEADER_BOARD_COUNT.
    EXPECT_TRUE(names.GetNameLeaderBoard().empty());
}
