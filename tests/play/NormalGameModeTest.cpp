// The classic mode: the found-word flight, hints, the win as one sequence (progress, chapter bar,
// chapter reward, interstitial, piggy bank, next button) and its end when the level is left or
// replaced, rate-us, next level, and a level whose grid cannot make a board.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/DataNameID.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "play/BoardBuilder.h"
#include "play/LetterShowObj.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/NormalGameMode.h"
#include "play/ProgressItem.h"
#include "play/WinPopup.h"
#include "play/WordNormalMode.h"
#include "progression/GiftManager.h"
#include "progression/GoldResource.h"
#include "progression/PiggyBankResource.h"
#include "progression/RewardPopup.h"
#include "services/AdvertisementsManager.h"
#include "support/FakeAdMediation.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"
#include "ui/ButtonAction.h"
#include "ui/PoolsManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace {

using PopUpFrameWork::PopupOffer;

// Stands in for an offer type where a test only counts showings: each showing still adds one entry
// to shown, and that entry has nothing to read.
struct NoOffer {};

// A popup that remembers each offer it was shown with (an empty one when it came without) and notes
// each showing by its id in the scene's journal.
template <class Offer, class Base = PopUpFrameWork::Popup>
class RecordingPopup : public Base {
public:
    // Each showing adds one entry, with or without an offer, so back() is the latest offer. Offers
    // are copied in, so a test can run a button's action long after the popup has opened.
    std::vector<Offer> shown;
    // Stays null unless the scene wires it; showings are then kept in shown only.
    std::vector<std::string>* journal = nullptr;
    // The base handles the showing first, so a real popup such as WinPopup does its own work with
    // the same offer before the copy is noted.
    void OnShowing(const PopupOffer& offer) override {
        Base::OnShowing(offer);
        const Offer* typed = offer.Get<Offer>();
        shown.push_back(typed ? *typed : Offer{});
        if (journal)
            journal->push_back(this->popupName);
    }
};

// The real win popup with only its button area: its final step makes the next button pressable.
using RecordingWinPopup = RecordingPopup<WinOffer, WinPopup>;
using RecordingRewardPopup = RecordingPopup<RewardOffer>;

// The pointers are filled in by the build step that Options installs, and the nodes belong to the
// harness's scene. Components in that scene hold pointers back to journal and ads, so a ModeScene
// must be declared before its GameHarness: locals are destroyed in reverse order, and the scene
// then goes first.
struct ModeScene {
    CoreScene core;
    BoardParts parts;
    NormalGameMode* mode = nullptr;
    PoolsManager* pools = nullptr;
    ProgressItem* bar = nullptr;
    GoldResource* gold = nullptr;
    PiggyBankResource* piggy = nullptr;
    RecordingWinPopup* win = nullptr;
    RecordingRewardPopup* reward = nullptr;
    RecordingPopup<NoOffer>* rateus = nullptr;
    std::vector<std::string> journal; // popups in the order they were shown
    ww::FakeAdMediation ads;

    // The next button of the win popup can be pressed: the win's last step has come.
    bool NextReady() const { return win && !win->shown.empty() && win->buttonCanvas->interactable; }
};

// Makes one letter tile for the pool: a 120 by 120 image with a text child, both handed to the
// LetterShowObj. The name takes the parent's child count, so the first tiles in an empty container
// are tile0, tile1 and so on.
ww::Node& MakeTile(ww::Node& parent) {
    ww::Node& tile = parent.AddChild("tile" + std::to_string(parent.ChildCount()));
    tile.Rect().SetCentered({120, 120});
    auto& image = tile.AddComponent<ww::Image>();
    ww::Node& label = tile.AddChild("label");
    auto& text = label.AddComponent<ww::Text>();
    auto& show = tile.AddComponent<LetterShowObj>();
    show.letterText = &text;
    show.blockImage = &image;
    return tile;
}

// The core with classic levels 0..10, 23, 1699 (CAT and ACT), the pools, the board, a ten-step
// chapter bar, the popups "win", "reward" and "rateus", the ads facade and the classic mode.
GameHarnessOptions Options(ModeScene& m, std::map<std::string, std::string> prefs = {},
                           std::function<void(ww::DataFiles&)> levels = {}) {
    CoreSceneOptions o;
    o.withMode = false;
    GameHarnessOptions h = coretest::Options(m.core, o, std::move(prefs));
    // The core's own build function is kept by value, because h.build is replaced on the next line
    // and the locals here are gone by the time the harness runs it. Only the ModeScene is captured
    // by reference.
    auto core = h.build;
    h.build = [&m, core, levels](ww::Scene& scene, ww::Node& root) {
        core(scene, root);
        // 24 and 10 are here because tests go on from level 23 to 24 and from 9 to 10. Without
        // them there would be no next level to play.
        auto& files = *scene.GetServices().files;
        for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 23, 24, 1699})
            coretest::AddClassicLevel(files, "en", id, {"CAT", "ACT"}, "CAT");
        // Runs after the standard levels are in place and before the board and the mode are made,
        // so a test can add or override level files that the mode will then meet.
        if (levels)
            levels(files);
        m.gold = &root.AddChild("gold").AddComponent<GoldResource>();
        m.piggy = &root.AddChild("piggy").AddComponent<PiggyBankResource>();
        root.AddChild("gifts").AddComponentWith<GiftManager>(
            [&m](GiftManager& g) { g.goldResource = m.gold; });
        auto& pools = root.AddChild("pools").AddComponent<PoolsManager>();
        m.pools = &pools;
        // The pools make nothing by themselves here: tiles come from MakeTile and the found-letter
        // effect from the BoardBuilder.
        pools.letterShowObjTemplate.create = MakeTile;
        pools.effectFoundLetter.create = BoardBuilder::BuildFoundLetterEffect;
        ww::Node& game = root.AddChild("game");
        m.parts = BoardBuilder::Build(scene, game, {-450, 50, 900, 700});
        // Tiles in flight are children of this node. The test that leaves a level in mid-flight
        // counts the active ones among them.
        pools.letterShowObjContainer = &game.AddChild("flying");

        ww::Node& barNode = game.AddChild("bar");
        m.bar = &barNode.AddComponentWith<ProgressItem>([&barNode](ProgressItem& bar) {
            // One container for each step of the chapter, in order, so IsMarked(i) in the tests
            // speaks of container i, counted from 0.
            for (int i = 0; i < 10; ++i)
                bar.containers.push_back(&barNode.AddChild("step" + std::to_string(i)));
            // Each step gets a tile with an image, a marker node and the text component that is
            // returned; the index is not needed, as the steps are alike.
            bar.progressItemTemplate = [](ww::Node& container, int) -> LetterTextBase& {
                ww::Node& step = container.AddChild("item");
                step.AddChild("tile").AddComponent<ww::Image>();
                step.AddChild("marker");
                return step.AddComponent<LetterTextBase>();
            };
        });

        ww::Node& popupLayer = root.AddChild("popups");
        popupLayer.AddComponent<PopUpFrameWork::PopupManager>();
        ww::Node& winNode = popupLayer.AddChild("win");
        auto& buttonArea = winNode.AddChild("buttonArea").AddComponent<ww::CanvasGroup>();
        // No popupName is set here, unlike for the two popups below; the tests count this one as
        // "win". Its buttonCanvas is what NextReady reads, so the button area has to exist first.
        m.win = &winNode.AddComponentWith<RecordingWinPopup>([&m, &buttonArea](RecordingWinPopup& p) {
            p.buttonCanvas = &buttonArea;
            p.journal = &m.journal;
        });
        m.reward = &popupLayer.AddChild("reward").AddComponentWith<RecordingRewardPopup>(
            [&m](RecordingRewardPopup& p) {
                p.popupName = "reward";
                p.journal = &m.journal;
            });
        m.rateus = &popupLayer.AddChild("rateus").AddComponentWith<RecordingPopup<NoOffer>>(
            [&m](RecordingPopup<NoOffer>& p) {
                p.popupName = "rateus";
                p.journal = &m.journal;
            });
        // The fake mediation lives in the ModeScene, so a test can choose the next video's result,
        // deliver it when it likes and read how many ads were shown.
        root.AddChild("ads").AddComponentWith<AdvertisementsManager>(
            [&m](AdvertisementsManager& a) { a.mediation = &m.ads; });

        ww::Node& resultNode = game.AddChild("result");
        // The mode comes last because its setup reads m.parts, m.bar and m.piggy, which the steps
        // above have filled in. Moved higher up, it would be given null pointers.
        m.mode = &game.AddChild("classic").AddComponentWith<NormalGameMode>([&](NormalGameMode& mode) {
            mode.wordNormalMode = m.parts.wordNormalMode;
            mode.progressItemWin = m.bar;
            mode.resultObj = &resultNode;
            mode.piggyBankResource = m.piggy;
        });
    };
    return h;
}

