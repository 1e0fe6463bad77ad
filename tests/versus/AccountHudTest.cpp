// The account displays, the emotions panel, the picture player and the avatar list, over the real
// wallet, popups and advertising facade and a test double of the account manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Image.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "tests/progression/WalletScene.h"
#include "ui/ProgressSliderObj.h"
#include "versus/AccountHUD.h"
#include "versus/AccountHudBuilder.h"
#include "versus/AvatarItem.h"
#include "versus/AvatarSelectedPopup.h"
#include "versus/EmotionItem.h"
#include "versus/Emotions.h"
#include "versus/ImageSpriteSheet.h"
#include "versus/LevelExpData.h"
#include "versus/RegisterBotName.h"
#include "versus/MultiplayerManager.h"

namespace {

// The price defaults to 0 for the kinds that aren't bought with gold. The icon stays unset here;
// VersusHud names it once the whole list exists.
AvatarData Avatar(AvatarRewardType type, int cost = 0) {
    AvatarData a;
    a.avatarRewardType = type;
    a.goldCost = cost;
    return a;
}

// What the saved record on disk holds for a key's int slot (-1 when absent).
int OnDisk(GameHarness& h, const std::string& key) {
    // The stored record is decoded anew on each call, so a change the game has made only in memory
    // doesn't show up here. That lets the tests tell a saved purchase from an unsaved one.
    for (const DataObject& d : DataManager::DecodeRecord(h.Prefs().SavedValues().GetString("data", "")).values)
        if (d.dataName == key)
            return d.valueInt;
    return -1;
}

// Builds the scene the tests below share: a player at level 1 with 80 experience, five avatars,
// three account displays, the emotions panel and the avatar popup. The raw pointers refer to parts
// of the scene that w owns, so they're valid only as long as this object.
struct VersusHud {
    std::unique_ptr<WalletScene> w;
    MultiplayerManager* manager = nullptr;
    AccountHUD *myPlain = nullptr, *myBar = nullptr, *bot = nullptr;
    Emotions* emotions = nullptr;

