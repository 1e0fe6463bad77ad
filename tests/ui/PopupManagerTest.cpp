// The popup registry and stack: registration, ids, close types, the entrances and the exit fade, and
// when the stack changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Input.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "ui/MenuScreenObj.h"
#include "ui/PopupManager.h"

using namespace PopUpFrameWork;

namespace {

// The probe's own offer, and one of another kind.
struct ProbeOffer {
    std::string text;
};
struct OtherOffer {
    int number = 0;
};

// Records the ends of its animations, in the order they happen across popups, and what it was
// shown with.
class ProbePopup : public Popup {
public:
    // Shared by the popups of a test and owned by the fixture; null switches the recording off.
    std::vector<std::string>* journal = nullptr;
    int initialized = 0;
    int showings = 0;
    std::string lastText; // the text of the last ProbeOffer, empty without one
    void Initialize() override { ++initialized; }
    // A missing offer and one of another type both come out of OfferAs as null. The text is then
    // emptied, so a value from an earlier showing cannot pass for a new one.
    void OnShowing(const PopupOffer& offer) override {
        ++showings;
        const ProbeOffer* probe = OfferAs<ProbeOffer>(offer);
        lastText = probe ? probe->text : "";
    }
    // The base class finishes the hiding first; the entry, such as "hidden b", is written after
    // that, so the journal holds completed exits only.
    void ActionFinishAnimationHide() override {
        Popup::ActionFinishAnimationHide();
        if (journal)
            journal->push_back("hidden " + popupName);
    }
};

// The defaults describe a popup that goes on the stack, ignores the back key and fades for 0.2 s.
// Tests name just what differs.
struct PopupConfig {
    std::string name;
    ClosePopupType close = ClosePopupType::None;
    AnimType anim = AnimType::Fade;
    float duration = 0.2f;
};

class PopupStack : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    // Follows the order of the configs given to Build, so made[1] is the second popup listed,
    // whatever is on the stack.
    std::vector<ProbePopup*> made;

    // Lets extra add its nodes first, then creates the manager, then the popups that register with
    // it. The configs are captured by value, so the callback does not depend on the caller's list.
    void Build(std::vector<PopupConfig> configs, std::function<void(ww::Node& root)> extra = {}) {
        GameHarnessOptions o;
        o.build = [this, configs, extra](ww::Scene&, ww::Node& root) {
            if (extra)
                extra(root);
            root.AddChild("managers").AddComponent<PopupManager>();
            ww::Node& layer = root.AddChild("popups");
            layer.Rect().SetStretch();
            for (auto& s : configs) {
                ww::Node& node = layer.AddChild(s.name.empty() ? "unnamed" : s.name);
                node.Rect().SetStretch();
                // The panel is a separate child because zooms and slides act on animContainer,
                // while the fade acts on the canvas group of the popup itself. Tests can thus
                // check the two independently.
                ww::Node& panel = node.AddChild("panel");
                panel.Rect().SetCentered({600, 400});
                made.push_back(&node.AddComponentWith<ProbePopup>([&](ProbePopup& p) {
                    p.popupName = s.name;
                    p.closePopupType = s.close;
                    p.animType = s.anim;
                    p.animDuration = s.duration;
                    p.animContainer = &panel.Rect();
                    p.journal = &journal;
                }));
            }
        };
        h = std::make_unique<GameHarness>(o);
        h->Frames(1); // every popup registers and hides
    }
    PopupManager& Manager() { return *PopupManager::Instance(); }
    // Names from the bottom of the stack to the top, so the last entry is the popup that LastPopup
    // returns.
    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        for (auto* p : Manager().ActivePopups())
            names.push_back(p->PopupName());
        return names;
    }

    // Declared last and therefore destroyed first: the popups inside hold pointers to journal,
    // which must outlive them.
    std::unique_ptr<GameHarness> h;
};

// One frame after the build each popup has been initialised once and is closed in every respect
// tested: inactive node, zero alpha, no touches caught, no place on the stack.
TEST_F(PopupStack, PopupsRegisterOnceAndStartClosed) {
    Build({{"settings"}, {"win"}});
    ASSERT_EQ(Manager().Popups().size(), 2u);
    for (auto* p : made) {
        EXPECT_EQ(p->initialized, 1);
        EXPECT_FALSE(p->GetNode().ActiveSelf());
        EXPECT_EQ(p->GetCanvasGroup().alpha, 0.f);
        EXPECT_FALSE(p->GetCanvasGroup().blocksRaycasts);
    }
    EXPECT_FALSE(Manager().IsPopupOpen());
    EXPECT_EQ(Manager().LastPopup(), nullptr);
}

