// Extra words: recognising and collecting them through the play controller, the found animation, the
// indicator, the popup and its two claims, and the collection across a restart.
#include <gtest/gtest.h>

#include "core/JsonArray.h"
#include "platform/Button.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "play/ExtraWord.h"
#include "play/ExtraWordBuilder.h"
#include "play/ExtraWordPopup.h"
#include "play/LetterShowObj.h"
#include "play/WheelBuilder.h"
#include "progression/GoldResource.h"
#include "progression/HudBuilder.h"
#include "services/AdvertisementsManager.h"
#include "support/FakeAdMediation.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"
#include "ui/PoolsManager.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/ProgressSliderObj.h"

namespace {

// Gives WORD0, WORD1 and so on. A count of 0 gives an empty list, which ExtraScene takes as no
// saved collection at all.
std::vector<std::string> Words(int count) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i)
        words.push_back("WORD" + std::to_string(i));
    return words;
}

// The fields are filled while the harness runs the build callback, so they are usable once the
// constructor has returned. That callback keeps a pointer to this object, so a scene must stay
// where it was made. The harness is declared last and is therefore destroyed first, while the
// structs its scene was built with still exist.
struct ExtraScene {
    CoreScene core;
    HudParts hud;
    ExtraWord* extra = nullptr;
    ww::Node* game = nullptr;
    std::unique_ptr<GameHarness> h;

    // Raw savedText takes precedence over the word list, which lets a test store text that is no
    // valid collection. With both empty no record is written, and the scene starts like a first
    // launch.
    explicit ExtraScene(const std::vector<std::string>& saved = {}, const std::string& savedText = {}) {
        std::map<std::string, std::string> prefs;
        const std::string text = !savedText.empty() ? savedText
                                 : saved.empty()    ? ""
                                                    : JsonArray::ToJson(saved);
        if (!text.empty())
            prefs["data"] = coretest::Record({{"extraWordsData", text, 0, 0.f}});
        GameHarnessOptions opts = coretest::Options(core, {}, prefs);
        auto buildCore = opts.build;
        // The core's own build runs first because the rest hangs on it: the ExtraWord component
        // goes onto the node of core.game, which does not exist before then.
        opts.build = [this, buildCore](ww::Scene& scene, ww::Node& root) {
            buildCore(scene, root);
            ww::Node& managers = root.AddChild("managers");
            managers.AddComponent<PopUpFrameWork::PopupManager>();
            auto& pools = managers.AddChild("pools").AddComponent<PoolsManager>();
            pools.letterShowObjTemplate.create = [](ww::Node& under) -> ww::Node& {
                return WheelBuilder::BuildLetterShow(under, 150).GetNode();
            };
            pools.letterShowObjTemplate.size = {150, 150};
            managers.AddChild("ads").AddComponent<AdvertisementsManager>();
            ww::Node& header = root.AddChild("header");
            header.Rect().SetCentered({1080, 160}, {0, 880});
            hud = HudBuilder::Build(scene, header, managers, {}, &pools);
            extra = &core.game->GetNode().AddComponent<ExtraWord>();
            // The links are set by hand: the claims pay into the gold resource that the tests read
            // through Gold(), and the controller reaches the collection through its extraWord
            // pointer.
            extra->goldResource = hud.gold;
            core.game->extraWord = extra;
            game = &root.AddChild("game");
            ExtraWordBuilder::BuildExtraWordButton(scene, *game, *extra, {-420, -300});
            ExtraWordBuilder::BuildExtraWordPopup(scene, PopupKit::BuildLayer(root), *extra);
        };
        h = std::make_unique<GameHarness>(opts);
        h->Advance(0.2f);
    }

