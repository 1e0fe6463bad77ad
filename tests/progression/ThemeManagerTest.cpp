// The theme manager: the saved theme at start-up, changing themes, colour look-ups and a game built
// without themes.
#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "progression/GraphicChangeColorFollowTheme.h"
#include "progression/ThemeBuilder.h"
#include "progression/ThemeManager.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"

namespace {

// Replaces the default colour list by a single entry, so each other colour name counts as missing
// in these themes.
ThemeData Named(const std::string& name, ww::Color ink) {
    ThemeData t = ThemeBuilder::DefaultTheme();
    t.themeName = name;
    t.themesColorDataList = {{"Letter_Normal", ink}};
    return t;
}

// The build function made by Options keeps a pointer to this scene. Declare the scene before the
// harness, so that it outlives it, and do not move it after calling Options.
struct ThemeScene {
    DataManager* data = nullptr;
    ThemeManager* themes = nullptr;
    ww::Image* background = nullptr;
    std::vector<ww::Node*> shown; // one show-object per theme
    std::vector<int> updates;
    ww::Connections c;

    GameHarnessOptions Options(int themeCount, int savedTheme = -1) {
        GameHarnessOptions h;
        h.dataDir = coretest::EmptyDataDir();
        // A negative number means that nothing is saved. A test that needs a negative saved index
        // has to write the record itself.
        if (savedTheme >= 0)
            h.prefStrings["data"] = coretest::Record({{"currentTheme", "", savedTheme, 0.f}});
        // The count is copied because the function runs later, when Options has already returned.
        h.build = [this, themeCount](ww::Scene&, ww::Node& root) {
            data = &root.AddChild("dataManager").AddComponent<DataManager>();
            background = &root.AddChild("background").AddComponent<ww::Image>();
            // The decor nodes must exist before the manager is set up, since its themes take
            // pointers to them.
            for (int i = 0; i < themeCount; ++i)
                shown.push_back(&root.AddChild("decor" + std::to_string(i)));
            themes = &root.AddChild("themeManager").AddComponentWith<ThemeManager>([&](ThemeManager& m) {
                // Each theme gets a grey of its own: 0x101010 for theme0, 0x202020 for theme1 and
                // 0x303030 for theme2. A colour read back thus tells which theme is in force.
                for (int i = 0; i < themeCount; ++i) {
                    m.allThemes.push_back(
                        Named("theme" + std::to_string(i), ww::Color::FromRgb(0x101010 * (i + 1))));
                    m.allThemes.back().showObjs = {shown[static_cast<std::size_t>(i)]};
                }
                m.themeImage = background;
                m.backGroundMenu = ThemeBuilder::MenuBackground();
                m.backGroundPlaying = ThemeBuilder::PlayingBackground();
            });
            // Subscribing while the tree is being built, before the manager has started, lets the
            // list catch the announcement made at start-up as well.
            c += themes->UpdateTheme.Subscribe([this](int i) { updates.push_back(i); });
        };
        return h;
    }
};

} // namespace