// Builds a save in which the first of four progress numbers is the given level. The list is a JSON
// text stored inside the data record: SavedProgress(23) holds {"private_ad":[23,0,0,0]}, from
// which the tests expect LastLevel to start at 23 and the chapter to stand at 3.
std::map<std::string, std::string> SavedProgress(int level) {
    const std::string list = "{\"private_ad\":[" + std::to_string(level) + ",0,0,0]}";
    return {{"data", coretest::Record({{"lastLevelLanguage", list, 0, 0.f},
                                       {"error_level_can_earn_reward", "", 1, 0.f}})}};
}

// Takes the zero-based level id. The half second lets the level's intro end, so times measured
// after a following Win start from a board at rest.
void Play(ModeScene& m, GameHarness& h, int id) {
    m.core.game->PlayGameSelectedLevel(m.core.levels->GetLevelsNormal()->GetLevelData(id));
    h.Advance(0.5f);
}

// Wins the level on the board at once, as a last found word would.
void Win(ModeScene& m) {
    // The words are marked first, so the level is complete when the win is declared. No letters
    // fly on this path, and the win's clock starts at once.
    for (auto& w : m.core.game->GetCurrentLevelData()->wordsOnLevel)
        w->SetFoundWord(true);
    m.core.game->WinGame(true);
}

// Does the preview strip's part in a scene that has none: it hears that a word was found and
// starts the mode's flight. Without it nothing would start the flight in this scene. The
// subscription is held in c, so the stand has to stay alive for the whole test.
struct PreviewStand {
    ww::Connections c;
    explicit PreviewStand(ModeScene& m) {
        c += GameManager::AnimationFoundWordAction.Subscribe([&m](const std::vector<LetterTextBase*>& cells) {
            // One start point for each cell, all the same, since the flight takes a list of points
            // that matches its cells.
            std::vector<ww::Vec2> points(cells.size(), ww::Vec2{0.f, -3.f});
            m.mode->StartRoutine(m.mode->AnimationFoundWord(cells, points));
        });
    }
};

// Counts showings over the whole life of the scene, not popups now open, so a closed popup still
// counts.
int Shown(ModeScene& m, const std::string& id) {
    return static_cast<int>(std::count(m.journal.begin(), m.journal.end(), id));
}

bool Played(GameHarness& h, const std::string& name) {
    const auto& names = h.Sound().PlayedNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Steps the game one frame at a time until the condition holds (at most `seconds`).
bool AdvanceUntil(GameHarness& h, float seconds, const std::function<bool()>& condition) {
    // The condition is checked before each step, so one that already holds costs no frame. At 60
    // frames a second, 2 seconds allow 120 steps.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.f) && !condition(); ++frame)
        h.Frames(1);
    return condition();
}

// Presses one of the buttons of the last chapter reward offered.
void PressReward(ModeScene& m, int buttonID) {
    // ASSERT_ and FAIL in a helper leave only the helper. The calling test goes on after a failed
    // press, with the failure recorded.
    ASSERT_FALSE(m.reward->shown.empty());
    for (const ButtonAction& button : m.reward->shown.back().buttons)
        if (button.buttonID == buttonID) {
            // Runs the stored action directly, with no tap on a node, so it also works on an offer
            // whose win has since been left. The first button with the id ends the search; FAIL is
            // reached only when none has it.
            button.action();
            return;
        }
    FAIL() << "no button " << buttonID;
}

} // namespace