    // The saved values are taken by copy, and the gold and the account are appended to them. This
    // has to happen before the WalletScene is made, because it is constructed from them.
    explicit VersusHud(int gold = 500, SavedValues saved = {}) {
        saved.emplace_back("gold", "", gold, 0.f);
        saved.emplace_back(MultiplayerManager::MY_ACCOUNT_KEY,
                           R"({"accountName":"Player","avatarIndex":0,"level":1,"levelExpEarn":80})", 0, 0.f);
        w = std::make_unique<WalletScene>(saved);
        ww::Node& root = w->h->Root();
        ww::Node& node = root.AddChild("versus");
        auto& table = node.AddComponent<LevelExpData>();
        // Experience needed per level, the first entry being for level 1: a player at level 1 with
        // 80 shows "80/100", and one at level 2 with none shows "0/150".
        table.levelExpDatas = {100, 150, 200};
        auto& names = node.AddComponent<RegisterBotName>();
        manager = &node.AddComponentWith<MultiplayerManager>([&](MultiplayerManager& m) {
            m.levelExpData = &table;
            m.registerBotName = &names;
            // The tests address avatars by their place in this list: 0 and 1 are free, 2 costs
            // 300, 3 needs a video and 4 costs 900. Reordering it changes what TapRow(2) or
            // TapRow(3) means.
            m.avatarDatas = {Avatar(AvatarRewardType::Free), Avatar(AvatarRewardType::Free),
                             Avatar(AvatarRewardType::Buy, 300), Avatar(AvatarRewardType::Watch_Ads),
                             Avatar(AvatarRewardType::Buy, 900)};
            // Gives the icons "avatar_00" to "avatar_04", the names the picture checks compare
            // against.
            for (int i = 0; i < 5; ++i)
                m.avatarDatas[static_cast<std::size_t>(i)].avatarIcon = "avatar_0" + std::to_string(i);
        });
        AccountHudBuilder::LinkDisplays(*manager);
        ww::Node& screen = root.AddChild("screen");
        screen.Rect().SetCentered({1080, 1920});
        // Two displays for the player and one for the opponent, each with different extras: "mine"
        // opens the avatar list, "result" has the experience bar, and "mine" and "bot" have an
        // emotion bubble. The node names are parts of the paths the tests look up.
        myPlain = &AccountHudBuilder::Build(screen, AccountType::MY,
                                            {.nodeName = "mine", .emotionBubble = true, .opensAvatars = true});
        myBar = &AccountHudBuilder::Build(screen, AccountType::MY, {.nodeName = "result", .expBar = true});
        bot = &AccountHudBuilder::Build(screen, AccountType::BOT, {.nodeName = "bot", .emotionBubble = true});
        // The first position is where the panel rests during a round, the second where it goes
        // after a win; the window test checks both.
        emotions = &AccountHudBuilder::BuildEmotions(screen, {400, -600}, {400, -900});
        manager->emotions = emotions;
        AccountHudBuilder::BuildAvatarPopup(*w->h->Find("popups"), *w->hud.gold);
        // The displays register with the manager only after a delay, so time has to pass before a
        // test body may count them or read their labels.
        w->h->Advance(0.2f);
    }
    // Both accounts are returned by reference, so a test can change one in place; a display shows
    // such a change once Setup is called with the account.
    AccountData& My() { return manager->GetMyAccount(); }
    AccountData& Bot() { return manager->GetBotAccount(); }
    // Looks the icon up through the bot's current index, so the tests need not know which avatar
    // the bot was given.
    std::string BotPicture() { return manager->avatarDatas[static_cast<std::size_t>(Bot().avatarIndex)].avatarIcon; }
    int Played(const std::string& name) {
        auto played = H().Sound().PlayedNames();
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
    GameHarness& H() { return *w->h; }
    std::string Sprite(const std::string& path) { return H().Find(path)->GetComponent<ww::Image>()->sprite; }
    std::string Label(const std::string& path) { return H().Find(path)->GetComponent<ww::Text>()->text; }
    // A missing node counts as inactive, and so does a node that is on itself but sits under an
    // inactive parent.
    bool Active(const std::string& path) {
        ww::Node* n = H().Find(path);
        return n && n->ActiveInHierarchy();
    }
    // The ASSERT macros return from the function they stand in, which is why this helper and
    // TapRow return void.
    void OpenAvatars() {
        ASSERT_TRUE(H().Tap("screen/mine/avatar"));
        H().Advance(0.6f);
        ASSERT_TRUE(Active("popups/avatars/card"));
    }
    // Null when the popup has no list yet or the item at that index isn't an AvatarItem; TapRow
    // checks for this before using the row.
    AvatarItem* Row(int index) {
        auto* popup = H().Find("popups/avatars")->GetComponent<AvatarSelectedPopup>();
        return popup->List() ? dynamic_cast<AvatarItem*>(popup->List()->ItemAt(index)) : nullptr;
    }
    // Calls the row's click handler directly instead of tapping the screen, so a row needn't be
    // scrolled into view. Two frames then pass before the test looks at the result.
    void TapRow(int index) {
        ASSERT_TRUE(Row(index)) << index;
        Row(index)->OnEventClicked();
        H().Frames(2);
    }
    float Gold() { return w->Gold(); }
};

} // namespace

TEST(AccountHUD, DisplaysRegisterAfterTheirDelayAndShowTheirSide) {
    VersusHud t;
    EXPECT_EQ(t.manager->GetAccountHUDs(AccountType::MY).size(), 2u);
    ASSERT_EQ(t.manager->GetAccountHUDs(AccountType::BOT).size(), 1u);
    EXPECT_EQ(t.Label("screen/mine/name/label"), "Player");
    EXPECT_EQ(t.Label("screen/bot/name/label"), t.Bot().accountName);
    EXPECT_EQ(t.Label("screen/bot/level/label"), std::to_string(t.Bot().level));
    EXPECT_EQ(t.Sprite("screen/mine/avatar/picture"), "avatar_00");
    EXPECT_EQ(t.Sprite("screen/bot/avatar/picture"), t.BotPicture());
    // The bar shows the player's experience of the level: 80 of 100.
    EXPECT_EQ(t.Label("screen/result/progress/label"), "80/100");
    // The empty opponent slot of a search, until the next account fills it.
    t.bot->ShowSearch();
    EXPECT_EQ(t.Sprite("screen/bot/avatar/picture"), "avatar_search");
    EXPECT_EQ(t.Label("screen/bot/name/label"), "");
    t.bot->Setup(t.Bot());
    EXPECT_EQ(t.Sprite("screen/bot/avatar/picture"), t.BotPicture());
    // A display with a bar shows the player whatever account it is given.
    t.myBar->Setup(t.Bot());
    EXPECT_EQ(t.Label("screen/result/name/label"), "Player");
    EXPECT_EQ(t.Label("screen/result/level/label"), "1");
    // A long name shows its start.
    t.manager->ChangeNameMyAccount("Maximiliane Wolkenstein");
    // The label keeps the first ten characters and adds three dots.
    EXPECT_EQ(t.Label("screen/mine/name/label"), "Maximilian...");
    EXPECT_EQ(t.My().accountName, "Maximiliane Wolkenstein") << "the account keeps it whole";
}

// From 80 of 100, an award of 10 gives 90 and no level up. An award of 20 gives exactly 100, so
// level 2 with 0 left. An award of 200 gives 280, less 100 leaves 180, which stays at level 2
// although that level needs only 150.
TEST(AccountHUD, AnExperienceAwardFillsTheBarAndLevelsUpWithWhatIsLeft) {
    struct Case {
        int award, level, earn, shownAfter;
        bool levelUp;
        const char* bar;
    };
    // Level 1 needs 100 and level 2 needs 150; the player starts at 80.
    const Case cases[] = {
        {10, 1, 90, 1, false, "90/100"},
        {20, 2, 0, 2, true, "0/150"},  // exactly enough: the effect plays and the bar stays empty
        {200, 2, 180, 2, true, "180/150"}, // one level per award, whatever is left over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        // A new scene for each case, so that every award starts from 80 experience at level 1.
        VersusHud t;
        t.myBar->UpdateProgressExp(c.award);
        // The account takes its final state at once, so a save during the animation keeps it.
        EXPECT_EQ(t.My().level, c.level);
        EXPECT_EQ(t.My().levelExpEarn, c.earn);
        auto* effect = t.H().Find("screen/result/effect")->GetComponent<ww::ParticleBurst>();
        bool played = false;
        float biggest = 0;
        std::vector<float> fills;
        auto* fill = t.H().Find("screen/result/progress/fill")->GetComponent<ww::Image>();
        // The burst and the label's pop are over by the end, so they're sampled on every frame; a
        // look at the final state alone would miss them.
        for (int i = 0; i < 150; ++i) {
            t.H().Frames(1);
            played = played || effect->IsPlaying();
            biggest = std::max(biggest, t.H().Find("screen/result/levelUp")->Rect().LocalScale().x);
            fills.push_back(fill->fillAmount);
        }
        EXPECT_EQ(played, c.levelUp);
        EXPECT_EQ(biggest > 1.1f, c.levelUp) << "the label pops in and out only on a level up";
        EXPECT_NEAR(t.H().Find("screen/result/levelUp")->Rect().LocalScale().x, 0.f, 1e-3f);
        EXPECT_EQ(t.Label("screen/result/progress/label"), c.bar);
        EXPECT_EQ(t.Label("screen/result/level/label"), std::to_string(c.shownAfter));
        if (c.award == 20) {
            // After the level's end the bar empties and stays empty: no second fill.
            const auto full = std::find_if(fills.begin(), fills.end(), [](float f) { return f > 0.99f; });
            // Finds the first full frame, then the first empty one after it; a second fill would
            // show as a later value above zero. The award of 200 can't be held to this, since its
            // bar ends with experience left over.
            ASSERT_NE(full, fills.end());
            const auto empty = std::find(full, fills.end(), 0.f);
            ASSERT_NE(empty, fills.end());
            EXPECT_TRUE(std::all_of(empty, fills.end(), [](float f) { return f == 0.f; }));
        }
    }
}

TEST(ImageSpriteSheet, PlaysEveryPictureOnceThenLoopsFromTheSecond) {
    VersusHud t;
    ww::Node& node = t.H().Root().AddChild("sheet");
    auto& image = node.AddComponent<ww::Image>();
    auto& sheet = node.AddComponentWith<ImageSpriteSheet>([](ImageSpriteSheet& s) { s.durationChangeSprite = 0.5f; });
    t.H().Frames(1);
    sheet.RunSpriteSheet({"p0", "p1", "p2", "p3"});
    // Starts with the picture shown before any further frame runs, so "p0" must appear as soon as
    // the sequence is started.
    std::vector<std::string> shown{image.sprite};
    // Each picture lasts half a second, counted as 30 frames, so 210 frames give seven changes
    // after the first picture: eight entries in all.
    for (int i = 0; i < 7 * 30; ++i) {
        t.H().Frames(1);
        if (image.sprite != shown.back())
            shown.push_back(image.sprite);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"p0", "p1", "p2", "p3", "p1", "p2", "p3", "p1"}));
    // Enabling it again stops it; an empty sequence does not start.
    sheet.SetEnabled(false);
    sheet.SetEnabled(true);
    EXPECT_FALSE(sheet.IsUpdate());
    sheet.RunSpriteSheet({});
    EXPECT_FALSE(sheet.IsUpdate());
    // Neither stopping nor the empty sequence clears the image; the last picture shown stays.
    EXPECT_EQ(image.sprite, "p1");
}

