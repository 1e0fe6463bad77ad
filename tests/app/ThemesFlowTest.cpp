// The themes screen in the whole game: what it offers, choosing a theme (saved and applied to the
// wheel, the board, the trail, the tinted graphics and the background once the frame has arrived), the
// current row doing nothing, the menu bringing the player's theme back, and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "platform/Image.h"
#include "platform/LineRenderer.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "play/LetterObj.h"
#include "play/LetterObjManager.h"
#include "play/LetterShowObj.h"
#include "play/Trail.h"
#include "progression/ThemeBuilder.h"
#include "progression/ThemeItem.h"
#include "progression/ThemeManager.h"
#include "progression/ThemeScreenObj.h"
#include "support/GameHarness.h"
#include "tests/core/CoreScene.h"
#include "ui/MessagePopup.h"
#include "ui/PopupManager.h"

namespace {

struct Game {
    GameSceneParts parts;
    GameHarness h;
    std::vector<int> updates;
    ww::Connection c;
    explicit Game(std::map<std::string, std::string> prefs = {})
        : h([this, &prefs] {
              GameHarnessOptions o;
              o.width = 1080;
              o.height = 1920;
              o.prefStrings = prefs;
              o.build = [this](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
              return o;
          }()) {
        c = parts.theme->UpdateTheme.Subscribe([this](int i) { updates.push_back(i); });
        h.Advance(0.3f);
    }
    ThemeScreenObj* Screen() {
        ww::Node* n = h.Find("themes");
        return n ? n->GetComponent<ThemeScreenObj>() : nullptr;
    }
    void OpenThemes() {
        ASSERT_TRUE(h.Tap("menu/themes"));
        h.Advance(0.8f);
        ASSERT_NE(Screen(), nullptr);
        ASSERT_NE(Screen()->List(), nullptr);
    }
    ThemeItem* Row(int index) {
        auto* item = Screen()->List()->ItemAt(index);
        return item ? dynamic_cast<ThemeItem*>(item) : nullptr;
    }
    ww::Color ColorOf(int theme, const std::string& name) {
        for (const auto& col :
             parts.theme->GetAllThemes()[static_cast<std::size_t>(theme)].themesColorDataList)
            if (col.themeColorName == name)
                return col.themeColor;
        ADD_FAILURE() << name;
        return {};
    }
};

} // namespace

TEST(ThemesFlow, TheScreenOffersEveryThemeButTheVersusOneAndMarksTheCurrent) {
    Game g({{"data", coretest::Record({{"currentTheme", "", 3, 0.f}})}});
    // The menu showed before the saved theme was read; it did not overwrite it.
    EXPECT_EQ(g.parts.theme->GetCurrentTheme(), 3);
    EXPECT_EQ(g.parts.theme->PrevThemeIndex(), 3);
    EXPECT_EQ(g.parts.data->GetInt("currentTheme", -1), 3);
    const auto& all = g.parts.theme->GetAllThemes();
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[ThemeBuilder::VERSUS_THEME].themeName, "Arena");
    ASSERT_EQ(g.parts.theme->GetAllThemesPopup().size(), 5u);
    g.OpenThemes();
    EXPECT_EQ(g.Screen()->List()->PlaceholderCount(), 5);
    for (int i = 0; i < 5; ++i) {
        ThemeItem* row = g.Row(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->GetThemeData()->themeID, i);
        EXPECT_EQ(row->GetThemeData()->themeItem, row);
        EXPECT_EQ(row->highLightObj->ActiveSelf(), i == 3) << i;
        EXPECT_EQ(row->selectedObj->ActiveSelf(), i == 3) << i;
    }
    EXPECT_EQ(g.Row(3)->themeNameText->text, "Lavender");
    // The frame found the current row and rests hidden.
    EXPECT_EQ(g.parts.theme->PrevTargetThemeHighLight(), &g.Row(3)->GetNode());
    EXPECT_FALSE(g.h.Find("themes/list/frame")->ActiveSelf());
}