TEST(NormalGameMode, FoundWordTilesFlyInAndTheWinComesAfterTheLastLetter) {
    ModeScene m;
    GameHarness h(Options(m));
    PreviewStand preview(m);
    int wins = 0;
    ww::Connections c;
    c += GameManager::WinGameAction.Subscribe([&] { ++wins; });
    // A short run before the first level, used by the tests here, so that the scene has started
    // before anything is played.
    h.Advance(0.2f);
    Play(m, h, 0);
    EXPECT_FALSE(m.core.game->IsAnimationPlaying()); // the intro ended without a wheel
    auto cat = m.parts.wordNormalMode->GetLettersFound("cat");
    ASSERT_EQ(cat.size(), 3u);

    // The word is given in small letters here and in capitals below, and both count as found: the
    // match does not depend on case.
    m.core.game->CheckSelectWord("cat", {});
    h.Frames(2);
    EXPECT_FALSE(cat[0]->isShow); // still flying
    h.Advance(1.f);
    for (auto* cell : cat) {
        EXPECT_TRUE(cell->isShow);
        std::vector<LetterTextBase*> tiles;
        cell->GetNode().GetComponentsInChildren(tiles);
        // The search starts at the cell's own node, so the cell comes first and the tile lying on
        // it second. Exactly two also rules out a second tile landing on the same cell.
        ASSERT_EQ(tiles.size(), 2u) << "the cell and the tile that landed on it";
        EXPECT_EQ(tiles[1]->GetLetter(), cell->CellLetter());
    }
    EXPECT_EQ(wins, 0);

    m.core.game->CheckSelectWord("ACT", {});
    // Ten frames are a sixth of a second, while the last letters are still in the air. Both words
    // are found by now, so a win here would mean it did not wait for the landing.
    h.Frames(10);
    EXPECT_EQ(wins, 0);
    h.Advance(1.f);
    EXPECT_EQ(wins, 1);
    EXPECT_TRUE(m.core.game->IsTriggerWin());

    // Leaving and playing again reuses the same cells, slots and tiles.
    const std::size_t tiles = m.pools->LetterShowCount();
    // Taken after a full game, when the pool and the board have made all they need for this level.
    // A second game must not raise either number.
    const std::size_t cells = m.parts.cells->ChildCount();
    m.core.game->BackToMenu();
    EXPECT_FALSE(m.parts.wordNormalMode->IsBuilt());
    Play(m, h, 0);
    // Both words are found with no time between them, so their flights overlap. The total must go
    // from 1 to 2: two flights ending close together still declare one win.
    m.core.game->CheckSelectWord("CAT", {});
    m.core.game->CheckSelectWord("ACT", {});
    h.Advance(1.f);
    EXPECT_EQ(m.pools->LetterShowCount(), tiles);
    EXPECT_EQ(m.parts.cells->ChildCount(), cells);
    EXPECT_EQ(wins, 2);
}

TEST(NormalGameMode, LeavingDuringTheFlightLeavesNoTileBehind) {
    ModeScene m;
    GameHarness h(Options(m));
    PreviewStand preview(m);
    h.Advance(0.2f);
    Play(m, h, 0);
    m.core.game->CheckSelectWord("CAT", {});
    h.Advance(0.34f); // two tiles are landing, the third is still in the air
    m.core.game->BackToMenu();
    h.Advance(1.f);
    ww::Node* flying = m.pools->letterShowObjContainer;
    ASSERT_NE(flying, nullptr);
    int active = 0;
    // Pooled tiles remain children of the container after use, so the test counts active ones and
    // not children.
    for (auto& tile : flying->Children())
        active += tile->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 0);
}