TEST_F(PopupStack, IdsIgnoreLetterCaseAndBlankNamesNeverMatch) {
    Build({{"   "}, {"Settings"}});
    LogCapture log;
    EXPECT_EQ(Manager().Show("sETTINGS", ProbeOffer{"data"}), made[1]);
    EXPECT_EQ(Stack(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(made[1]->lastText, "data");
    EXPECT_TRUE(made[1]->GetNode().ActiveSelf());

    // The first popup is really named with three blanks, so even an exact match must be refused.
    // The two refused calls write one log line each, and the successful one before them writes
    // none, hence 2 lines.
    EXPECT_EQ(Manager().Show("   "), nullptr);
    EXPECT_EQ(Manager().Show(""), nullptr);
    EXPECT_FALSE(made[0]->GetNode().ActiveSelf());
    EXPECT_EQ(Stack(), std::vector<std::string>{"Settings"});
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PopupStack, APopupTakesItsOwnOfferAndReportsAnOfferOfAnotherKind) {
    struct Case {
        const char* name;
        PopupOffer offer;
        std::string text;
        bool reported;
    };
    Build({{"probe"}});
    // The cases share one popup and no time passes between them, so the second and third showing
    // reach it while it is open. It still receives each offer, which gives 3 showings, and "hello"
    // must not survive into the later cases.
    for (const Case& c : {Case{"its own", ProbeOffer{"hello"}, "hello", false},
                          Case{"another kind", OtherOffer{7}, "", true}, Case{"none", {}, "", false}}) {
        LogCapture log;
        Manager().Show("probe", c.offer);
        log.Stop();
        EXPECT_EQ(made[0]->lastText, c.text) << c.name;
        EXPECT_EQ(log.Has(ww::LogLevel::Error, "probe was shown with an offer of another kind"), c.reported)
            << c.name;
        EXPECT_TRUE(made[0]->GetNode().ActiveSelf()) << c.name; // it opens either way
    }
    EXPECT_EQ(made[0]->showings, 3);
}

TEST_F(PopupStack, UnknownIdsReportTheErrorLineAndChangeNothing) {
    Build({{"settings"}});
    LogCapture log;
    // Showing and hiding report an unknown id with the same line, so the text alone does not tell
    // which call failed.
    Manager().Show("shop");
    Manager().Hide("shop");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "[PopupController] Popup with id shop does not exist");
    EXPECT_EQ(log.Lines()[1], "[PopupController] Popup with id shop does not exist");
    EXPECT_FALSE(Manager().IsPopupOpen());
}

// Being off the stack has two sides: the popup does not count as open for the manager, and the
// calls that close by stack position cannot reach it.
TEST_F(PopupStack, ManualCloseStaysOffTheStackAndOnlyClosesItself) {
    Build({{"tutorial", ClosePopupType::ManualClose}});
    Manager().Show("tutorial");
    h->Advance(0.3f);
    EXPECT_TRUE(made[0]->GetNode().ActiveSelf());
    EXPECT_FALSE(Manager().IsPopupOpen());

    Manager().HidePopupEscapeButton();
    Manager().HideAllPopUpActive();
    Manager().OnEventHideLastPopup();
    // Longer than the 0.2 s fade, so an exit started by one of the three calls above would be
    // finished and visible in the check.
    h->Advance(0.3f);
    EXPECT_TRUE(made[0]->GetNode().ActiveSelf());

    made[0]->Hide(); // its own button
    h->Advance(0.3f);
    EXPECT_FALSE(made[0]->GetNode().ActiveSelf());
}

// The type of the top popup alone decides. While "win" is on top, the back key does nothing and
// does not fall through to the escapable "dictionary" below; once "win" is gone, the same call
// closes "dictionary".
TEST_F(PopupStack, TheBackKeyClosesOnlyAnEscapableTopPopup) {
    Build({{"dictionary", ClosePopupType::Escapebutton}, {"win", ClosePopupType::None}});
    Manager().Show("dictionary");
    Manager().Show("win");
    h->Advance(0.3f);

    Manager().HidePopupEscapeButton(); // the top one is None: nothing closes
    h->Advance(0.3f);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"dictionary", "win"}));

    Manager().OnEventHideLastPopup(); // whatever its type
    h->Advance(0.3f);
    EXPECT_EQ(Stack(), std::vector<std::string>{"dictionary"});

    Manager().HidePopupEscapeButton();
    h->Advance(0.3f);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(made[0]->GetNode().ActiveSelf());
}