TEST(ThemesFlow, ChoosingAThemeAppliesAndSavesItOnceTheFrameArrives) {
    Game g;
    g.OpenThemes();
    g.updates.clear();
    // The current row does nothing.
    g.Row(0)->OnEventThemeClicked();
    g.h.Advance(0.5f);
    EXPECT_TRUE(g.updates.empty());
    EXPECT_EQ(g.parts.data->GetInt("currentTheme", -1), 0);

    g.Row(2)->OnEventThemeClicked();
    EXPECT_EQ(g.parts.theme->PrevThemeIndex(), 2);
    g.h.Advance(0.1f);
    EXPECT_TRUE(g.h.Find("themes/list/frame")->ActiveSelf()) << "the frame glides";
    EXPECT_TRUE(g.updates.empty());
    EXPECT_EQ(g.parts.data->GetInt("currentTheme", -1), 0);
    g.h.Advance(0.15f);
    EXPECT_EQ(g.updates, (std::vector<int>{2}));
    EXPECT_EQ(g.parts.data->GetInt("currentTheme", -1), 2);
    EXPECT_FALSE(g.h.Find("themes/list/frame")->ActiveSelf());
    EXPECT_TRUE(g.Row(2)->highLightObj->ActiveSelf());
    EXPECT_FALSE(g.Row(0)->highLightObj->ActiveSelf());
    EXPECT_TRUE(g.h.Find("background/decor_2")->ActiveSelf());
    const ThemeData& ocean = g.parts.theme->GetAllThemes()[2];
    EXPECT_EQ(g.h.Find("background")->GetComponent<ww::Image>()->gradientTop,
              ocean.backGroundMenu.gradientTop);

    // Back to the menu (the back key) and into a level: everything there wears the theme.
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.6f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
    EXPECT_EQ(g.parts.theme->GetCurrentTheme(), 2);
    ASSERT_TRUE(g.h.Tap("menu/play"));
    g.h.Advance(2.f);
    EXPECT_EQ(g.h.Find("background")->GetComponent<ww::Image>()->gradientTop,
              ocean.backGroundPlaying.gradientTop);
    ASSERT_FALSE(g.parts.wheel->GetLetterObjs().empty());
    const LetterObj* letter = g.parts.wheel->GetLetterObjs().front();
    EXPECT_EQ(letter->blockImage->gradientTop, ocean.blockNormal.gradientTop);
    EXPECT_EQ(letter->GetLetterText()->color, g.ColorOf(2, ThemeBuilder::LETTER_NORMAL));
    EXPECT_EQ(g.parts.wheel->trail->lineRenderer->startColor, ocean.trail.startColor);
    // The board's cells: empty ones in the theme's picture, and a word found lands on them as tiles of
    // the theme's taken look and ink.
    g.h.Type("DOWN");
    g.h.Key(ww::Key::Enter);
    g.h.Advance(1.5f);
    std::vector<LetterShowObj*> landed;
    g.h.Find("game/board/cells")->GetComponentsInChildren(landed);
    ASSERT_EQ(landed.size(), 4u);
    for (LetterShowObj* tile : landed) {
        EXPECT_EQ(tile->blockImage->gradientTop, ocean.blockSelected.gradientTop);
        EXPECT_EQ(tile->GetLetterText()->color, g.ColorOf(2, ThemeBuilder::LETTER_SELECTED));
    }
    ww::Node* cell = nullptr;
    for (auto& child : g.h.Find("game/board/cells")->Children())
        if (child->ActiveSelf() && child->Find("tile"))
            cell = child.get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Find("tile")->GetComponent<ww::Image>()->gradientTop, ocean.blockEmpty.gradientTop);

    // A change while the level shows repaints it at once (as the versus screen's theme would).
    g.parts.theme->ChangeTheme(4, 0.f);
    g.h.Advance(0.1f);
    const ThemeData& blossom = g.parts.theme->GetAllThemes()[4];
    EXPECT_EQ(letter->blockImage->gradientTop, blossom.blockNormal.gradientTop);
    EXPECT_EQ(g.parts.wheel->trail->lineRenderer->startColor, blossom.trail.startColor);
    EXPECT_EQ(cell->Find("tile")->GetComponent<ww::Image>()->gradientTop, blossom.blockEmpty.gradientTop);
    ww::Image* disc = g.h.Find("game/wheel")->GetComponent<ww::Image>();
    EXPECT_FLOAT_EQ(disc->color.a, 0.30f) << "the disc keeps its own opacity";
}

TEST(ThemesFlow, TheMenuBringsThePlayersThemeBackAfterAScreenShowedItsOwn) {
    Game g;
    g.OpenThemes();
    g.Row(1)->OnEventThemeClicked();
    g.h.Advance(0.5f);
    // A screen of its own theme (versus) switches to the last theme without touching the choice.
    g.parts.theme->ChangeTheme(ThemeBuilder::VERSUS_THEME, 0.f);
    EXPECT_EQ(g.parts.theme->PrevThemeIndex(), 1);
    g.parts.navigator->Show("menu", true);
    g.h.Advance(0.5f);
    EXPECT_EQ(g.parts.theme->GetCurrentTheme(), 1);
    EXPECT_EQ(g.parts.data->GetInt("currentTheme", -1), 1);
}

TEST(ThemesFlow, TheBackKeyClosesAPopupFirstThenReturnsToTheMenu) {
    Game g;
    g.OpenThemes();
    g.parts.popups->Show(MessagePopup::POPUP_ID, MessageOffer{"hello"});
    g.h.Advance(0.5f);
    ASSERT_TRUE(g.parts.popups->IsPopupOpen());
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.6f);
    EXPECT_FALSE(g.parts.popups->IsPopupOpen());
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "themes");
    g.h.Key(ww::Key::Escape);
    g.h.Advance(0.6f);
    EXPECT_EQ(g.parts.navigator->CurrentScreenId(), "menu");
}