// CAT and ACT have three letters each. Five hints return true; the sixth reveals the last one,
// returns false and declares the win. A false result therefore does not by itself mean that
// nothing happened: a mode without a board also returns false, but without a win.
TEST(NormalGameMode, HintOnTheLastHiddenCellWinsTheLevel) {
    ModeScene m;
    GameHarness h(Options(m));
    int wins = 0;
    ww::Connections c;
    c += GameManager::WinGameAction.Subscribe([&] { ++wins; });
    h.Advance(0.2f);
    Play(m, h, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(m.mode->BoosterHint()) << i;
    EXPECT_EQ(wins, 0);
    EXPECT_FALSE(m.mode->BoosterHint());
    EXPECT_EQ(wins, 1);
}

TEST(NormalGameMode, FirstCompletionAdvancesProgressAndTheChapterBar) {
    ModeScene m;
    GameHarness h(Options(m, SavedProgress(23)));
    h.Advance(0.2f);
    // Only the position inside the chapter of ten is kept: 23 completed levels are two full
    // chapters and 3 steps, so the first number is 3.
    EXPECT_EQ(m.mode->progressRewardLocalization, (std::vector<int>{3, 0, 0, 0}));
    Play(m, h, 23);
    Win(m);
    // After a first completion, which pays, the flag is false; the replay test below expects true
    // where nothing is paid. Code that reads it has to keep to this sense.
    EXPECT_FALSE(m.mode->isLevelCanEarnReward);
    // The completion and the new last level are stored as soon as the win is declared, before any
    // popup. A player who leaves during the win sequence keeps them.
    EXPECT_TRUE(m.core.data->GetBool("level_0_23_0", false));
    EXPECT_EQ(m.core.game->LastLevel(), 24);
    // The popup is due 1.9 s after the win: nothing is shown at 1.8 s, and it is there at 2.0 s.
    h.Advance(1.8f);
    EXPECT_EQ(Shown(m, "win"), 0);
    const float piggy = m.piggy->GetResourceValue();
    h.Advance(0.2f);
    ASSERT_EQ(Shown(m, "win"), 1);
    // A reference into shown, good only until the win popup is shown again and the vector grows.
    // The button's action below is still reached through it.
    const WinOffer& offer = m.win->shown[0];
    // Ids count from 0 and captions from 1, so id 23 reads "Level 24" and its button, which starts
    // id 24, reads "Level 25".
    EXPECT_EQ(offer.caption, "Level 24");
    EXPECT_EQ(offer.buttonAction.buttonName, "Level 25");
    EXPECT_EQ(offer.buttonAction.buttonID, ButtonAction::NEXT);

    // With the popup come the interstitial step, its "levelCompleted" and the result layer.
    EXPECT_TRUE(Played(h, "levelCompleted"));
    EXPECT_TRUE(m.mode->resultObj->ActiveSelf());
    // This makes 3.3 s since the win, inside the chapter bar's step, which runs from 3.1 s to 4.6
    // s.
    h.Advance(1.3f);
    // Three steps marked from the saved progress; the fourth is being marked.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(m.bar->IsMarked(i)) << i;
    EXPECT_FALSE(m.bar->IsMarked(3));
    // The stored count is already 4 while the bar is still moving towards its fourth mark: the
    // animation follows the data and does not decide it.
    EXPECT_EQ(m.mode->progressRewardLocalization[0], 4);
    // Now 4.9 s: the bar has finished and the piggy bank, from 4.6 s to 5.8 s, is under way.
    h.Advance(1.6f);
    EXPECT_TRUE(m.bar->IsMarked(3));
    EXPECT_FALSE(m.NextReady()); // the piggy bank earns first
    // Now 6.3 s, past the end of the piggy bank's step. Its amount must have been added exactly
    // once.
    h.Advance(1.4f);
    EXPECT_TRUE(m.NextReady());
    EXPECT_FLOAT_EQ(m.piggy->GetResourceValue(), piggy + m.piggy->GOLD_PIGGY_BANK_UNLOCK_LEVEL);
    EXPECT_EQ(Shown(m, "reward"), 0);

    // The win button plays the next level.
    offer.buttonAction.action();
    h.Advance(0.3f);
    EXPECT_EQ(m.core.game->GetCurrentLevelData()->ID, 24);
    EXPECT_FALSE(m.mode->resultObj->ActiveSelf());
}

TEST(NormalGameMode, ReplayPaysNothing) {
    ModeScene m;
    GameHarness h(Options(m, SavedProgress(5)));
    h.Advance(0.2f);
    // The key carries the level id, here 2. With it set, the win counts as a replay even though
    // the saved progress is already beyond that level.
    m.core.data->SetBool("level_0_2_0", true); // won before
    Play(m, h, 2);
    Win(m);
    EXPECT_TRUE(m.mode->isLevelCanEarnReward);
    EXPECT_EQ(m.core.game->LastLevel(), 5);
    const float piggy = m.piggy->GetResourceValue();
    // Stops on the frame the popup appears, so the two waits below are measured from it: at 1.1 s
    // the button is still closed, at 1.3 s it is open, around the 1.2 s a replay takes.
    ASSERT_TRUE(AdvanceUntil(h, 2.f, [&] { return Shown(m, "win") == 1; }));
    h.Advance(1.1f);
    EXPECT_FALSE(m.NextReady());
    h.Advance(0.2f);
    EXPECT_TRUE(m.NextReady()); // after 0.2 s and 1 s, with no chapter step
    EXPECT_EQ(m.mode->progressRewardLocalization[0], 5);
    // Five steps are saved, yet not even the first is marked: a replay leaves the bar undrawn.
    EXPECT_FALSE(m.bar->IsMarked(0));
    // Longer than the piggy bank's step, so a late deposit would show up here.
    h.Advance(2.f);
    EXPECT_FLOAT_EQ(m.piggy->GetResourceValue(), piggy);
}

TEST(NormalGameMode, TenthCompletionOfAChapterOffersTheChapterReward) {
    ModeScene m;
    GameHarness h(Options(m, SavedProgress(9)));
    h.Advance(0.2f);
    Play(m, h, 9);
    Win(m);
    ASSERT_TRUE(AdvanceUntil(h, 2.f, [&] { return Shown(m, "win") == 1; }));
    // About 5.9 s after the win. The bar has run its last step and the reward, due at about 5 s,
    // is waiting for a press.
    h.Advance(4.f);
    ASSERT_EQ(Shown(m, "reward"), 1);
    // Nine steps and one more make ten, which wraps to 0 for the next chapter, while the bar below
    // still shows the finished one as complete.
    EXPECT_EQ(m.mode->progressRewardLocalization[0], 0);
    const RewardOffer& offer = m.reward->shown[0];
    ASSERT_EQ(offer.buttons.size(), 2u);
    EXPECT_EQ(offer.buttons[0].buttonID, ButtonAction::X2);
    EXPECT_EQ(offer.buttons[0].buttonName, "x2 Reward");
    EXPECT_EQ(offer.buttons[1].buttonID, ButtonAction::CLAIM);
    EXPECT_EQ(offer.buttons[1].buttonName, "Claim");
    EXPECT_EQ(offer.giftType, GiftType::OTHER);
    EXPECT_EQ(offer.rewardText, "60");
    EXPECT_EQ(std::get<std::string>(offer.icon), "coin");
    EXPECT_TRUE(offer.chapterReward);
    EXPECT_TRUE(m.bar->complete);
    // The win stops at the offer: the next button stays closed until the player has chosen.
    EXPECT_FALSE(m.NextReady());
    const float gold = m.gold->GetResourceValue();
    PressReward(m, ButtonAction::CLAIM);
    // After the claim only the piggy bank's step of about 1.2 s is left before the button opens.
    h.Advance(1.6f);
    EXPECT_TRUE(m.NextReady());
    EXPECT_FLOAT_EQ(m.gold->GetResourceValue(), gold + 60.f);

    // The full bar is emptied when the next level starts.
    m.win->shown.at(0).buttonAction.action();
    h.Advance(0.3f);
    EXPECT_FALSE(m.bar->complete);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(m.bar->IsMarked(i)) << i;
}

TEST(NormalGameMode, AMissedDoublingVideoPaysNothingAndOffersTheChapterRewardAgain) {
    using Result = ww::FakeAdMediation::VideoResult;
    ModeScene m;
    GameHarness h(Options(m, SavedProgress(9)));
    h.Advance(0.2f);
    Play(m, h, 9);
    Win(m);
    ASSERT_TRUE(AdvanceUntil(h, 8.f, [&] { return Shown(m, "reward") == 1; }));
    // The press only tells the waiting win what was chosen. The frame between lets the win request
    // the video; delivering before that would find no request to answer.
    auto pressDoubled = [&] {
        PressReward(m, ButtonAction::X2);
        h.Frames(1); // the win asks for the video on its next step
        m.ads.DeliverPending();
    };
    const float gold = m.gold->GetResourceValue();
    const float piggy = m.piggy->GetResourceValue();
    // A skipped video and a failed one must end alike: no gold, no piggy bank, a closed next
    // button and the reward on offer again.
    for (Result missed : {Result::Skipped, Result::Failed}) {
        m.ads.nextVideoResult = missed;
        pressDoubled();
        h.Advance(2.f);
        EXPECT_FLOAT_EQ(m.gold->GetResourceValue(), gold);
        EXPECT_FLOAT_EQ(m.piggy->GetResourceValue(), piggy); // the bank waits for the reward
        EXPECT_FALSE(m.NextReady());
        // The chapter's count went back to 0 when the level was won; a missed video neither undoes
        // that nor moves it a second time.
        EXPECT_EQ(m.mode->progressRewardLocalization[0], 0);
    }
    // The first offer and one after each of the two missed videos.
    EXPECT_EQ(Shown(m, "reward"), 3); // offered again after each missed video

    m.ads.nextVideoResult = Result::Completed;
    pressDoubled();
    h.Advance(2.f);
    EXPECT_EQ(m.ads.videosShown, 3);
    // The doubled reward is twice 60. The two missed videos must have added nothing to it.
    EXPECT_FLOAT_EQ(m.gold->GetResourceValue(), gold + 120.f);
    EXPECT_FLOAT_EQ(m.piggy->GetResourceValue(), piggy + m.piggy->GOLD_PIGGY_BANK_UNLOCK_LEVEL);
    EXPECT_TRUE(m.NextReady());
    EXPECT_EQ(Shown(m, "reward"), 3);
}

TEST(NormalGameMode, TheWinsStepsComeInOrderAndPayOnce) {
    struct Case {
        const char* name;
        int progress, level;
        bool replay;
        std::vector<std::string> steps; // in the order they first show
        float gold, piggy;              // paid by the win
    };
    const std::vector<Case> cases = {
        {"first completion", 23, 23, false, {"win", "result", "step", "piggy", "next"}, 0.f, 10.f},
        {"tenth of a chapter",
         9,
         9,
         false,
         {"win", "result", "step", "reward", "gold", "piggy", "next"},
         60.f,
         10.f},
        {"replay", 5, 2, true, {"win", "result", "next"}, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        ModeScene m;
        GameHarness h(Options(m, SavedProgress(c.progress)));
        h.Advance(0.2f);
        if (c.replay)
            m.core.data->SetBool("level_0_" + std::to_string(c.level) + "_0", true);
        Play(m, h, c.level);
        const float gold = m.gold->GetResourceValue(), piggy = m.piggy->GetResourceValue();
        // Read before the win, this is the index of the step the win will mark: 3 after 23 levels,
        // 9 after nine. In a replay it is a step that must never be marked, so "step" is missing
        // from that list.
        const int marked = m.mode->progressRewardLocalization[0];
        Win(m);
        std::vector<std::string> steps;
        bool claimed = false;
        // Keeps only the first time a step is seen. Steps that appear in the same frame are listed
        // in the order of the calls below, so "win" comes before "result" even when one frame
        // brings both.
        auto note = [&steps](const char* step, bool happened) {
            if (happened && std::find(steps.begin(), steps.end(), step) == steps.end())
                steps.push_back(step);
        };
        // Ends when the next button opens, with 15 seconds as the limit so that a win that hangs
        // fails the comparison and does not block the run.
        for (int frame = 0; frame < 15 * 60 && !m.NextReady(); ++frame) {
            h.Frames(1);
            note("win", Shown(m, "win") > 0);
            note("result", m.mode->resultObj->ActiveSelf());
            note("step", m.bar->IsMarked(marked));
            note("reward", Shown(m, "reward") > 0);
            note("gold", m.gold->GetResourceValue() > gold);
            note("piggy", m.piggy->GetResourceValue() > piggy);
            note("next", m.NextReady());
            // The journal still counts one reward after the claim, so the flag is what keeps the
            // button from being pressed again on each later frame. The press follows the notes,
            // which puts the payment after "reward" in the list.
            if (Shown(m, "reward") == 1 && !claimed) {
                PressReward(m, ButtonAction::CLAIM);
                claimed = true;
            }
        }
        EXPECT_EQ(steps, c.steps) << c.name;
        // Runs on past the end, so a step that pays twice or shows a popup again is caught by the
        // totals below.
        h.Advance(3.f);
        EXPECT_FLOAT_EQ(m.gold->GetResourceValue(), gold + c.gold) << c.name;
        EXPECT_FLOAT_EQ(m.piggy->GetResourceValue(), piggy + c.piggy) << c.name;
        EXPECT_EQ(Shown(m, "win"), 1) << c.name;
        EXPECT_EQ(Shown(m, "reward"), c.gold > 0.f ? 1 : 0) << c.name;
    }
}

TEST(NormalGameMode, LeavingOrStartingAnotherLevelMidWinEndsThatWin) {
    enum class Leave { ToMenu, AnotherLevel };
    struct Case {
        const char* name;
        int level;   // saved progress is the same: a first completion
        float after; // seconds after the win
        Leave leave;
        int winPopups; // of the left level: shown before leaving, never after
    };
    // Level 23: popup at 1.9 s, chapter bar 3.1 s to 4.6 s, piggy bank 4.6 s to 5.8 s, next button then.
    // Level 9 (tenth of a chapter): the reward is offered at about 5 s.
    const std::vector<Case> cases = {
        {"menu before the popup", 23, 1.f, Leave::ToMenu, 0},
        {"menu during the chapter bar", 23, 3.5f, Leave::ToMenu, 1},
        {"menu while the chapter reward is offered", 9, 6.f, Leave::ToMenu, 1},
        {"another level before the popup", 23, 1.f, Leave::AnotherLevel, 0},
        {"another level during the piggy bank", 23, 5.f, Leave::AnotherLevel, 1},
        {"another level while the chapter reward is offered", 9, 6.f, Leave::AnotherLevel, 1},
    };
    for (const Case& c : cases) {
        ModeScene m;
        GameHarness h(Options(m, SavedProgress(c.level)));
        h.Advance(0.2f);
        Play(m, h, c.level);
        const float gold = m.gold->GetResourceValue();
        Win(m);
        h.Advance(c.after);
        ASSERT_EQ(Shown(m, "win"), c.winPopups) << c.name;
        // Confirms that the level is left in the middle of the win; with the button already open
        // there would be nothing to cut short.
        ASSERT_FALSE(m.NextReady()) << c.name;
        const bool offered = Shown(m, "reward") == 1;
        // Read at the moment of leaving, since a deposit may be under way, while the gold was read
        // before the win because no reward has been claimed.
        const float piggy = m.piggy->GetResourceValue();
        if (c.leave == Leave::ToMenu)
            m.core.game->BackToMenu();
        else
            Play(m, h, c.level + 1);
        EXPECT_FALSE(m.mode->resultObj->ActiveSelf()) << c.name;
        if (offered)
            PressReward(m, ButtonAction::CLAIM); // a press on the old offer pays nothing now
        // Longer than a whole win, so any step of the old one still running would have shown
        // itself by now.
        h.Advance(10.f);
        EXPECT_EQ(Shown(m, "win"), c.winPopups) << c.name;
        EXPECT_FALSE(m.NextReady()) << c.name;
        EXPECT_FALSE(m.mode->resultObj->ActiveSelf()) << c.name;
        EXPECT_EQ(Shown(m, "reward"), offered ? 1 : 0) << c.name;
        EXPECT_FLOAT_EQ(m.gold->GetResourceValue(), gold) << c.name;
        // A deposit under way when the level was left lands; no other one comes.
        EXPECT_LE(m.piggy->GetResourceValue(), piggy + m.piggy->GOLD_PIGGY_BANK_UNLOCK_LEVEL) << c.name;
        if (c.leave == Leave::ToMenu)
            continue;

        // The level that replaced it wins its own way, once.
        const float before = m.piggy->GetResourceValue();
        // The following level is a first completion too. After level 9 it is level 10, the first
        // step of a new chapter, so no reward is offered and the button opens without a claim.
        Win(m);
        ASSERT_TRUE(AdvanceUntil(h, 12.f, [&] { return m.NextReady(); })) << c.name;
        EXPECT_EQ(Shown(m, "win"), c.winPopups + 1) << c.name;
        // The level played is c.level + 1, and captions count one higher than ids: 23 leads to id
        // 24 and "Level 25".
        EXPECT_EQ(m.win->shown.back().caption, "Level " + std::to_string(c.level + 2)) << c.name;
        EXPECT_FLOAT_EQ(m.piggy->GetResourceValue(), before + m.piggy->GOLD_PIGGY_BANK_UNLOCK_LEVEL)
            << c.name;
    }
}

TEST(NormalGameMode, InterstitialsFollowWinsAfterLevelFour) {
    // The two sides of the limit, by id: the win of level 4 shows no interstitial, that of level 5
    // shows one.
    for (auto [id, shows] : {std::pair{4, 0}, std::pair{5, 1}}) {
        ModeScene m;
        GameHarness h(Options(m, SavedProgress(20)));
        h.Advance(0.2f);
        Play(m, h, id);
        Win(m);
        ASSERT_TRUE(AdvanceUntil(h, 2.f, [&] { return Shown(m, "win") == 1; }));
        EXPECT_EQ(m.ads.interstitialsShown, shows) << id;
        EXPECT_TRUE(Played(h, "levelCompleted")) << id; // and the win goes on at once
    }
}

TEST(NormalGameMode, RateUsIsOfferedAtTheStartOfEveryTenthLevel) {
    struct Case {
        int id;
        bool rated;
        int shows;
    };
    // Every tenth level is meant by its number from 1, so id 9, level ten, asks. Id 0 is the edge
    // case, since 0 also divides by ten, and it must not ask. A player who has already rated is
    // not asked at id 9 either.
    for (Case c : {Case{0, false, 0}, Case{8, false, 0}, Case{9, false, 1}, Case{9, true, 0}}) {
        ModeScene m;
        GameHarness h(Options(m, SavedProgress(20)));
        h.Advance(0.2f);
        if (c.rated)
            m.core.data->SetBool(std::string(DataNameID::rateUs), true);
        Play(m, h, c.id);
        EXPECT_EQ(Shown(m, "rateus"), c.shows) << c.id << " " << c.rated;
    }
}

TEST(NormalGameMode, AfterTheLastLevelTheNextButtonStartsTheFirstAgain) {
    ModeScene m;
    GameHarness h(Options(m, SavedProgress(1699)));
    h.Advance(0.2f);
    Play(m, h, 1699);
    Win(m);
    // There is no level after id 1699, so the progress stays where it is. The button then leads to
    // id 0 without taking the progress back with it.
    EXPECT_EQ(m.core.game->LastLevel(), 1699);
    h.Advance(2.f);
    ASSERT_EQ(Shown(m, "win"), 1);
    m.win->shown[0].buttonAction.action();
    h.Advance(0.3f);
    EXPECT_EQ(m.core.game->GetCurrentLevelData()->ID, 0);
    EXPECT_EQ(m.core.game->LastLevel(), 1699);
}

TEST(NormalGameMode, ALevelWhoseGridCannotMakeABoardIsLeft) {
    struct Case {
        const char* name;
        std::string grid; // empty: no grid file at all
        const char* expect;
    };
    // CAT moved two positions right on a board three wide.
    auto j = nlohmann::ordered_json::parse(coretest::GridText({"CAT", "ACT"}, "CAT"));
    std::vector<std::string> words;
    ASSERT_TRUE(JsonArray::FromJson(j["dataWords"].get<std::string>(), words));
    auto first = nlohmann::ordered_json::parse(words[0]);
    // startY counts positions along the row here. From 2, the three letters of CAT would take
    // positions 2, 3 and 4, while a board three wide ends at 2.
    first["startY"] = 2;
    words[0] = first.dump();
    j["dataWords"] = JsonArray::ToJson(words);
    for (const Case& c : {Case{"missing", "", "is missing"}, Case{"unreadable", "{\"x\":", "cannot be read"},
                          Case{"off the board", j.dump(), "leaves the board"}}) {
        ModeScene m;
        LogCapture log;
        // File names count from 1, so level id 30 is file 31, with its grid in 31_Data. The level
        // itself is sound in each case; only its grid is left out or spoiled.
        GameHarness h(Options(m, {}, [&c](ww::DataFiles& f) {
            f.SetOverride("levels/en/classic/31", coretest::LevelText("Level 31", {"CAT", "ACT"}, "CAT"));
            if (!c.grid.empty())
                f.SetOverride("levels/en/classic/31_Data", c.grid);
        }));
        int home = 0;
        ww::Connections conn;
        conn += GameManager::BackHomeAction.Subscribe([&] { ++home; });
        h.Advance(0.2f);
        // Called directly and not through Play, whose half second would hide when the level is
        // left: not inside this call, but within the next two frames. Whoever starts a level can
        // therefore finish doing so before the return home is announced.
        m.core.game->PlayGameSelectedLevel(m.core.levels->GetLevelsNormal()->GetLevelData(30));
        EXPECT_EQ(home, 0) << c.name;
        h.Frames(2);
        log.Stop();
        EXPECT_EQ(home, 1) << c.name;
        EXPECT_NE(m.mode->BoardError().find("levels/en/classic/31_Data"), std::string::npos) << c.name;
        EXPECT_NE(m.mode->BoardError().find(c.expect), std::string::npos) << m.mode->BoardError();
        EXPECT_TRUE(log.Has(ww::LogLevel::Error, "levels/en/classic/31_Data")) << c.name;
        // The rejected grid leaves no half-built board behind, nor an animation flag that would
        // still claim the game is busy.
        EXPECT_FALSE(m.parts.wordNormalMode->IsBuilt());
        EXPECT_FALSE(m.core.game->IsAnimationPlaying());
        EXPECT_FALSE(m.mode->BoosterHint()); // nothing to reveal, no win declared
        EXPECT_FALSE(m.core.game->IsTriggerWin());
    }
}

namespace {

// What a win leaves behind: the wallets, what they saved, the progress and the chapter bar.
struct WinOutcome {
    float gold = 0, piggy = 0;
    // The saved amounts are read from the data store, apart from the live wallets above, so a win
    // that updates only one of the two is noticed. marked counts the bar's marked steps.
    int savedGold = 0, savedPiggy = 0, lastLevel = 0, chapterSteps = 0, marked = 0;
    bool barComplete = false;
    int winPopups = 0, rewardPopups = 0;
    // Compares the fields one by one, the floats exactly. A field added to the struct joins the
    // comparison by itself, but has to be filled in by Outcome and printed below.
    bool operator==(const WinOutcome&) const = default;
};

// Lets a failed comparison print both outcomes in words.
std::ostream& operator<<(std::ostream& out, const WinOutcome& o) {
    return out << "gold " << o.gold << " (saved " << o.savedGold << "), piggy " << o.piggy << " (saved "
               << o.savedPiggy << "), last level " << o.lastLevel << ", chapter " << o.chapterSteps
               << ", marked " << o.marked << (o.barComplete ? " (full)" : "") << ", popups " << o.winPopups
               << " win " << o.rewardPopups << " reward";
}

WinOutcome Outcome(ModeScene& m) {
    WinOutcome o;
    o.gold = m.gold->GetResourceValue();
    o.piggy = m.piggy->GetResourceValue();
    o.savedGold = m.core.data->GetInt("gold");
    o.savedPiggy = m.core.data->GetInt("piggyBank");
    o.lastLevel = m.core.game->LastLevel();
    o.chapterSteps = m.mode->progressRewardLocalization.at(0);
    for (int i = 0; i < 10; ++i)
        o.marked += m.bar->IsMarked(i) ? 1 : 0;
    o.barComplete = m.bar->complete;
    o.winPopups = Shown(m, "win");
    o.rewardPopups = Shown(m, "reward");
    return o;
}

// None is the full win used as the measure; SkipWith then does nothing.
enum class Skip { None, Tap, Enter };

void SkipWith(GameHarness& h, Skip how) {
    if (how == Skip::Tap) {
        // Press and release come without a frame between them, so the game sees a complete tap
        // before its next step.
        h.Press(540, 1500); // the board, where nothing can be pressed once the level is won
        h.Release();
    } else if (how == Skip::Enter) {
        h.Key(ww::Key::Enter);
    }
}

} // namespace

TEST(NormalGameMode, ATapOrEnterBringsTheWinToItsEndAndPaysWhatTheFullWinPays) {
    struct Case {
        const char* name;
        int progress, level;
        float after;       // seconds after the win when the player skips
        // This also changes where after is measured from: the claim and not the win. The tenth
        // level's tap in the piggy bank is thus 0.5 s after the claim.
        bool claimFirst;   // the chapter reward is claimed before the skip
        Skip how;
    };
    // Level 23: popup at 1.9 s, chapter bar 3.1 s to 4.6 s, piggy bank 4.6 s to 5.8 s. Level 9 (tenth
    // of a chapter) offers its reward at about 5 s; its piggy bank follows the claim.
    const std::vector<Case> cases = {
        {"tap before the popup", 23, 23, 1.f, false, Skip::Tap},
        {"enter before the popup", 23, 23, 1.f, false, Skip::Enter},
        {"tap as the result shows", 23, 23, 2.f, false, Skip::Tap},
        {"tap during the chapter bar", 23, 23, 3.5f, false, Skip::Tap},
        {"enter during the chapter bar", 23, 23, 3.5f, false, Skip::Enter},
        {"tap during the piggy bank", 23, 23, 5.f, false, Skip::Tap},
        {"tenth level: tap before the popup", 9, 9, 1.f, false, Skip::Tap},
        {"tenth level: enter during the chapter bar", 9, 9, 3.5f, false, Skip::Enter},
        {"tenth level: tap during the piggy bank", 9, 9, 0.5f, true, Skip::Tap},
        {"replay: tap as the result shows", 5, 2, 2.f, false, Skip::Tap},
    };
    for (const Case& c : cases) {
        // Each call plays the case in a new scene, once in full and once with the skip, so no
        // wallet or saved value carries over. The result goes out through a parameter because
        // ASSERT_ needs a function returning void.
        auto run = [&c](Skip how, WinOutcome& outcome) {
            ModeScene m;
            GameHarness h(Options(m, SavedProgress(c.progress)));
            h.Advance(0.2f);
            if (c.level < c.progress) // a replay
                m.core.data->SetBool("level_0_" + std::to_string(c.level) + "_0", true);
            Play(m, h, c.level);
            Win(m);
            auto claimWhenOffered = [&] {
                // The size of shown serves as the mark for "not yet claimed": the empty offer
                // pushed after the claim makes it 2, while the journal, which Shown counts, stays
                // at 1. The button is thus pressed once, even when this runs on every frame.
                if (Shown(m, "reward") == 1 && m.reward->shown.size() == 1 && !m.NextReady()) {
                    PressReward(m, ButtonAction::CLAIM);
                    m.reward->shown.push_back({}); // claimed once
                }
            };
            if (c.claimFirst) {
                ASSERT_TRUE(AdvanceUntil(h, 8.f, [&] { return Shown(m, "reward") == 1; })) << c.name;
                claimWhenOffered();
            }
            h.Advance(c.after);
            ASSERT_FALSE(m.NextReady()) << c.name;
            SkipWith(h, how);
            if (how != Skip::None) {
                // A chapter reward not yet taken comes up at once and still waits for the player.
                if (!c.claimFirst && c.level == 9) {
                    h.Frames(1);
                    ASSERT_EQ(Shown(m, "reward"), 1) << c.name;
                    EXPECT_FALSE(m.NextReady()) << c.name;
                    claimWhenOffered();
                    h.Frames(1);
                }
                // One frame after the claim the button must be open, so a skip made before the
                // reward was offered also covers the piggy bank that follows it. A skip during the
                // offer does not, as the next test shows.
                h.Frames(1);
                EXPECT_TRUE(m.NextReady()) << c.name;
                EXPECT_FLOAT_EQ(m.win->buttonCanvas->alpha, 1.f) << c.name;
                EXPECT_TRUE(m.mode->resultObj->ActiveSelf()) << c.name;
                EXPECT_FALSE(m.mode->IsResultRunning()) << c.name;
                // Read with no further wait, unlike the full run: a skipped win must have paid and
                // saved everything by the time the button opens.
                outcome = Outcome(m);
            } else {
                // Without a skip the win runs in its own time, and the reward, if one comes, is
                // claimed on the frame it appears.
                for (int frame = 0; frame < 15 * 60 && !m.NextReady(); ++frame) {
                    h.Frames(1);
                    claimWhenOffered();
                }
                ASSERT_TRUE(m.NextReady()) << c.name;
                h.Advance(3.f); // the last icons land
                outcome = Outcome(m);
            }
        };
        WinOutcome full, skipped;
        run(Skip::None, full);
        run(c.how, skipped);
        EXPECT_EQ(skipped, full) << c.name;
    }
}

TEST(NormalGameMode, ATapOrEnterWhileTheChapterRewardIsOfferedNeitherPaysNorClosesIt) {
    ModeScene m;
    GameHarness h(Options(m, SavedProgress(9)));
    h.Advance(0.2f);
    Play(m, h, 9);
    Win(m);
    ASSERT_TRUE(AdvanceUntil(h, 8.f, [&] { return Shown(m, "reward") == 1; }));
    // The wallets, progress and popup counts while the offer waits; each skip below must leave
    // them exactly as they are.
    const WinOutcome offered = Outcome(m);
    for (Skip how : {Skip::Tap, Skip::Enter, Skip::Tap}) {
        SkipWith(h, how);
        h.Advance(0.5f);
        EXPECT_TRUE(m.reward->GetNode().ActiveSelf());
        EXPECT_FALSE(m.NextReady());
        EXPECT_EQ(Outcome(m), offered);
    }
    // The skips were not kept for later: after the claim the piggy bank takes its full time.
    PressReward(m, ButtonAction::CLAIM);
    // The piggy bank needs about 1.2 s after the claim. An open button at 0.5 s would mean one of
    // the three earlier skips was still in force.
    h.Advance(0.5f);
    EXPECT_FALSE(m.NextReady());
    ASSERT_TRUE(AdvanceUntil(h, 3.f, [&] { return m.NextReady(); }));
    h.Advance(3.f);
    EXPECT_FLOAT_EQ(m.gold->GetResourceValue(), offered.gold + 60.f);
    EXPECT_FLOAT_EQ(m.piggy->GetResourceValue(), offered.piggy + 10.f);
}

TEST(NormalGameMode, WithoutASkipTheWinKeepsItsTimings) {
    // Taps before the win and after the next button came change nothing of it.
    ModeScene m;
    GameHarness h(Options(m, SavedProgress(23)));
    h.Advance(0.2f);
    Play(m, h, 23);
    Win(m);
    h.Advance(1.8f);
    EXPECT_EQ(Shown(m, "win"), 0);
    ASSERT_TRUE(AdvanceUntil(h, 0.2f, [&] { return Shown(m, "win") == 1; }));
    // About 4.9 s after the win, in the middle of the piggy bank's step; the button is due at
    // about 5.8 s.
    h.Advance(3.f);
    EXPECT_FALSE(m.NextReady());
    ASSERT_TRUE(AdvanceUntil(h, 2.f, [&] { return m.NextReady(); }));
    EXPECT_FALSE(m.mode->IsResultRunning());
    // The result is over, so the tap finds no win to shorten and must not bring up the popup
    // again.
    SkipWith(h, Skip::Tap); // nothing left to skip
    EXPECT_EQ(Shown(m, "win"), 1);
}

namespace {
// What an advertisement card (or a text field) is while it has the keyboard.
class KeyboardHolder : public ww::Component, public ww::KeyboardFocusHandler {
public:
    // Both handlers do nothing with what they receive: the test needs only that somebody holds the
    // focus.
    void OnTextInput(const std::string&) override {}
    void OnKey(ww::Key) override {}
};
} // namespace

TEST(NormalGameMode, TapsOnAPressableButtonAndKeysTakenByACardSkipNothing) {
    enum class Where { OnAButton, TapUnderACard, EnterUnderACard };
    const std::vector<std::pair<const char*, Where>> cases = {
        {"a tap on a pressable button", Where::OnAButton},
        {"a tap while a card holds the keyboard", Where::TapUnderACard},
        {"Enter while a card holds the keyboard", Where::EnterUnderACard},
    };
    for (const auto& [name, where] : cases) {
        ModeScene m;
        GameHarness h(Options(m, SavedProgress(23)));
        // Added to the finished scene, apart from the game's own nodes, so there is a button that
        // can be pressed while the level is won.
        ww::Node& pressable = h.Root().AddChild("pressable");
        pressable.Rect().SetCentered({200, 200});
        pressable.AddComponent<ww::Image>();
        pressable.AddComponent<ww::Button>();
        auto& card = h.Root().AddChild("card").AddComponent<KeyboardHolder>();
        h.Advance(0.2f);
        Play(m, h, 23);
        Win(m);
        h.Advance(3.5f); // the chapter bar
        if (where == Where::OnAButton) {
            ASSERT_TRUE(h.Tap("pressable")) << name;
        } else {
            // Focus is held only around the skip. Given back at once, it cannot affect the rest of
            // the win, which must still reach its end below.
            h.GetScene().SetKeyboardFocus(&card);
            SkipWith(h, where == Where::TapUnderACard ? Skip::Tap : Skip::Enter);
            h.GetScene().SetKeyboardFocus(nullptr);
        }
        // A skip that was taken would have opened the button within these two frames, as in the
        // skip test above; left alone, the win still has about 2.3 s to go.
        h.Frames(2);
        EXPECT_FALSE(m.NextReady()) << name;
        EXPECT_TRUE(m.mode->IsResultRunning()) << name;
        // The result goes on in its own time.
        ASSERT_TRUE(AdvanceUntil(h, 3.f, [&] { return m.NextReady(); })) << name;
    }
}
