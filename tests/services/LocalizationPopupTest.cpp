// The language popup over the packaged language table: its rows and the check mark of the current
// language, a press that switches the language with the popup open (texts follow at once, the choice is
// saved), a press on the current language, and the main screen's button that opens it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/Text.h"
#include "services/LanguageBuilder.h"
#include "services/LocalizationItem.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationPopup.h"
#include "services/LocalizedKit.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"
#include "ui/PopupManager.h"

namespace {

constexpr const char* LIST = "popups/language/card/list/content";

// The harness owns the scene and the raw pointers point into it. The build callback sets them, so
// they can be used only after Build() and while h lives.
class LanguagePopupTest : public ::testing::Test {
protected:
    std::unique_ptr<GameHarness> h;
    LocalizationManager* languages = nullptr;
    LocalizationPopup* popup = nullptr;
    GameManager* game = nullptr;
    ww::Text* menuLabel = nullptr;

    // With a negative savedLanguage the preferences stay empty, as for a new player. Otherwise the
    // "data" record holds that language and a last level for each language, 3, 7, 11 and 1 in list
    // order. The level list is itself JSON kept in a string, which is why its quotes carry
    // backslashes inside the raw literal.
    void Build(int savedLanguage = -1) {
        GameHarnessOptions o;
        if (savedLanguage >= 0)
            o.prefStrings["data"] =
                R"({"private_ad":[{"dataName":"currentLanguage","valueString":"","valueInt":)" +
                std::to_string(savedLanguage) +
                R"(,"valueFloat":0.0},)"
                R"({"dataName":"lastLevelLanguage","valueString":"{\"private_ad\":[3,7,11,1]}","valueInt":0,"valueFloat":0.0}]})";
        // The harness runs this callback inside its constructor. The popup manager is created
        // before the button, because BuildLanguageButton takes a reference to it.
        o.build = [this](ww::Scene&, ww::Node& root) {
            ww::Node& managers = root.AddChild("managers");
            managers.AddChild("data").AddComponent<DataManager>();
            languages = &managers.AddChild("localization").AddComponent<LocalizationManager>();
            game = &managers.AddChild("game").AddComponent<GameManager>();
            auto& popups = managers.AddChild("popupManager").AddComponent<PopUpFrameWork::PopupManager>();
            ww::Node& menu = root.AddChild("menu");
            menu.Rect().SetStretch();
            ww::Node& layer = root.AddChild("popups");
            layer.Rect().SetStretch();
            popup = &LanguageBuilder::BuildLanguagePopup(layer);
            LanguageBuilder::BuildLanguageButton(menu, popups);
            menuLabel = menu.Find("language/label")->GetComponent<ww::Text>();
        };
        h = std::make_unique<GameHarness>(o);
        // The harness constructor runs no frame, so these give the components their first ticks
        // before a test reads the texts.
        h->Advance(0.2f);
    }

    // Null when the popup has no list, or when the list has no LocalizationItem at i.
    LocalizationItem* Row(int i) {
        auto* list = popup->List();
        return list ? dynamic_cast<LocalizationItem*>(list->ItemAt(i)) : nullptr;
    }
    // A missing row also counts as unchecked, so an expected false says little unless another row
    // is found checked.
    bool Checked(int i) {
        LocalizationItem* row = Row(i);
        return row && row->checkObj->ActiveInHierarchy();
    }
    // Goes through the main screen's button and gives the popup 0.7 s to appear. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void Open() {
        ASSERT_TRUE(h->Tap("menu/language"));
        h->Advance(0.7f);
        ASSERT_TRUE(popup->GetNode().ActiveInHierarchy());
    }
    // Taps the centre of a row.
    void TapRow(int i) {
        LocalizationItem* row = Row(i);
        ASSERT_NE(row, nullptr);
        // Rows share their names: the tap goes to the row's place on the screen.
        const ww::Vec2 centre = row->GetNode().Rect().CanvasRect().Center();
        // Press() takes reference coordinates and converts them to canvas ones, so the canvas
        // centre is turned round first: x moves by 540 and y is flipped about 960. A row centred
        // at (0, 200) is pressed at (540, 760).
        h->Press(centre.x + 540, 960 - centre.y);
        h->Release();
        h->Frames(2);
    }
    // The default -1 tells a language that was never saved from language 0.
    int SavedLanguage() { return DataManager::Instance()->GetInt("currentLanguage", -1); }
};