TEST(Emotions, TheWindowClosesAtRoundStartOpensOnTheButtonAndMovesAfterAWin) {
    VersusHud t;
    ww::Node& panel = *t.H().Find("screen/emotions");
    ww::Node& window = *t.H().Find("screen/emotions/window");
    EXPECT_FALSE(t.emotions->IsWindowOpen());
    EXPECT_NEAR(window.Rect().LocalScale().x, 0.f, 1e-3f);
    ASSERT_TRUE(t.H().Tap("screen/emotions/toggle"));
    t.H().Advance(0.4f);
    EXPECT_TRUE(t.emotions->IsWindowOpen());
    EXPECT_NEAR(window.Rect().LocalScale().x, 1.f, 1e-3f);

    GameManager::WinGameAction.Invoke();
    // Brackets the delay after a win: at 1.9 seconds the panel hasn't moved, and at 2.1 it has
    // arrived.
    t.H().Advance(1.9f);
    EXPECT_EQ(panel.Rect().AnchoredPosition(), (ww::Vec2{400, -600}));
    t.H().Advance(0.2f);
    EXPECT_EQ(panel.Rect().AnchoredPosition(), (ww::Vec2{400, -900}));

    // The test never closes the window it opened by the tap, so the start of a round has to do
    // both: bring the panel back and shut the window.
    GameManager::PlayGameAction.Invoke();
    t.H().Advance(0.3f);
    EXPECT_EQ(panel.Rect().AnchoredPosition(), (ww::Vec2{400, -600}));
    EXPECT_FALSE(t.emotions->IsWindowOpen());
    EXPECT_NEAR(window.Rect().LocalScale().x, 0.f, 1e-3f);
}

