// The reward popup as the scene builds it: where the actions land, the gift, the late buttons and
// what a press does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "progression/HudBuilder.h"
#include "progression/RewardPopup.h"
#include "progression/ThemeData.h"
#include "support/GameHarness.h"
#include "ui/PopupKit.h"
#include "support/LogCapture.h"
#include "ui/PopupManager.h"

using PopUpFrameWork::PopupManager;
using PopUpFrameWork::PopupOffer;

namespace {

// Holds a scene with just the popup manager and the reward popup. The build callback captures this
// and fills popup while the harness is being made, so the object must stay where it was
// constructed. The popup belongs to the scene tree; the pointer here does not own it.
struct RewardScene {
    RewardPopup* popup = nullptr;
    std::unique_ptr<GameHarness> h;

    RewardScene() {
        GameHarnessOptions o;
        o.build = [this](ww::Scene&, ww::Node& root) {
            root.AddChild("managers").AddComponent<PopupManager>();
            popup = &HudBuilder::BuildRewardPopup(PopupKit::BuildLayer(root));
        };
        h = std::make_unique<GameHarness>(o);
        h->Frames(1);
    }
    void Show(const PopupOffer& offer) { PopupManager::Instance()->Show("reward", offer); }
    ww::Node& Node(const std::string& path) { return *h->Find("popups/reward/" + path); }
    bool Active(const std::string& path) { return Node(path).ActiveInHierarchy(); }
    std::string Caption(const std::string& button) {
        return Node(button + "/label").GetComponent<ww::Text>()->text;
    }
};

// The callback copies the name but keeps only the raw log pointer, so the vector must live as long
// as a press can still happen. Without a log, a press leaves no trace.
ButtonAction Action(const std::string& name, int id, std::vector<std::string>* log = nullptr) {
    return {name, id, [log, name] {
                if (log)
                    log->push_back(name);
            }};
}

// A single action goes to the button of its own id. With two, the second takes the plain bottom
// button whatever its id: in the fourth case First and Second both end up there, Second wins, and
// the top button stays hidden even though Second is an X2 action.
TEST(RewardPopup, ActionsLandOnTheirButtonsAndASecondOneAlwaysOnThePlainButton) {
    struct Case {
        std::vector<ButtonAction> actions;
        std::string top, bottom; // empty: that button is hidden
    };
    std::vector<Case> cases = {
        {{Action("Double", ButtonAction::X2)}, "Double", ""},
        {{Action("Claim", ButtonAction::CLAIM)}, "", "Claim"},
        {{Action("Double", ButtonAction::X2), Action("Claim", ButtonAction::CLAIM)}, "Double", "Claim"},
        {{Action("First", ButtonAction::CLAIM), Action("Second", ButtonAction::X2)}, "", "Second"},
        {{}, "", ""},
    };
    // One popup serves all the cases, so each showing also has to undo the one before. The top
    // button shown for the first case must be hidden again for the second.
    RewardScene s;
    for (auto& c : cases) {
        s.Show(RewardOffer{c.actions, GiftType::OTHER, "+25"});
        EXPECT_EQ(s.Active("buttonTopAds"), !c.top.empty());
        EXPECT_EQ(s.Active("buttonBottom"), !c.bottom.empty());
        if (!c.top.empty()) {
            EXPECT_EQ(s.Caption("buttonTopAds"), c.top);
        }
        if (!c.bottom.empty()) {
            EXPECT_EQ(s.Caption("buttonBottom"), c.bottom);
        }
        // Two seconds cover the 1.5 s delay and the 0.2 s fade of the buttons, so the next showing
        // does not start in the middle of this one's animation.
        s.h->Advance(2.f);
    }
}

TEST(RewardPopup, ButtonsCannotBePressedDuringTheFirstSecondAndAHalf) {
    RewardScene s;
    std::vector<std::string> log;
    bool hidingWhenRun = false;
    // The action reads the popup's state at the moment it runs. This catches the order: closing
    // has to begin first, so that an action which opens something else does not find this popup
    // still fully open.
    ButtonAction claim{"Claim", ButtonAction::CLAIM, [&] {
                           log.push_back("Claim");
                           hidingWhenRun = s.popup->IsAnimationHide();
                       }};
    s.Show(RewardOffer{{Action("Double", ButtonAction::X2, &log), claim}, GiftType::OTHER, "+25"});
    auto& group = *s.Node("buttonBottom").GetComponent<ww::CanvasGroup>();
    s.h->Advance(1.4f);
    EXPECT_EQ(group.alpha, 0.f);
    // Both taps report success while the log stays empty: what is held back in this period is the
    // action, not the tap.
    ASSERT_TRUE(s.h->Tap("popups/reward/buttonBottom"));
    ASSERT_TRUE(s.h->Tap("popups/reward/buttonTopAds"));
    EXPECT_TRUE(log.empty());

    // 1.4 s + 0.35 s = 1.75 s, just past the 1.7 s at which the buttons are fully visible and take
    // presses.
    s.h->Advance(0.35f); // 1.5 s delay and the 0.2 s fade are over
    EXPECT_EQ(group.alpha, 1.f);
    EXPECT_TRUE(group.interactable);
    ASSERT_TRUE(s.h->Tap("popups/reward/buttonBottom"));
    EXPECT_EQ(log, std::vector<std::string>{"Claim"});
    EXPECT_TRUE(hidingWhenRun);                          // the popup was already closing
    // Double would add a second entry if the press on the other button had not already used up
    // this showing.
    ASSERT_TRUE(s.h->Tap("popups/reward/buttonTopAds")); // one press per showing
    EXPECT_EQ(log.size(), 1u);
    s.h->Advance(0.5f);
    EXPECT_FALSE(PopupManager::Instance()->IsPopupOpen());
    EXPECT_FALSE(s.popup->GetNode().ActiveSelf());
}

TEST(RewardPopup, AGiftBouncesInAfterHalfASecondOnlyForOtherRewards) {
    RewardScene s;
    s.Show(RewardOffer{{Action("Claim", ButtonAction::CLAIM)}, GiftType::OTHER, "+25", std::string("coin")});
    ww::Node& gift = s.Node("card/gift");
    auto& burst = *s.Node("card/effect").GetComponent<ww::ParticleBurst>();
    EXPECT_TRUE(gift.ActiveSelf());
    // The gift is active from the first moment and only scaled to nothing, so its active flag
    // cannot tell whether the bounce has begun.
    EXPECT_EQ(gift.Rect().LocalScale().x, 0.f);
    EXPECT_EQ(s.Node("card/gift/image").GetComponent<ww::Image>()->sprite, "coin");
    EXPECT_EQ(s.Node("card/rewardLine/text").GetComponent<ww::Text>()->text, "+25");
    // The two steps straddle the half second: at 0.45 s the burst is still silent, at 0.55 s it
    // plays.
    s.h->Advance(0.45f);
    EXPECT_FALSE(burst.IsPlaying());
    s.h->Advance(0.1f);
    EXPECT_TRUE(burst.IsPlaying());
    // This is 0.95 s after the showing. The gift has passed its peak of 1.5 and is shrinking, so a
    // scale above 1.2 proves the overshoot; 0.4 s later it rests at exactly 1.
    s.h->Advance(0.25f + 0.15f); // past the grow: on its way down from 1.5
    EXPECT_GT(gift.Rect().LocalScale().x, 1.2f);
    s.h->Advance(0.4f);
    EXPECT_FLOAT_EQ(gift.Rect().LocalScale().x, 1.f);

    // A theme reward keeps the gift hidden, yet its picture is still applied to the image: the
    // circle shape arrives although nothing of it is seen.
    ThemeImage theme;
    theme.set = true;
    theme.shape = ww::ImageShape::Circle;
    s.Show(RewardOffer{{Action("Claim", ButtonAction::CLAIM)}, GiftType::THEME, "Ocean", theme});
    EXPECT_FALSE(gift.ActiveSelf());
    EXPECT_EQ(s.Node("card/gift/image").GetComponent<ww::Image>()->shape, ww::ImageShape::Circle);
}

TEST(RewardPopup, TheChapterDecorationFollowsItsFlagAndAMissingOrForeignOfferIsEmpty) {
    RewardScene s;
    s.Show(RewardOffer{
        {Action("Claim", ButtonAction::CLAIM)}, GiftType::OTHER, "+50", std::string("coin"), true});
    EXPECT_TRUE(s.Active("card/chapterReward"));
    s.h->Advance(2.f);

    // This offer has neither a picture nor the chapter flag, while the one before had both. The
    // decoration and the icon must therefore be switched off actively rather than left as they
    // were.
    s.Show(RewardOffer{{Action("Claim", ButtonAction::CLAIM)}, GiftType::OTHER, "+50"});
    EXPECT_FALSE(s.Active("card/chapterReward"));
    EXPECT_FALSE(s.Active("card/rewardLine/icon"));
    s.h->Advance(2.f);

    // The field names match those a reward offer might have, but the type differs. The popup has
    // to go by the type, or "wrong" and the chapter decoration would show up.
    struct ForeignOffer { // another popup's offer
        std::string text = "wrong";
        bool chapterReward = true;
    };
    struct Case {
        const char* name;
        PopupOffer offer;
        bool logged;
    };
    // A full offer is shown before each case so that anything left over from it would be noticed.
    // Both cases must end in the same empty popup; they differ only in the log, as a missing offer
    // is accepted silently and a foreign one is an error.
    for (const Case& c : {Case{"none", {}, false}, Case{"another kind", ForeignOffer{}, true}}) {
        s.Show(RewardOffer{
            {Action("Claim", ButtonAction::CLAIM)}, GiftType::OTHER, "+50", std::string("coin"), true});
        s.h->Advance(2.f);
        // The capture begins after the valid showing, so it holds only what the offer under test
        // causes.
        LogCapture log;
        s.Show(c.offer);
        log.Stop();
        EXPECT_EQ(log.Has(ww::LogLevel::Error, "reward was shown with an offer of another kind"), c.logged)
            << c.name;
        EXPECT_FALSE(s.Active("card/chapterReward")) << c.name;
        EXPECT_FALSE(s.Active("card/gift")) << c.name; // no gift type: no picture
        EXPECT_FALSE(s.Active("buttonTopAds")) << c.name;
        EXPECT_FALSE(s.Active("buttonBottom")) << c.name;
        EXPECT_EQ(s.Node("card/rewardLine/text").GetComponent<ww::Text>()->text, "") << c.name;
        s.h->Advance(2.f);
    }
}

} // namespace
