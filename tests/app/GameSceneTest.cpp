// The assembled game: the menu starts classic play, the plain popups wired here do what they offer, and
// the back key follows the screens' rules.
#include "app/GameScene.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "platform/DataFiles.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/Text.h"
#include "progression/GoldResource.h"
#include "services/AdvertisementsManager.h"
#include "services/DictionaryWordManager.h"
#include "services/LocalizationManager.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "support/RecordingUrlOpener.h"
#include "ui/PopupManager.h"

namespace {

struct Game {
    GameSceneParts parts;
    GameHarness h;
    Game()
        : h([this] {
              GameHarnessOptions o;
              o.build = [this](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
              return o;
          }()) {
        h.Advance(0.3f);
    }
    bool Active(const std::string& path) {
        ww::Node* n = h.Find(path);
        return n && n->ActiveInHierarchy();
    }
};

} // namespace

TEST(GameScene, TheMenuOpensTheFirstLevelAndTheBackKeyReturns) {
    Game g;
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
    ASSERT_TRUE(g.h.Tap("menu/play"));
    g.h.Advance(1.5f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "game");
    EXPECT_TRUE(g.Active("game/board/cells"));
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.5f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
}

TEST(GameScene, RateUsOpensTheStorePageOrWaitsForLater) {
    Game g;
    auto* popups = g.parts.popups;
    popups->Show("rateus");
    g.h.Advance(0.5f);
    ASSERT_TRUE(g.Active("popups/rateus"));
    ASSERT_TRUE(g.h.Tap("popups/rateus/card/secondary"));
    g.h.Advance(0.5f);
    EXPECT_FALSE(g.Active("popups/rateus"));
    EXPECT_TRUE(g.h.Urls().Opened().empty());

    popups->Show("rateus");
    g.h.Advance(0.5f);
    ASSERT_TRUE(g.h.Tap("popups/rateus/card/primary"));
    g.h.Advance(0.5f);
    EXPECT_FALSE(g.Active("popups/rateus"));
    EXPECT_EQ(g.h.Urls().Opened().size(), 1u);
    EXPECT_TRUE(g.parts.data->GetBool("rateUs"));
}

TEST(GameScene, ALevelWhoseGridDoesNotFitItsWordsIsSkippedWithAMessageAndTheNextOneOpens) {
    Game g;
    LogCapture log;
    // The grid's words no longer match the cells: DOWN would run off a one-line board.
    g.h.Files().SetOverride(
        "levels/en/classic/1_Data",
        R"({"x":1,"y":1,"lettersInLevel":"WODN","dataWords":"{\"private_ad\":[\"{\\\"word\\\":\\\"DOWN\\\",\\\"vertical\\\":true,\\\"startX\\\":0,\\\"startY\\\":0}\"]}","datalettersHasCoinBonus":"{\"private_ad\":[\"{\\\"private_ad\\\":[false]}\"]}","dataGridCharacters":"{\"private_ad\":[\"{\\\"private_ad\\\":[\\\"D\\\"]}\"]}"})");
    ASSERT_TRUE(g.h.Tap("menu/play"));
    g.h.Advance(1.f);
    log.Stop();
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
    EXPECT_FALSE(g.parts.game->IsAnimationPlaying()) << "the menu takes touches again";
    EXPECT_TRUE(log.Has(ww::LogLevel::Error, "levels/en/classic/1_Data"))
        << "a diagnostic line names the file";
    ASSERT_TRUE(g.Active("popups/message"));
    EXPECT_EQ(g.h.Find("popups/message/card/text")->GetComponent<ww::Text>()->text,
              "This level could not be opened, so it has been skipped.");
    EXPECT_EQ(g.parts.game->LastLevel(), 1) << "the player goes on past it";
    EXPECT_FALSE(g.parts.data->GetBool("level_0_0_0")) << "a skipped level is not completed";

    ASSERT_TRUE(g.h.Tap("menu/play")) << "the message lets presses through to the play button";
    g.h.Advance(1.5f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "game");
    ASSERT_NE(g.parts.game->GetCurrentLevelData(), nullptr);
    EXPECT_EQ(g.parts.game->GetCurrentLevelData()->ID, 1);
}

TEST(GameScene, TheSimulatedAdCardsSpeakThePlayersLanguage) {
    ww::SimulatedAdMediation simulated;
    GameSceneParts parts;
    GameHarnessOptions o;
    o.build = [&](ww::Scene& scene, ww::Node& root) {
        parts = GameScene::Build(scene, root);
        simulated.Attach(scene);
        AdvertisementsManager::Instance()->mediation = &simulated;
    };
    GameHarness h(o);
    h.Advance(0.3f);
    // Each word of the card and the banner, and the key of the language table it comes from.
    const std::vector<std::pair<const char*, const char*>> words = {
        {"ads/banner/badge/label", "ad_badge"}, {"ads/banner/caption", "ad_banner"},
        {"ads/card/title", "ad_title"},         {"ads/card/creative/headline", "ad_headline"},
        {"ads/card/creative/body", "ad_body"},  {"ads/card/skip/label", "ad_skip"},
        {"ads/card/close/label", "close"},      {"ads/card/kind", "ad_videokind"},
        {"ads/card/message", "ad_watchtoearn"},
    };
    auto text = [&](const char* path) { return h.Find(path)->GetComponent<ww::Text>()->text; };
    std::set<std::string> titles;
    for (int language = 0; language < 4; ++language) {
        // The first language with the card closed, the others while a video shows.
        if (language == 1)
            simulated.ShowRewardedVideo([](bool) {});
        parts.localization->UpdateLocalization(language);
        h.Frames(1);
        if (language == 0)
            simulated.ShowRewardedVideo([](bool) {});
        for (const auto& [path, key] : words) {
            const std::string expected = parts.localization->SearchLocalization(key);
            ASSERT_FALSE(expected.empty()) << key << " in language " << language;
            EXPECT_EQ(text(path), expected) << path << " in language " << language;
        }
        titles.insert(text("ads/card/title"));
    }
    EXPECT_EQ(titles.size(), 4u) << "each language has its own word for the card's title";

    h.Advance(ww::SimulatedAdMediation::VIDEO_SECONDS + 0.1f);
    EXPECT_EQ(text("ads/card/message"), parts.localization->SearchLocalization("ad_rewardearned"));
    simulated.ShowInterstitial(); // refused while the video's card is up
    ASSERT_TRUE(h.Tap("ads/card/close"));
    h.Frames(2);
    simulated.ShowInterstitial();
    EXPECT_EQ(text("ads/card/kind"), parts.localization->SearchLocalization("ad_interstitialkind"));
}

TEST(GameScene, TheBackKeyClosesThePopupsWithACloseButtonOnceNoAnimationPlays) {
    // Over the main screen and over a level whose intro has ended: the back key closes the popup on
    // top when it may (it has its own close button); the win and chapter-reward popups are left to
    // their buttons, which lead on to the next level and pay the reward.
    struct Case {
        const char* id;
        bool closes;
    };
    const Case cases[] = {{"freegold", true},    {"pigbank", true}, {"rateus", true}, {"extraword", true},
                          {"freemeaning", true}, {"win", false},    {"reward", false},
                          {"dictionary", true},  {"dictionarypurchase", true}};
    for (bool inLevel : {false, true}) {
        Game g;
        if (inLevel) {
            ASSERT_TRUE(g.h.Tap("menu/play"));
            g.h.Advance(1.5f);
            ASSERT_FALSE(g.parts.game->IsAnimationPlaying());
        }
        const std::string screen = inLevel ? "game" : "menu";
        for (const Case& c : cases) {
            const std::string path = std::string("popups/") + c.id;
            g.parts.popups->Show(c.id);
            g.h.Advance(0.7f);
            ASSERT_TRUE(g.Active(path)) << c.id;
            g.h.Key(ww::Key::Escape);
            g.h.Advance(0.5f);
            EXPECT_EQ(g.Active(path), !c.closes) << c.id << " over " << screen;
            EXPECT_EQ(g.parts.navigator->CurrentScreenId(), screen) << c.id;
            g.parts.popups->Hide(c.id);
            g.h.Advance(0.5f);
        }
    }
}

TEST(GameScene, TheBackKeyWaitsForTheLevelsIntroBeforeItClosesAPopup) {
    // The rate-us popup opens as a tenth level starts, while its wheel intro still plays.
    Game g;
    ASSERT_TRUE(g.h.Tap("menu/play"));
    g.h.Frames(1);
    g.parts.popups->Show("rateus");
    g.h.Advance(0.3f);
    ASSERT_TRUE(g.parts.game->IsAnimationPlaying());
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.3f);
    EXPECT_TRUE(g.Active("popups/rateus")) << "ignored during the intro";
    g.h.Advance(1.f);
    ASSERT_FALSE(g.parts.game->IsAnimationPlaying());
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.5f);
    EXPECT_FALSE(g.Active("popups/rateus"));
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "game");
}

