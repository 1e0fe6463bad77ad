// The self-closing notice "message".
#include <gtest/gtest.h>

#include <string>

#include "platform/Node.h"
#include "platform/Text.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"

using PopUpFrameWork::PopupManager;

namespace {

// Builds a game with one manager and one message popup. The popup and label pointers refer to
// nodes inside the harness and must not be used after it is gone.
struct MessageScene {
    MessagePopup* popup = nullptr;
    ww::Text* label = nullptr;
    std::unique_ptr<GameHarness> h;

    MessageScene() {
        GameHarnessOptions o;
        o.build = [this](ww::Scene&, ww::Node& root) {
            // The manager is created ahead of the popup, which needs it for its registration.
            root.AddChild("managers").AddComponent<PopupManager>();
            ww::Node& node = root.AddChild("message");
            label = &node.AddChild("text").AddComponent<ww::Text>();
            popup = &node.AddComponentWith<MessagePopup>([this](MessagePopup& p) {
                p.messageText = label;
                p.animDuration = 0.2f;
            });
        };
        // The build callback fills the members through this, so the object must stay where it was
        // constructed.
        h = std::make_unique<GameHarness>(o);
        h->Frames(1);
    }
    bool Open() { return PopupManager::Instance()->IsPopupOpen(); }
};

// Timeline from the showing: open at 2.9 s, past its period at 3.1 s, and at 3.4 s the 0.2 s exit
// fade is over, so the popup has left the stack and its node is inactive.
TEST(MessagePopup, ShowsItsTextAndClosesAfterItsPeriod) {
    MessageScene s;
    PopupManager::Instance()->Show("message", MessageOffer{"No internet connection"});
    EXPECT_EQ(s.label->text, "No internet connection");
    s.h->Advance(2.9f);
    EXPECT_TRUE(s.Open());
    s.h->Advance(0.2f); // the period ends, the exit fade starts
    s.h->Advance(0.3f);
    EXPECT_FALSE(s.Open());
    EXPECT_FALSE(s.popup->GetNode().ActiveSelf());
}

TEST(MessagePopup, ShowingAgainReplacesTheTextAndRestartsThePeriod) {
    MessageScene s;
    auto& popups = *PopupManager::Instance();
    popups.Show("message", MessageOffer{"first"});
    s.h->Advance(2.f);
    // The id differs in letter case on purpose: it must find the same popup, which then holds one
    // place on the stack, not two.
    popups.Show("MESSAGE", MessageOffer{"second"});
    EXPECT_EQ(s.label->text, "second");
    EXPECT_EQ(popups.ActivePopups().size(), 1u);
    // Only 2.5 s have passed since the second showing. Had the first period kept running, the
    // popup would have closed at about 3 s.
    s.h->Advance(2.5f); // 4.5 s after the first showing
    EXPECT_TRUE(s.Open());
    EXPECT_TRUE(s.popup->GetNode().ActiveSelf());
    s.h->Advance(1.f);
    EXPECT_FALSE(s.Open());
}

TEST(MessagePopup, AMissingOfferOrOneOfAnotherKindLeavesAnEmptyLabel) {
    struct OtherOffer {
        int number = 42;
    };
    struct Case {
        const char* name;
        PopUpFrameWork::PopupOffer offer;
        bool logged; // an offer of another kind is an error; no offer is not
    };
    MessageScene s;
    for (const Case& c : {Case{"another kind", OtherOffer{}, true}, Case{"none", {}, false}}) {
        // Put back before each case, so an empty label can only be the work of this showing and
        // not a leftover of the one before.
        s.label->text = "old";
        LogCapture log;
        PopupManager::Instance()->Show("message", c.offer);
        log.Stop();
        EXPECT_EQ(s.label->text, "") << c.name;
        // Compares in both directions: the error line must be there for a foreign offer and must
        // be absent when no offer was given.
        EXPECT_EQ(log.Has(ww::LogLevel::Error, "message was shown with an offer of another kind"), c.logged)
            << c.name;
        EXPECT_TRUE(s.Open()) << c.name; // it still opens and closes as usual
    }
}

} // namespace