TEST_F(PopupStack, ShowingAnOpenPopupAgainKeepsItsPlace) {
    Build({{"a"}, {"b"}});
    Manager().Show("a");
    Manager().Show("b");
    h->Advance(0.3f);
    // Popup "a" lies under "b" and is asked for by another letter case. The stack must neither
    // gain a second entry nor move "a" to the top.
    Manager().Show("A");
    h->Advance(0.3f);
    EXPECT_EQ(Stack(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Manager().LastPopup(), made[1]);
}

TEST_F(PopupStack, APopupThatOpensIsDrawnOverTheOpenOnes) {
    // "b" was built after "a"; opened first, "a" must still cover it once it opens over it.
    Build({{"a"}, {"b"}});
    Manager().Show("b");
    Manager().Show("a");
    h->Advance(0.3f);
    // A later sibling is drawn over an earlier one. The build order gave "b" the higher index, so
    // opening "a" has to move its node behind that of "b" in the list.
    EXPECT_GT(made[0]->GetNode().SiblingIndex(), made[1]->GetNode().SiblingIndex());
    Manager().Show("b"); // shown again while open: the drawing order stays
    h->Advance(0.3f);
    EXPECT_GT(made[0]->GetNode().SiblingIndex(), made[1]->GetNode().SiblingIndex());
}

// Both stacked popups fade for the same time, so the order of the journal entries shows the order
// in which their exits were handled: top first. The third is closed manually only and stays open.
TEST_F(PopupStack, HideAllClosesFromTheTop) {
    Build({{"a"}, {"b"}, {"c", ClosePopupType::ManualClose}});
    for (auto id : {"a", "b", "c"})
        Manager().Show(id);
    h->Advance(0.3f);
    Manager().HideAllPopUpActive();
    h->Advance(0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden b", "hidden a"}));
    EXPECT_FALSE(Manager().IsPopupOpen());
    EXPECT_TRUE(made[2]->GetNode().ActiveSelf());
}

// With a duration of 0.3 s the panel grows from 0 to 1.2 in the first step and settles at 1 in the
// second. The checks fall at 0.3 s, 0.55 s and 0.65 s, and only the last one finds the entrance
// finished.
TEST_F(PopupStack, ZoomEntersInTwoStepsAndLeavesByAFade) {
    Build({{"zoom", ClosePopupType::None, AnimType::Zoom, 0.3f}});
    ProbePopup& p = *made[0];
    ww::Node& panel = *p.GetNode().Find("panel");
    Manager().Show("zoom");
    EXPECT_EQ(panel.Rect().LocalScale().x, 0.f);
    EXPECT_EQ(p.GetCanvasGroup().alpha, 1.f); // visible at once
    h->Advance(0.3f);
    // The tolerance allows for a frame that does not land exactly on the peak.
    EXPECT_NEAR(panel.Rect().LocalScale().x, 1.2f, 0.02f);
    h->Advance(0.25f);
    // Despite its name the flag is also true during an entrance; it drops once the popup has
    // settled and takes touches.
    EXPECT_TRUE(p.IsAnimationHide()); // still entering at 0.55 s
    h->Advance(0.1f);
    EXPECT_FALSE(p.IsAnimationHide());
    EXPECT_FLOAT_EQ(panel.Rect().LocalScale().x, 1.f);
    EXPECT_TRUE(p.GetCanvasGroup().interactable);

    Manager().Hide("zoom");
    EXPECT_EQ(p.GetCanvasGroup().alpha, 1.f);
    // Half of the 0.3 s exit. The alpha is only held between wide limits, so the test does not
    // depend on the easing curve.
    h->Advance(0.15f);
    EXPECT_EQ(Manager().LastPopup(), &p); // leaving, still on the stack
    EXPECT_TRUE(Manager().IsPopupOpen());
    EXPECT_GT(p.GetCanvasGroup().alpha, 0.1f);
    EXPECT_LT(p.GetCanvasGroup().alpha, 0.9f);
    EXPECT_FLOAT_EQ(panel.Rect().LocalScale().x, 1.f); // the exit only fades
    // Now 0.35 s into the exit. Only its end takes the popup off the stack and deactivates the
    // node, so code that asks for the last popup during the fade still gets this one.
    h->Advance(0.2f);
    EXPECT_EQ(Manager().LastPopup(), nullptr);
    EXPECT_FALSE(p.GetNode().ActiveSelf());
    EXPECT_FALSE(p.GetCanvasGroup().blocksRaycasts);
}

// Touches stay off while the popup is half visible at 0.1 s and come on together with full alpha,
// which keeps a tap from hitting a button that is still appearing.
TEST_F(PopupStack, FadeEntranceTakesTouchesOnlyAtItsEnd) {
    Build({{"fade", ClosePopupType::None, AnimType::Fade, 0.2f}});
    ProbePopup& p = *made[0];
    Manager().Show("fade");
    EXPECT_EQ(p.GetCanvasGroup().alpha, 0.f);
    EXPECT_FALSE(p.GetCanvasGroup().interactable);
    h->Advance(0.1f);
    EXPECT_GT(p.GetCanvasGroup().alpha, 0.2f);
    EXPECT_FALSE(p.GetCanvasGroup().interactable);
    h->Advance(0.15f);
    EXPECT_EQ(p.GetCanvasGroup().alpha, 1.f);
    EXPECT_TRUE(p.GetCanvasGroup().interactable);
    EXPECT_TRUE(p.GetCanvasGroup().blocksRaycasts);
}

// The offset is the window width in pixels divided by 500, taken as world units: a window 1000 px
// wide would start the panel 2 units from the centre, to the left for the first popup and to the
// right for the second.
TEST_F(PopupStack, SlidesStartAFractionOfTheWindowWidthOffCentre) {
    Build({{"left", ClosePopupType::None, AnimType::LeftToRight, 0.2f},
           {"right", ClosePopupType::None, AnimType::RightToLeft, 0.2f}});
    float width = static_cast<float>(h->GetScene().GetViewport().windowWidth);
    for (int i = 0; i < 2; ++i) {
        ww::Node& panel = *made[i]->GetNode().Find("panel");
        Manager().Show(made[i]->PopupName());
        EXPECT_NEAR(panel.Rect().WorldPosition().x, width / (i == 0 ? -500.f : 500.f), 1e-4f);
        h->Advance(0.25f);
        EXPECT_NEAR(panel.Rect().WorldPosition().x, 0.f, 1e-4f);
    }
}

TEST_F(PopupStack, HidingDuringTheEntranceEndsClosed) {
    Build({{"a", ClosePopupType::None, AnimType::Zoom, 0.3f}});
    Manager().Show("a");
    h->Advance(0.1f);
    Manager().Hide("a");
    // Brings the total to 0.9 s, beyond the 0.65 s an undisturbed zoom of this length needs. A
    // leftover end of the entrance would have put the popup back on the stack by now.
    h->Advance(0.8f);
    EXPECT_FALSE(Manager().IsPopupOpen()); // the entrance's late push never comes
    EXPECT_FALSE(made[0]->GetNode().ActiveSelf());
}

TEST_F(PopupStack, TheMenuBackKeyClosesOnlyAnEscapablePopupAndQuitsWhenNoneIsOpen) {
    ww::ScreenNavigator* navigator = nullptr;
    Build({{"win", ClosePopupType::None}, {"dictionary", ClosePopupType::Escapebutton}},
          [&navigator](ww::Node& root) {
              // The menu saves through the data manager when it quits, so the scene needs one
              // besides the navigator and the menu screen.
              root.AddChild("data").AddComponent<DataManager>();
              navigator = &root.AddChild("navigator").AddComponent<ww::ScreenNavigator>();
              navigator->Register(root.AddChild("menu").AddComponent<MenuScreenObj>());
          });
    // The menu has to be the current screen, since it is the one that answers the back key in this
    // test.
    ASSERT_TRUE(navigator->Show("menu", false, true));
    h->Frames(1);
    Manager().Show("win");
    h->Advance(0.3f);
    h->Key(ww::Key::Escape); // only a None popup: nothing happens
    h->Advance(0.3f);
    EXPECT_EQ(Stack(), std::vector<std::string>{"win"});

    Manager().Show("dictionary");
    h->Advance(0.3f);
    // One press closes one popup. The stack was not empty when the key came, so the game must not
    // quit as well.
    h->Key(ww::Key::Escape);
    h->Advance(0.3f);
    EXPECT_EQ(Stack(), std::vector<std::string>{"win"});
    EXPECT_FALSE(h->GetScene().QuitRequested());

    Manager().Hide("win");
    h->Advance(0.3f);
    // Blanked first, so a stored value found afterwards must have been written by the quit.
    h->Prefs().SetString("data", "");
    h->Key(ww::Key::Escape); // nothing open: save and quit
    EXPECT_TRUE(h->GetScene().QuitRequested());
    EXPECT_FALSE(h->Prefs().GetString("data").empty());
}

} // namespace
