// The assembled game: the menu starts classic play, the plain popups wired here do what they offer, and
// the back key follows the screens' rules.
#include "app/GameScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <utility>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "platform/Button.h"
#include "platform/DataFiles.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/SimulatedAdMediation.h"
#include "platform/Text.h"
#include "play/WinPopup.h"
#include "progression/GoldResource.h"
#include "progression/StatsManager.h"
#include "services/AdsLocalPopup.h"
#include "services/AdvertisementsManager.h"
#include "services/DictionaryWordManager.h"
#include "services/LocalizationManager.h"
#include "support/FakeAdMediation.h"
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
    // The back key opens the settings, whose home button leads back to the menu.
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.8f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "game");
    ASSERT_TRUE(g.h.Tap("popups/settings/card/home"));
    g.h.Advance(0.5f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
}

TEST(GameScene, ALevelStartedInTheGamesFirstMomentsKeepsItsBoard) {
    // Every mode clears the shared board a moment after the game starts; the level a quick player has
    // already started by then must keep its cells.
    GameSceneParts parts;
    GameHarness h([&parts] {
        GameHarnessOptions o;
        o.build = [&parts](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
        return o;
    }());
    // The player taps play from the first frame on, until the level starts.
    for (int frame = 0; frame < 120 && parts.navigator->CurrentScreenId() != "game"; ++frame)
        if (!h.Tap("menu/play"))
            h.Frames(1);
    ASSERT_EQ(parts.navigator->CurrentScreenId(), "game");
    h.Advance(1.5f);
    int shown = 0;
    for (const auto& slot : h.Find("game/board/grid")->Children())
        shown += slot->ActiveSelf() ? 1 : 0;
    EXPECT_GT(shown, 0) << "the first level's cells are on the board";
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

// The furthest classic level is a statistic of its own: winning a level sets it to the highest level
// over every language, so playing a language the player is less far in never lowers it.
TEST(GameScene, WinningAClassicLevelSetsTheFurthestLevelOverAllLanguages) {
    struct Case {
        const char* progress; // the saved last level per language
        float furthest;       // the statistic after winning English level 1
    };
    const Case cases[] = {{"", 1.f}, {"{\"private_ad\":[0,9,0,0]}", 9.f}};
    for (const Case& c : cases) {
        GameSceneParts parts;
        GameHarnessOptions o;
        if (*c.progress)
            o.prefStrings["data"] = R"({"private_ad":[{"dataName":"lastLevelLanguage","valueString":)" +
                                    nlohmann::json(std::string(c.progress)).dump() + "}]}";
        o.build = [&parts](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
        GameHarness h(o);
        h.Advance(0.3f);
        ASSERT_TRUE(h.Tap("menu/play"));
        h.Advance(1.5f);
        for (const char* word : {"down", "won", "now", "don"}) {
            h.Type(word);
            h.Key(ww::Key::Enter);
            h.Advance(0.8f);
        }
        h.Advance(3.f);
        EXPECT_TRUE(parts.data->GetBool("level_0_0_0")) << c.progress;
        EXPECT_EQ(parts.stats->GetStatsValue("lastlevelclassicmode"), c.furthest) << c.progress;
        EXPECT_EQ(parts.data->GetFloat("lastlevelclassicmode_statsversus"), c.furthest) << c.progress;
    }
}

// The extra-words button stands under the win's result: the shade covers it, and a tap there while the
// win popup is up opens no extra-words popup over it.
TEST(GameScene, TheExtraWordsButtonLiesUnderTheWinsResult) {
    Game g;
    ASSERT_TRUE(g.h.Tap("menu/play"));
    g.h.Advance(1.5f);
    ww::Node* button = g.h.Find("game/extraWords");
    ww::Node* result = g.h.Find("game/result");
    ASSERT_TRUE(button && result);
    EXPECT_LT(button->SiblingIndex(), result->SiblingIndex());
    for (const char* word : {"down", "won", "now", "don"}) {
        g.h.Type(word);
        g.h.Key(ww::Key::Enter);
        g.h.Advance(0.8f);
    }
    g.h.Advance(6.f);
    auto top = [&] {
        PopUpFrameWork::Popup* p = g.parts.popups->LastPopup();
        return p ? p->PopupName() : std::string();
    };
    ASSERT_EQ(top(), WinPopup::POPUP_ID);
    g.h.Tap("game/extraWords");
    g.h.Advance(0.5f);
    EXPECT_EQ(top(), WinPopup::POPUP_ID);
}

// The free-coins video button: pressable while a video is ready, locked for half a second after a press
// even though another video is ready, so one tap never plays two videos; open again, it follows the
// readiness at once.
TEST(GameScene, TheFreeCoinsVideoButtonLocksForHalfASecondAfterAPress) {
    Game g;
    const int gold = g.parts.data->GetInt("gold");
    ASSERT_TRUE(g.h.Tap("header/gold/plus"));
    g.h.Advance(0.6f);
    auto* watch = g.h.Find("popups/freegold/card/watch")->GetComponent<ww::Button>();
    ASSERT_TRUE(watch);
    EXPECT_TRUE(watch->interactable);
    ASSERT_TRUE(g.h.Tap("popups/freegold/card/watch"));
    EXPECT_FALSE(watch->interactable);
    g.h.Advance(0.2f);
    ASSERT_TRUE(g.h.Ads().rewardedVideoReady);
    EXPECT_FALSE(watch->interactable) << "a video is ready, yet the button waits";
    g.h.Advance(0.5f);
    EXPECT_EQ(g.h.Ads().videosShown, 1);
    EXPECT_GT(g.parts.data->GetInt("gold"), gold) << "the watched video paid";

    g.parts.popups->Show("freegold");
    g.h.Advance(0.1f);
    EXPECT_TRUE(watch->interactable);
    g.h.Ads().rewardedVideoReady = false;
    g.h.Frames(1);
    EXPECT_FALSE(watch->interactable);
}

// The house-ads strip in the game: only for a save with the feature, under the popups that ask for it
// (free coins, piggy bank), and a press opens the ad's address.
TEST(GameScene, TheHouseAdsShowUnderFreeCoinsOnlyWithTheFeature) {
    for (const bool feature : {false, true}) {
        GameHarnessOptions o;
        if (feature)
            o.prefStrings["data"] =
                R"({"private_ad":[{"dataName":"adsLocalFeature","valueString":"","valueInt":1,"valueFloat":0.0}]})";
        GameSceneParts parts;
        o.build = [&parts](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
        GameHarness h(o);
        h.Advance(0.3f);
        auto strip = [&h] { return h.Find("houseAds/strip")->ActiveInHierarchy(); };
        EXPECT_FALSE(strip());
        ASSERT_TRUE(h.Tap("header/gold/plus"));
        h.Advance(0.6f);
        EXPECT_EQ(strip(), feature);
        parts.popups->Show("rateus"); // asks for no house ads
        h.Advance(0.6f);
        EXPECT_FALSE(strip());
        parts.popups->HideAllPopUpActive();
        h.Advance(0.6f);
        EXPECT_FALSE(strip());
        if (!feature)
            continue;
        ASSERT_TRUE(h.Tap("header/piggy"));
        h.Advance(0.6f);
        ASSERT_TRUE(strip());
        ASSERT_TRUE(h.Tap("houseAds/strip/list/content/list_item/ad/pill"));
        EXPECT_EQ(h.Urls().Opened(), (std::vector<std::string>{"https://tile-garden.example.com/android"}));
    }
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