TEST(Emotions, ATappedEmotionPlaysInThePlayersBubblesAndClosesTheWindow) {
    VersusHud t;
    t.emotions->OnEventVisibleEmotion();
    t.H().Advance(0.4f);
    auto* item = dynamic_cast<EmotionItem*>(t.emotions->List()->ItemAt(2));
    ASSERT_TRUE(item);
    std::vector<int> announced;
    // The handler writes to the list by reference. The list is declared before the subscription,
    // so it is destroyed after it.
    auto heard = MultiplayerManager::UserShowEmotionAction.Subscribe(
        [&](const EmotionData& e) { announced.push_back(e.id); });
    item->OnEventClicked();
    // No frame has run since the click, so the announcement, the sound and the window's closed
    // state must all come from the click itself.
    EXPECT_EQ(announced, std::vector<int>{2});
    EXPECT_EQ(t.Played("emotion_sad"), 1);
    EXPECT_FALSE(t.emotions->IsWindowOpen());
    // The bubble pops up to full size, plays the pictures, then shrinks away after a second.
    ww::Node& bubble = *t.H().Find("screen/mine/bubble");
    t.H().Advance(0.35f);
    EXPECT_NEAR(bubble.Rect().LocalScale().x, 1.f, 1e-3f);
    // Tests only that the name begins with this prefix, because which picture of the sequence is
    // showing depends on the moment.
    EXPECT_EQ(t.Sprite("screen/mine/bubble/picture").rfind("emotion_cry_", 0), 0u);
    EXPECT_NEAR(t.H().Find("screen/bot/bubble")->Rect().LocalScale().x, 0.f, 1e-3f) << "not the bot's";
    t.H().Advance(1.3f);
    EXPECT_NEAR(bubble.Rect().LocalScale().x, 0.f, 1e-3f);
}