// A pressed board cell sells its word's meaning for the wallet's gold in English only; closing the
// sale with a video ready offers it once more, and that video buys the word without a charge.
TEST(GameScene, ABoardCellSellsItsWordsMeaningInEnglishOnly) {
    Game g;
    ASSERT_TRUE(g.h.Tap("menu/play"));
    g.h.Advance(1.5f);
    ASSERT_TRUE(g.h.Tap("game/board/cells/cell3")); // the O of DOWN, in no other word
    g.h.Advance(0.7f);
    ASSERT_TRUE(g.Active("popups/dictionarypurchase"));
    EXPECT_EQ(g.h.Find("popups/dictionarypurchase/card/buy/label")->GetComponent<ww::Text>()->text, "120");
    ASSERT_TRUE(g.h.Tap("popups/dictionarypurchase/card/close"));
    g.h.Advance(0.7f);
    EXPECT_FALSE(g.Active("popups/dictionarypurchase"));
    ASSERT_TRUE(g.Active("popups/freemeaning"));
    ASSERT_TRUE(g.h.Tap("popups/freemeaning/card/primary"));
    g.h.Advance(1.f);
    EXPECT_TRUE(g.Active("popups/dictionary"));
    EXPECT_EQ(g.h.Find("popups/dictionary/card/word")->GetComponent<ww::Text>()->text, "****");
    EXPECT_TRUE(g.parts.dictionary->PurchaseWordDictionary("DOWN"));
    EXPECT_EQ(g.parts.gold->GetResourceValue(), 200.f);
    g.parts.popups->HideAllPopUpActive();
    g.h.Advance(0.7f);

    // The bought word opens straight to its meanings.
    ASSERT_TRUE(g.h.Tap("game/board/cells/cell3"));
    g.h.Advance(0.7f);
    EXPECT_FALSE(g.Active("popups/dictionarypurchase"));
    EXPECT_TRUE(g.Active("popups/dictionary/card/meanings"));
    g.parts.popups->HideAllPopUpActive();
    g.h.Advance(0.7f);

    g.parts.localization->UpdateLocalization(1);
    g.h.Advance(0.5f);
    g.h.Tap("game/board/cells/cell3");
    g.h.Advance(0.7f);
    EXPECT_FALSE(g.Active("popups/dictionarypurchase"));
    EXPECT_FALSE(g.Active("popups/dictionary"));
}
