// The win popup in a small game: its chapter caption, the next button that stays hidden and
// unpressable until the mode's win routine has run the popup's final step, the caption change and the
// button clips, the one action per showing, and showings without a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "play/ResultBuilder.h"
#include "play/WinPopup.h"
#include "services/LocalizationManager.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"
#include "ui/PopupManager.h"

namespace {

struct WinScene {
    GameManager* game = nullptr;
    TestGameMode* mode = nullptr;
    WinPopup* popup = nullptr;
};

GameHarnessOptions Options(WinScene& out) {
    GameHarnessOptions o;
    o.dataDir = coretest::EmptyDataDir();
    o.build = [&out](ww::Scene& scene, ww::Node& root) {
        coretest::AddFixtures(*scene.GetServices().files);
        root.AddChild("dataManager").AddComponent<DataManager>();
        root.AddChild("localization").AddComponentWith<LocalizationManager>([](LocalizationManager& l) {
            LocalizationGroup english{"ENGLISH", {{"languagename", "English", 0}, {"chapter", "Chapter", 1}}};
            l.localizationGroups = {english};
        });
        root.AddChild("levelDataManager").AddComponent<LevelDataManager>();
        out.game = &root.AddChild("gameManager").AddComponent<GameManager>();
        out.mode = &root.AddChild("mode").AddComponent<TestGameMode>();
        out.mode->gameMode = GameMode::NORMAL;
        ww::Node& popups = root.AddChild("popups");
        popups.Rect().SetStretch();
        popups.AddComponent<PopUpFrameWork::PopupManager>();
        out.popup = &ResultBuilder::BuildWinPopup(scene, popups);
    };
    return o;
}

// A won first level, as the classic mode leaves it before it opens the popup.
void StartAndWin(GameHarness& h, WinScene& s) {
    h.Advance(0.2f);
    s.game->PlayGameLastLevel();
    s.game->UpdateNextLevel();
    h.Advance(0.3f);
}

bool Played(GameHarness& h, const std::string& name) {
    const auto& names = h.Sound().PlayedNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr const char* NEXT = "popups/win/buttonArea/next";

} // namespace

TEST(WinPopup, TheNextButtonComesWithTheFinalStepAndActsOnce) {
    WinScene s;
    GameHarness h(Options(s));
    StartAndWin(h, s);
    int actions = 0;
    PopUpFrameWork::PopupManager::Instance()->Show(
        "win", WinOffer{"Level 1", ButtonAction{"Level 2", ButtonAction::NEXT, [&] { ++actions; }}});
    h.Frames(1);
    WinPopup& p = *s.popup;
    EXPECT_EQ(p.chapterText->text, "Chapter 1");
    EXPECT_TRUE(p.buttonClick->GetNode().ActiveSelf());
    EXPECT_EQ(p.buttonText->text, "Level 1");
    EXPECT_EQ(p.nextInfor, "Level 2");
    EXPECT_EQ(p.buttonCanvas->alpha, 0.f);
    EXPECT_FALSE(Played(h, "levelCompleted"));

    h.Advance(0.5f);
    EXPECT_TRUE(h.Tap(NEXT));
    EXPECT_EQ(actions, 0); // hidden while the mode's advertisement step runs

    p.NextStep();
    EXPECT_TRUE(Played(h, "levelCompleted"));
    EXPECT_TRUE(p.effWin->GetNode().ActiveInHierarchy());
    h.Advance(1.f);
    EXPECT_TRUE(h.Tap(NEXT));
    EXPECT_EQ(actions, 0); // still hidden while the mode's reward runs
    EXPECT_EQ(p.buttonCanvas->alpha, 0.f);

    p.FinalStep();
    h.Advance(0.05f);
    EXPECT_FALSE(p.buttonAnim->IsPlaying());
    h.Advance(0.1f); // 0.15 s
    EXPECT_TRUE(p.buttonAnim->IsPlaying(WinPopup::CLIP_NEXT));
    h.Advance(0.3f); // 0.45 s: faded in, the first caption still on the label (out of sight)
    EXPECT_FLOAT_EQ(p.buttonCanvas->alpha, 1.f);
    EXPECT_EQ(p.buttonText->text, "Level 1");
    h.Advance(0.2f); // 0.65 s
    EXPECT_EQ(p.buttonText->text, "Level 2");
    h.Advance(4.1f); // 4.75 s
    EXPECT_TRUE(p.buttonAnim->IsPlaying(WinPopup::CLIP_PLAY));

    EXPECT_TRUE(h.Tap(NEXT));
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(p.effWin->GetNode().ActiveSelf());
    h.Tap(NEXT); // during the exit fade
    EXPECT_EQ(actions, 1);
    h.Advance(0.5f);
    EXPECT_FALSE(p.GetNode().ActiveSelf());
    EXPECT_FALSE(PopUpFrameWork::PopupManager::Instance()->IsPopupOpen());
}

TEST(WinPopup, TheButtonNeverShowsTheWonLevelsCaption) {
    // Frame by frame from the showing until the button's clips loop: whenever any of the caption can
    // be seen, it names the next level; and it is seen from the caption change on.
    WinScene s;
    GameHarness h(Options(s));
    StartAndWin(h, s);
    PopUpFrameWork::PopupManager::Instance()->Show(
        "win", WinOffer{"Level 1", ButtonAction{"Level 2", ButtonAction::NEXT, [] {}}});
    WinPopup& p = *s.popup;
    auto seen = [&p] {
        const ww::Node& label = p.buttonText->GetNode();
        return p.GetCanvasGroup().alpha > 0.f && p.buttonCanvas->alpha > 0.f && label.ActiveInHierarchy() &&
               p.buttonText->color.a > 0.f && label.Rect().LocalScale().x > 0.f &&
               label.Parent()->Rect().LocalScale().x > 0.f && !p.buttonText->text.empty();
    };
    int framesSeen = 0;
    const int stepsAt[] = {30, 90}; // the mode's advertisement and reward steps end here
    for (int frame = 0; frame < 60 * 6; ++frame) {
        if (frame == stepsAt[0])
            p.NextStep();
        if (frame == stepsAt[1])
            p.FinalStep();
        h.Frames(1);
        if (seen()) {
            ++framesSeen;
            ASSERT_EQ(p.buttonText->text, "Level 2") << "frame " << frame;
        }
    }
    const float changeAt = WinPopup::CLIP_NEXT_DELAY + WinPopup::CAPTION_DELAY;
    EXPECT_GE(framesSeen, 60 * 6 - stepsAt[1] - static_cast<int>(changeAt * 60.f) - 2);
    EXPECT_FLOAT_EQ(p.buttonText->GetNode().Rect().LocalScale().x, 1.f);

    // Shown again for the next win, it starts out of sight once more.
    PopUpFrameWork::PopupManager::Instance()->Show(
        "win", WinOffer{"Level 2", ButtonAction{"Level 3", ButtonAction::NEXT, [] {}}});
    h.Frames(1);
    p.NextStep();
    p.FinalStep();
    for (int frame = 0; frame < 60; ++frame) {
        h.Frames(1);
        if (seen()) {
            ASSERT_EQ(p.buttonText->text, "Level 3") << "frame " << frame;
        }
    }
    EXPECT_TRUE(seen());
}

TEST(WinPopup, WithoutAWinOfferTheButtonStaysHidden) {
    struct OtherOffer { // what another popup is shown with
        std::string text = "Level 1";
    };
    struct Case {
        const char* name;
        PopUpFrameWork::PopupOffer offer;
        bool logged;
    };
    // No offer: the versus and quote modes' "no next level".
    for (const Case& c : {Case{"none", {}, false}, Case{"another kind", OtherOffer{}, true}}) {
        WinScene s;
        GameHarness h(Options(s));
        StartAndWin(h, s);
        LogCapture log;
        PopUpFrameWork::PopupManager::Instance()->Show("win", c.offer);
        log.Stop();
        EXPECT_EQ(log.Has(ww::LogLevel::Error, "win was shown with an offer of another kind"), c.logged)
            << c.name;
        h.Frames(1);
        s.popup->NextStep();
        s.popup->FinalStep();
        h.Advance(1.f);
        EXPECT_FALSE(s.popup->buttonClick->GetNode().ActiveSelf()) << c.name;
        EXPECT_FALSE(h.Tap(NEXT)) << c.name;
        EXPECT_EQ(s.popup->chapterText->text, "Chapter 1") << c.name;
    }
}

TEST(WinPopup, StepsOfAnEarlierShowingDoNotReachTheNextOne) {
    WinScene s;
    GameHarness h(Options(s));
    StartAndWin(h, s);
    int first = 0, second = 0;
    auto* popups = PopUpFrameWork::PopupManager::Instance();
    popups->Show("win", WinOffer{"Level 1", ButtonAction{"Level 2", ButtonAction::NEXT, [&] { ++first; }}});
    h.Frames(1);
    s.popup->NextStep();
    s.popup->FinalStep();
    h.Advance(0.3f); // the first showing's button effects are under way
    popups->Show("win", WinOffer{"Level 2", ButtonAction{"Level 3", ButtonAction::NEXT, [&] { ++second; }}});
    h.Frames(1);
    h.Advance(5.f); // when the first showing's caption change and clips were due
    EXPECT_EQ(s.popup->buttonCanvas->alpha, 0.f);
    EXPECT_EQ(s.popup->buttonText->text, "Level 2");
    EXPECT_FALSE(s.popup->buttonAnim->IsPlaying());
    EXPECT_TRUE(h.Tap(NEXT));
    EXPECT_EQ(first + second, 0);
    s.popup->NextStep();
    s.popup->FinalStep();
    h.Advance(1.f);
    EXPECT_EQ(s.popup->buttonText->text, "Level 3");
    EXPECT_TRUE(h.Tap(NEXT));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}