TEST(Emotions, RandomEmotionsComeFromTheListOrTheKind) {
    VersusHud t;
    // The choice is random, so one draw of the right kind could be luck; forty make a wrong filter
    // likely to show.
    for (int i = 0; i < 40; ++i) {
        auto any = t.emotions->GetRandomEmotionData();
        ASSERT_TRUE(any);
        auto troll = t.emotions->GetRandomEmotionData(EmotionType::Troll);
        ASSERT_TRUE(troll);
        EXPECT_EQ(troll->emotionType, EmotionType::Troll);
    }
    // A kind without emotions yields none; so does an empty list.
    Emotions& bare = t.H().Root().AddChild("bare").AddComponent<Emotions>();
    // One emotion of the Happy kind is enough for both answers: asking for Angry finds nothing,
    // asking for Happy must find it.
    bare.emotionDatas = {AccountHudBuilder::DefaultEmotions()[0]};
    t.H().Frames(1);
    EXPECT_FALSE(bare.GetRandomEmotionData(EmotionType::Angry));
    EXPECT_TRUE(bare.GetRandomEmotionData(EmotionType::Happy));
    bare.emotionDatas.clear();
    EXPECT_FALSE(bare.GetRandomEmotionData());
}

TEST(AvatarSelectedPopup, ChoosingAnOwnedAvatarUpdatesEveryPlayerDisplayAndSpendsNothing) {
    VersusHud t;
    // The index and the data pointer are set together so that they agree. Avatar 3 is neither the
    // player's first avatar nor the one chosen below, so a choice wrongly applied to the bot's
    // display would be seen.
    t.Bot().avatarIndex = 3;
    t.Bot().avatarData = &t.manager->avatarDatas[3];
    t.bot->Setup(t.Bot());
    t.OpenAvatars();
    ASSERT_TRUE(t.Row(0) && t.Row(1));
    EXPECT_TRUE(t.Row(0)->highLightObj->ActiveSelf());
    EXPECT_TRUE(t.Row(1)->buttonObjs[AvatarItem::USE]->ActiveSelf());
    EXPECT_TRUE(t.Row(2)->buttonObjs[AvatarItem::BUY]->ActiveSelf());
    EXPECT_EQ(t.Row(2)->goldCostText->text, "300");
    EXPECT_TRUE(t.Row(3)->buttonObjs[AvatarItem::WATCH_ADS]->ActiveSelf());

    // The current avatar: nothing happens.
    t.TapRow(0);
    EXPECT_EQ(t.My().avatarIndex, 0);

    // A free avatar counts as owned without a purchase, so one tap puts it in use and the gold
    // stays at 500.
    t.TapRow(1);
    EXPECT_EQ(t.My().avatarIndex, 1);
    EXPECT_EQ(t.Gold(), 500);
    EXPECT_EQ(t.Sprite("screen/mine/avatar/picture"), "avatar_01");
    EXPECT_EQ(t.Sprite("screen/result/avatar/picture"), "avatar_01");
    EXPECT_EQ(t.Sprite("screen/bot/avatar/picture"), t.BotPicture()) << "the bot keeps its own";
    // The frame and the in-use mark moved with the choice.
    EXPECT_FALSE(t.Row(0)->highLightObj->ActiveSelf());
    EXPECT_TRUE(t.Row(0)->buttonObjs[AvatarItem::USE]->ActiveSelf());
    EXPECT_TRUE(t.Row(1)->highLightObj->ActiveSelf());
    EXPECT_TRUE(t.Row(1)->buttonObjs[AvatarItem::IN_USE]->ActiveSelf());
}