    float Gold() const { return hud.gold->GetResourceValue(); }
    bool Indicator() { return h->Find("game/extraWords/indicator")->ActiveSelf(); }
    ww::Button& Button(const std::string& name) {
        return *h->Find("popups/extraword/card/" + name)->GetComponent<ww::Button>();
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the checks after it
    // still run.
    void OpenPopup() {
        ASSERT_TRUE(h->Tap("game/extraWords"));
        h->Advance(0.5f);
        ASSERT_TRUE(h->Find("popups/extraword")->ActiveInHierarchy());
    }
    // Steps one frame at a time, 60 to the second, and notes each change of the gold. Icons
    // landing in the same frame would show up as one larger step, so three entries also prove
    // three separate arrivals.
    std::vector<float> GoldLandings(float seconds) {
        std::vector<float> steps;
        float last = Gold();
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            h->Frames(1);
            if (Gold() != last)
                steps.push_back(Gold() - last);
            last = Gold();
        }
        return steps;
    }
    std::string SavedText() { return core.data->GetString("extraWordsData"); }
};

} // namespace

TEST(ExtraWord, OnlySelectionsThatAreNoTargetWordAreCollectedAsTheyWereFormed) {
    ExtraScene s;
    s.core.game->PlayGameLastLevel(); // CAT and ACT; the list holds CAT and TAC
    s.core.game->CheckSelectWord("CAT", {});
    EXPECT_TRUE(s.extra->GetExtraWordsFound().empty()); // a target word first and foremost
    s.core.game->CheckSelectWord("tac", {});
    // The word was typed in lower case while the list has TAC: the lookup ignores case, but the
    // collection and the saved text keep the spelling that was passed in.
    EXPECT_EQ(s.extra->GetExtraWordsFound(), (std::vector<std::string>{"tac"}));
    EXPECT_EQ(s.SavedText(), JsonArray::ToJson(std::vector<std::string>{"tac"}));
    s.core.game->CheckSelectWord("tac", {}); // collected before: the button pulses, nothing else
    // Two samples of the same pulse: at 0.3 s the button is still visibly enlarged, at 0.7 s it is
    // back to exactly its normal scale.
    s.h->Advance(0.3f);
    EXPECT_GT(s.h->Find("game/extraWords")->Rect().LocalScale().x, 1.05f);
    s.h->Advance(0.4f);
    EXPECT_FLOAT_EQ(s.h->Find("game/extraWords")->Rect().LocalScale().x, 1.f);
    // XYZ is neither a target word nor in the list, so the count stays at the one word collected
    // above.
    s.core.game->CheckSelectWord("XYZ", {});
    EXPECT_EQ(s.extra->GetExtraWordsFound().size(), 1u);
}

TEST(ExtraWord, TheSelectedLettersFlyOneAfterAnotherToTheButton) {
    ExtraScene s;
    std::vector<LetterTextBase*> letters;
    for (int i = 0; i < 3; ++i) {
        ww::Node& n = s.game->AddChild("letter" + std::to_string(i));
        // The three letters stand at x = -200, 0 and 200, so that each flight starts from a
        // different place.
        n.Rect().SetCentered({136, 136}, {-200.f + 200.f * static_cast<float>(i), -600});
        auto& label = n.AddChild("label").AddComponent<ww::Text>();
        auto& letter = n.AddComponent<LetterTextBase>();
        letter.letterText = &label;
        letter.SetLetter(std::string(1, "TAC"[i]));
        letters.push_back(&letter);
    }
    auto* pools = PoolsManager::Instance();
    s.extra->ShowEffect(letters);
    EXPECT_EQ(pools->LetterShowCount(), 1u); // the first tile leaves at once
    s.h->Frames(1);
    EXPECT_EQ(pools->LetterShowCount(), 2u); // the next one frame later
    s.h->Advance(0.05f);
    ASSERT_EQ(pools->LetterShowCount(), 3u); // the last one after 0.04 s more
    s.h->Advance(0.4f);
    const ww::Vec2 target = s.h->Find("game/extraWords")->Rect().WorldPosition();
    ww::Node* container = s.h->Find("managers/pools");
    std::vector<LetterShowObj*> tiles;
    // The true includes inactive nodes. The tiles have been switched off by now, and without it
    // the search would find none of them.
    container->GetComponentsInChildren(tiles, true);
    ASSERT_EQ(tiles.size(), 3u);
    std::string letterSet;
    for (auto* tile : tiles) {
        EXPECT_FALSE(tile->GetNode().ActiveSelf()); // back in the pool on arrival
        EXPECT_NEAR(tile->Rect().WorldPosition().x, target.x, 1e-3f);
        letterSet += tile->GetLetter();
    }
    // The children come in the order the tiles were taken from the pool, so the joined letters
    // also confirm the order of departure.
    EXPECT_EQ(letterSet, "TAC");
}