TEST_F(LanguagePopupTest, EveryLanguageHasARowWithItsFlagAndOnlyTheCurrentOneIsChecked) {
    Build(2);
    EXPECT_EQ(menuLabel->text, "Deutsch") << "the main screen's button names the current language";
    Open();
    ASSERT_NE(popup->List(), nullptr);
    EXPECT_EQ(popup->List()->PlaceholderCount(), 4);
    // The order is that of the language indexes which Build() and TapRow() take: 2 is "Deutsch".
    const char* names[] = {"English", "Español", "Deutsch", "Italiano"};
    const char* flags[] = {"flag_english", "flag_spanish", "flag_german", "flag_italian"};
    for (int i = 0; i < 4; ++i) {
        LocalizationItem* row = Row(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->nameText->text, names[i]);
        EXPECT_EQ(row->icon->sprite, flags[i]);
        EXPECT_TRUE(h->Sprites().Exists(flags[i])) << "our own art for " << flags[i];
        EXPECT_EQ(Checked(i), i == 2) << i;
        // The manager's entry has to point at this very row object, not just at one with equal
        // texts.
        EXPECT_EQ(languages->GetLocalizations()[static_cast<std::size_t>(i)].localizationItem, row);
    }
    EXPECT_EQ(h->Find("popups/language/card/title")->GetComponent<ww::Text>()->text, "Sprache");
}

TEST_F(LanguagePopupTest, ChoosingALanguageSwitchesEveryTextAndTheLevelsAtOnceAndIsSaved) {
    Build();
    EXPECT_EQ(menuLabel->text, "English");
    // No level list was saved, so the last level is 0.
    EXPECT_EQ(game->LastLevel(), 0);
    Open();
    EXPECT_TRUE(Checked(0));
    TapRow(2);
    EXPECT_EQ(languages->CurrentLocalization(), 2);
    EXPECT_EQ(SavedLanguage(), 2);
    EXPECT_TRUE(popup->GetNode().ActiveInHierarchy()) << "the popup stays open";
    EXPECT_FALSE(Checked(0)) << "the mark leaves the old row";
    EXPECT_TRUE(Checked(2));
    EXPECT_EQ(menuLabel->text, "Deutsch");
    EXPECT_EQ(h->Find("popups/language/card/title")->GetComponent<ww::Text>()->text, "Sprache");
    // A second switch without closing, this time away from a language that was itself chosen by a
    // press.
    TapRow(1);
    EXPECT_EQ(menuLabel->text, "Español");
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(Checked(2));
    // Closed and opened again, the mark is where the language is.
    popup->Hide();
    // The popup is given 0.6 s to close before it is expected to be inactive.
    h->Advance(0.6f);
    EXPECT_FALSE(popup->GetNode().ActiveInHierarchy());
    Open();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Checked(i), i == 1) << i;
}

// The saved levels are [3,7,11,1], indexed by language: language 0 starts at 3, row 3 gives 1 and
// row 1 gives 7. All values differ, so a level read from the wrong language shows.
TEST_F(LanguagePopupTest, TheControllerTakesTheLastLevelOfTheLanguageChosen) {
    Build(0);
    EXPECT_EQ(game->LastLevel(), 3);
    Open();
    TapRow(3);
    EXPECT_EQ(game->LastLevel(), 1);
    TapRow(1);
    EXPECT_EQ(game->LastLevel(), 7);
}

TEST_F(LanguagePopupTest, PressingTheCurrentLanguageOnlyLogsIt) {
    Build(1);
    Open();
    int changes = 0;
    // Subscribing after Open() leaves out any change raised while the scene was built and the
    // popup opened.
    auto sub = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([&] { ++changes; });
    DataManager::Instance()->SetInt("currentLanguage", 1);
    LogCapture log;
    TapRow(1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(Checked(1));
    EXPECT_TRUE(log.Has("localization Item : 1__1"));
}

// Index 9 lies beyond the four languages 0 to 3. Row 3 is looked at as well, since clamping 9 to
// the last index would mark that row instead of English.
TEST_F(LanguagePopupTest, ASavedLanguageOutsideTheListFallsBackAndTheFirstLanguageIsChecked) {
    Build(9);
    EXPECT_EQ(languages->CurrentLocalization(), 0);
    EXPECT_EQ(menuLabel->text, "English");
    Open();
    EXPECT_TRUE(Checked(0));
    EXPECT_FALSE(Checked(3));
}

} // namespace

namespace {
// The popup opened before the saved language is read (a fast tap at start-up): the language read then
// moves the mark to its row, although the row was never pressed.
TEST_F(LanguagePopupTest, TheMarkFollowsALanguageSetWhileTheListIsOpen) {
    Build(-1);
    Open();
    EXPECT_TRUE(Checked(0));
    // Called on the manager directly, so no press on a row helps to move the mark.
    languages->UpdateLocalization(3);
    EXPECT_FALSE(Checked(0));
    EXPECT_TRUE(Checked(3));
    languages->UpdateLocalization(3); // the same language again keeps its mark
    EXPECT_TRUE(Checked(3));
}
} // namespace