// With 400 gold the avatar at 900 is out of reach and the one at 300 is not, which leaves 100.
TEST(AvatarSelectedPopup, BuyingTakesTheGoldOnlyWhenThereIsEnoughAndSavesAtOnce) {
    VersusHud t(400);
    t.OpenAvatars();
    // 900 is more than the player has: the gold display stretches and nothing changes.
    t.TapRow(4);
    // Looks while the stretch is still under way, when the scale is above its normal size.
    t.H().Advance(0.15f);
    EXPECT_GT(t.H().Find("popups/avatars/card/gold")->Rect().LocalScale().x, 1.05f);
    EXPECT_EQ(t.Gold(), 400);
    EXPECT_FALSE(t.manager->avatarDatas[4].purchase);
    EXPECT_EQ(t.My().avatarIndex, 0);

    t.TapRow(2);
    EXPECT_EQ(t.Gold(), 100);
    EXPECT_TRUE(t.manager->avatarDatas[2].purchase);
    EXPECT_EQ(t.My().avatarIndex, 2);
    EXPECT_TRUE(t.Row(2)->buttonObjs[AvatarItem::IN_USE]->ActiveSelf());
    // Nothing here asks for a save, so the purchase must have written the gold and the avatar's
    // mark itself. The mark's key ends in the avatar's index.
    EXPECT_EQ(OnDisk(t.H(), "gold"), 100);
    EXPECT_EQ(OnDisk(t.H(), "avatardata_2"), 1);
    EXPECT_EQ(t.Label("popups/avatars/card/gold/label"), "100");
}

TEST(AvatarSelectedPopup, AVideoAvatarUnlocksOnlyForAVideoWatchedToTheEnd) {
    for (auto result : {ww::FakeAdMediation::VideoResult::Skipped, ww::FakeAdMediation::VideoResult::Failed,
                        ww::FakeAdMediation::VideoResult::Completed}) {
        SCOPED_TRACE(static_cast<int>(result));
        VersusHud t;
        t.OpenAvatars();
        // Set before the tap, because the tap is what starts the video.
        t.H().Ads().nextVideoResult = result;
        t.TapRow(3);
        t.H().Frames(3);
        const bool watched = result == ww::FakeAdMediation::VideoResult::Completed;
        // The video is shown once whatever its outcome, so the avatar must depend on the result
        // and not on the showing.
        EXPECT_EQ(t.H().Ads().videosShown, 1);
        EXPECT_EQ(t.manager->avatarDatas[3].purchase, watched);
        EXPECT_EQ(t.My().avatarIndex, watched ? 3 : 0);
        // Without a full viewing the key must be missing altogether, which OnDisk reports as -1; a
        // stored 0 would fail.
        EXPECT_EQ(OnDisk(t.H(), "avatardata_3"), watched ? 1 : -1);
        EXPECT_EQ(t.Gold(), 500);
    }
}