TEST(ThemeManagerFlow, StartUpRestoresTheSavedThemeAndTheListsAreNumbered) {
    ThemeScene s;
    GameHarness h(s.Options(3, 1));
    // Creating the harness builds the tree but does not apply a theme; that takes the first
    // frames.
    EXPECT_TRUE(s.updates.empty());
    h.Advance(0.05f);
    EXPECT_EQ(s.updates, (std::vector<int>{1}));
    EXPECT_EQ(s.themes->GetCurrentTheme(), 1);
    EXPECT_EQ(s.themes->GetCurrentThemeData().themeName, "theme1");
    // The menu re-applies the player's choice: it starts as the saved theme.
    EXPECT_EQ(s.themes->PrevThemeIndex(), 1);
    // The last theme is left out of the themes screen, so three themes give two entries here while
    // the full list still has index 2.
    ASSERT_EQ(s.themes->GetAllThemesPopup().size(), 2u);
    EXPECT_EQ(s.themes->GetAllThemesPopup()[1]->themeID, 1);
    EXPECT_EQ(s.themes->GetAllThemes()[2].themeID, 2);
    EXPECT_EQ(s.themes->ThemesLevelCount(), (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(s.shown[0]->ActiveSelf());
    EXPECT_TRUE(s.shown[1]->ActiveSelf());
    EXPECT_FALSE(s.shown[2]->ActiveSelf());
}

TEST(ThemeManagerFlow, ASavedThemeOutsideTheListFallsBackToTheFirst) {
    for (int saved : {7, -2}) {
        LogCapture log;
        ThemeScene s;
        GameHarnessOptions o = s.Options(2, 0);
        // Overwrites the record from Options, which cannot express -2. The two values cover an
        // index past the end and one below zero.
        o.prefStrings["data"] = coretest::Record({{"currentTheme", "", saved, 0.f}});
        GameHarness h(o);
        h.Advance(0.05f);
        EXPECT_EQ(s.themes->GetCurrentTheme(), 0) << saved;
        EXPECT_EQ(s.themes->GetCurrentThemeData().themeName, "theme0");
        // The default of -1 differs from the expected 0, so a pass shows that the corrected index
        // was really written.
        EXPECT_EQ(s.data->GetInt("currentTheme", -1), 0);
        EXPECT_TRUE(log.Has("the first one is used")) << saved;
    }
}

TEST(ThemeManagerFlow, ChangingThemeSavesItAnnouncesItAndShowsItsObjects) {
    ThemeScene s;
    GameHarness h(s.Options(3));
    h.Advance(0.05f);
    EXPECT_EQ(s.data->GetInt("currentTheme", -1), 0);
    // Index 2 is not offered on the themes screen, yet a direct call accepts it. The saved value,
    // the announcement and the shown objects are checked without running a frame, so they must
    // change within the call, despite the 0.4 passed to it.
    s.themes->ChangeTheme(2, 0.4f);
    EXPECT_EQ(s.data->GetInt("currentTheme", -1), 2);
    EXPECT_EQ(s.updates, (std::vector<int>{0, 2}));
    EXPECT_TRUE(s.shown[2]->ActiveSelf());
    EXPECT_FALSE(s.shown[0]->ActiveSelf());
    s.themes->ChangeTheme(9, 0.f); // no such theme
    EXPECT_EQ(s.themes->GetCurrentTheme(), 0);
    // The announcement carries the index really applied, 0, and not the 9 that was asked for.
    EXPECT_EQ(s.updates.back(), 0);
}

TEST(ThemeManagerFlow, ColoursAreFoundIgnoringCaseAndAreWhiteWhenMissing) {
    ThemeScene s;
    GameHarness h(s.Options(2));
    h.Advance(0.05f);
    EXPECT_EQ(s.themes->SearchThemeColorData("letter_normal"), ww::Color::FromRgb(0x101010));
    EXPECT_EQ(s.themes->SearchThemeColorData("LETTER_NORMAL"), ww::Color::FromRgb(0x101010));
    // White is the answer for an unknown name. The themes' own colours are greys, so the two
    // cannot be confused.
    EXPECT_EQ(s.themes->SearchThemeColorData("no_such_colour"), ww::Color::White());
    s.themes->ChangeTheme(1, 0.f);
    EXPECT_EQ(s.themes->SearchThemeColorData("Letter_normal"), ww::Color::FromRgb(0x202020));
}

TEST(ThemeManagerFlow, BackgroundsFollowMenuAndPlay) {
    ThemeScene s;
    GameHarness h(s.Options(1));
    EXPECT_EQ(s.background->gradientTop, ThemeBuilder::MenuBackground().gradientTop); // set at creation
    // A bool selects the overload that changes the background only: false for playing, true for
    // the menu. The theme is chosen by the overload taking an index and a float.
    s.themes->ChangeTheme(false);
    EXPECT_EQ(s.background->gradientTop, ThemeBuilder::PlayingBackground().gradientTop);
    s.themes->ChangeTheme(true);
    EXPECT_EQ(s.background->gradientTop, ThemeBuilder::MenuBackground().gradientTop);
}

TEST(ThemeManagerFlow, WithoutThemesTheBuiltInThemeAnswers) {
    ThemeScene s;
    // The saved index 3 has no list to point into, so the current theme must read as 0 and the
    // look-ups must still answer.
    GameHarness h(s.Options(0, 3));
    h.Advance(0.05f);
    EXPECT_EQ(s.themes->GetCurrentTheme(), 0);
    const ThemeData& t = s.themes->GetCurrentThemeData();
    EXPECT_TRUE(t.blockNormal.IsSet());
    EXPECT_TRUE(t.blockSelected.IsSet());
    EXPECT_NE(s.themes->SearchThemeColorData("letter_normal"), ww::Color::White());
    EXPECT_TRUE(s.themes->GetAllThemesPopup().empty());
    s.themes->ChangeTheme(2, 0.f);
    // One announcement comes from start-up and one from the call. Both give 0, as there is no
    // theme 2 to switch to.
    EXPECT_EQ(s.updates, (std::vector<int>{0, 0}));
}

TEST(ThemeManagerFlow, ASavedThemeOutsideTheListIsKeptAsideBeforeTheFirstIsSaved) {
    LogCapture log;
    ThemeScene s;
    GameHarnessOptions o = s.Options(2, 7);
    GameHarness h(o);
    h.Advance(0.05f);
    log.Stop();
    const std::string key = s.data->BrokenRecordKey();
    ASSERT_FALSE(key.empty());
    EXPECT_TRUE(log.Has(key));
    // The copy must equal the whole original record, with the 7 still in it. That only works if it
    // is taken before the first theme's index is saved over it.
    EXPECT_EQ(h.Prefs().GetString(key), coretest::Record({{"currentTheme", "", 7, 0.f}}));
}

TEST(ThemeManagerFlow, TintedGraphicsFollowEveryThemeChange) {
    // An image keeping its own opacity, a text taking the colour's, and a burst: replayed in the new
    // colour when it was playing, never set off when idle.
    ThemeScene s;
    ww::Image* image = nullptr;
    ww::Text* text = nullptr;
    ww::ParticleBurst* burst = nullptr;
    GameHarnessOptions o = s.Options(2);
    // The scene's own build function is copied first and captured by value. Calling o.build from
    // inside its replacement would call the replacement again without end.
    auto build = o.build;
    o.build = [&, build](ww::Scene& scene, ww::Node& root) {
        build(scene, root);
        // With ownAlpha set, a graphic keeps its opacity and takes only the red, green and blue.
        // The image at 0.3 therefore stays at 0.3, while the text goes from 0.5 to the theme
        // colour's own opacity.
        auto tint = [](ww::Node& n, bool ownAlpha) {
            n.AddComponentWith<GraphicChangeColorFollowTheme>([ownAlpha](GraphicChangeColorFollowTheme& g) {
                g.themeColorName = "letter_normal";
                g.useAlphaOfGraphic = ownAlpha;
            });
        };
        ww::Node& a = root.AddChild("image");
        image = &a.AddComponent<ww::Image>();
        image->color = ww::Color::White().WithAlpha(0.3f);
        tint(a, true);
        ww::Node& b = root.AddChild("text");
        text = &b.AddComponent<ww::Text>();
        text->color = ww::Color::White().WithAlpha(0.5f);
        tint(b, false);
        ww::Node& c = root.AddChild("burst");
        burst = &c.AddComponent<ww::ParticleBurst>();
        tint(c, false);
    };
    GameHarness h(o);
    h.Advance(0.1f);
    EXPECT_EQ(image->color, ww::Color::FromRgb(0x101010).WithAlpha(0.3f));
    EXPECT_EQ(text->color, ww::Color::FromRgb(0x101010));
    EXPECT_FALSE(burst->IsPlaying());
    s.themes->ChangeTheme(1, 0.f);
    EXPECT_EQ(image->color, ww::Color::FromRgb(0x202020).WithAlpha(0.3f));
    EXPECT_EQ(burst->startColor, ww::Color::FromRgb(0x202020));
    h.Advance(0.1f);
    EXPECT_FALSE(burst->IsPlaying()) << "an idle burst is not set off";
    // A fixed life of five seconds keeps the burst from running out during the short advance
    // below, which would look the same as not being replayed.
    burst->lifetimeMin = burst->lifetimeMax = 5.f;
    burst->Play();
    s.themes->ChangeTheme(0, 0.f);
    // The change stops the burst at once and starts it again only in a later frame, so it reads as
    // not playing right after the call.
    EXPECT_FALSE(burst->IsPlaying());
    h.Advance(0.05f);
    EXPECT_TRUE(burst->IsPlaying()) << "a playing burst plays again in the new colour";
    EXPECT_EQ(burst->startColor, ww::Color::FromRgb(0x101010));
}

TEST(ThemeManagerFlow, ASavedThemeThatIsNotOfferedFallsBackToTheFirst) {
    // The last theme is kept for a screen of its own; a game killed while it showed left it saved.
    LogCapture log;
    ThemeScene s;
    // Index 2 does lie inside the list of three, so a range check alone would accept it; it is
    // refused because the last theme is not offered.
    GameHarness h(s.Options(3, 2));
    h.Advance(0.05f);
    EXPECT_EQ(s.themes->GetCurrentTheme(), 0);
    // The menu re-applies this index, so it has to fall back together with the current theme, or
    // the refused one would return.
    EXPECT_EQ(s.themes->PrevThemeIndex(), 0);
    EXPECT_EQ(s.data->GetInt("currentTheme", -1), 0);
    EXPECT_TRUE(log.Has("not offered on the themes screen"));
    EXPECT_FALSE(s.data->BrokenRecordKey().empty()) << "the record as it was is kept aside";
}