TEST(ExtraWord, ClaimsPayThreeGoldPerWordInThreeIcons) {
    struct Case {
        int words;
        bool doubled;
        ww::FakeAdMediation::VideoResult video;
        std::vector<float> landings;
        std::size_t wordsLeft;
    };
    using R = ww::FakeAdMediation::VideoResult;
    // The total is words x 3, doubled after a completed video, and is split evenly over three
    // icons: 14 words give 42, or 14 an icon, and 4 words doubled give 24, or 8 an icon. A skipped
    // or failed video pays nothing and leaves the words in the collection.
    const std::vector<Case> cases = {
        {10, false, R::Completed, {10, 10, 10}, 0},
        {10, true, R::Completed, {20, 20, 20}, 0},
        {14, false, R::Completed, {14, 14, 14}, 0},
        {4, true, R::Completed, {8, 8, 8}, 0},
        {4, true, R::Skipped, {}, 4},
        {4, true, R::Failed, {}, 4},
    };
    for (const auto& c : cases) {
        ExtraScene s(Words(c.words));
        // The outcome has to be set before the tap, since the tap is what starts the doubled
        // claim. The plain claim's rows carry a value here only to fill the field.
        s.h->Ads().nextVideoResult = c.video;
        s.OpenPopup();
        ASSERT_TRUE(s.h->Tap(c.doubled ? "popups/extraword/card/claimx2" : "popups/extraword/card/claim"));
        // Gold landing within these 0.4 s would be missing from the list below, so the expected
        // landings also show that the popup closes before the first icon arrives.
        s.h->Advance(0.4f);
        EXPECT_FALSE(s.h->Find("popups/extraword")->ActiveInHierarchy()) << c.words; // closed first
        EXPECT_EQ(s.GoldLandings(1.5f), c.landings) << c.words << (c.doubled ? " doubled" : "");
        EXPECT_EQ(s.extra->GetExtraWordsFound().size(), c.wordsLeft) << c.words;
        if (c.wordsLeft == 0) {
            // A paid claim saves an empty array straight away, so a restart cannot bring back
            // words that were already paid for.
            EXPECT_EQ(s.SavedText(), JsonArray::ToJson(std::vector<std::string>{}));
            EXPECT_FALSE(s.Indicator());
        }
    }
}

TEST(ExtraWord, ThePopupShowsTheRewardTheProgressTheWordsAndWhichClaimsAreOpen) {
    struct Case {
        int words;
        bool plain, doubled;
        std::string progress;
    };
    // With no words both claims are shut. Four words open only the doubled one, and the plain one
    // needs ten. The progress text is not capped, so 14 words read 14/10.
    const std::vector<Case> cases = {{0, false, false, "0/10"},
                                     {4, false, true, "4/10"},
                                     {10, true, true, "10/10"},
                                     {14, true, true, "14/10"}};
    for (const auto& c : cases) {
        ExtraScene s(Words(c.words));
        s.OpenPopup();
        // The reward line reads 30, ten words at 3 gold each, for every row of the table, whatever
        // the number of collected words.
        EXPECT_EQ(s.h->Find("popups/extraword/card/rewardLine/text")->GetComponent<ww::Text>()->text, "30");
        EXPECT_EQ(s.h->Find("popups/extraword/card/progress/label")->GetComponent<ww::Text>()->text,
                  c.progress);
        EXPECT_EQ(s.Button("claim").interactable, c.plain) << c.words;
        EXPECT_EQ(s.Button("claimx2").interactable, c.doubled) << c.words;
        // The list can hold inactive entries, so only the active ones count as shown. For zero
        // words the expected list is empty.
        std::vector<std::string> shown;
        for (auto& entry : s.h->Find("popups/extraword/card/list/content")->Children())
            if (entry->ActiveSelf())
                shown.push_back(entry->GetComponent<ww::Text>()->text);
        EXPECT_EQ(shown, Words(c.words));
        // Pressing a disabled plain claim pays nothing.
        s.h->Tap("popups/extraword/card/claim");
        s.h->Advance(1.5f);
        // The balance starts at 200. Ten words bring it to 230 and fourteen to 242, while with 0
        // or 4 words it has to stay at 200.
        EXPECT_EQ(s.Gold(), c.plain ? 200 + 3 * c.words : 200) << c.words;
    }
}

TEST(ExtraWord, TheIndicatorLightsFromTheTenthWordAndARestartRestoresIt) {
    { // one scene at a time: the managers are found through their one-instance registry
        ExtraScene s(Words(9));
        EXPECT_FALSE(s.Indicator());
        // Nine saved words and this one make ten. FoundExtraWord returns true because the word is
        // new to the collection.
        EXPECT_TRUE(s.extra->FoundExtraWord("NINTH"));
        s.extra->CheckEarnRewardExtraWord();
        EXPECT_FALSE(s.Indicator()); // 0.04 s later
        s.h->Advance(0.05f);
        EXPECT_TRUE(s.Indicator());
    }
    {
        // A fresh scene with ten saved words stands in for the restart. The indicator has to be
        // lit from loading alone, as nothing here calls CheckEarnRewardExtraWord.
        ExtraScene restarted(Words(10));
        EXPECT_EQ(restarted.extra->GetExtraWordsFound(), Words(10));
        EXPECT_TRUE(restarted.Indicator());
    }
    // The capture starts before the scene is built, because the saved text is read, and the
    // complaint logged, during construction.
    LogCapture log;
    ExtraScene broken({}, "{\"private_ad\": [1, 2]}");
    log.Stop();
    EXPECT_TRUE(broken.extra->GetExtraWordsFound().empty());
    EXPECT_FALSE(broken.Indicator());
    EXPECT_FALSE(log.Lines().empty());
}

// Finding the next extra word writes the collection over an unreadable saved one: the record holding
// it is kept first.
TEST(ExtraWord, AnUnreadableSavedCollectionIsKeptAsideBeforeItIsWrittenAgain) {
    // The first text is well-formed but holds numbers where words belong. The second has one good
    // word followed by arrays nested 100,000 deep, which a reader that recurses without a limit
    // could not survive. In both the whole collection counts as unreadable, and CAT is not rescued
    // from the second.
    const std::vector<std::string> unreadable = {
        "{\"private_ad\": [1, 2]}",
        "{\"private_ad\": [\"CAT\", " + std::string(100000, '[') + std::string(100000, ']') + "]}",
    };
    for (const auto& text : unreadable) {
        LogCapture log;
        ExtraScene broken({}, text);
        log.Stop();
        EXPECT_TRUE(broken.extra->GetExtraWordsFound().empty());
        const std::string key = broken.core.data->BrokenRecordKey();
        // An empty key would mean that nothing was set aside, and the lookups below would then
        // have no record to compare.
        ASSERT_FALSE(key.empty());
        EXPECT_TRUE(log.Has(key));
        // The complete stored record is compared, not just the field. Using == inside EXPECT_TRUE
        // keeps a failure from printing both texts, which run to 200,000 characters in the second
        // case.
        EXPECT_TRUE(broken.h->Prefs().GetString(key) == coretest::Record({{"extraWordsData", text, 0, 0.f}}));
        EXPECT_EQ(broken.core.data->GetString("extraWordsData"),
                  JsonArray::ToJson(std::vector<std::string>{}))
            << "the empty collection is written at once";
    }
}
