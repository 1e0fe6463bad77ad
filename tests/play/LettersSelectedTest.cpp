// The preview strip above the wheel, driven by dragging on the wheel: its tiles follow the selection,
// a wrong selection shakes and fades it, and a found word's flying letters start at its tiles.
#include <gtest/gtest.h>

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "play/LetterShowObj.h"
#include "tests/play/LetterObjManagerScene.h"

namespace {

std::string Tiles(LettersSelected& strip) {
    std::string s;
    for (LetterShowObj* t : strip.GetLetterShowObjs())
        s += t->GetLetter();
    return s;
}

float Alpha(WheelScene& s) {
    return s.wheel.preview->GetComponent<ww::CanvasGroup>()->alpha;
}

} // namespace

TEST(LettersSelectedFlow, TheStripFollowsTheSelection) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "ABCD");
    LettersSelected& strip = *s.wheel.lettersSelected;
    EXPECT_EQ(Alpha(s), 0.f);
    s.DragOver(h, {"A", "B"});
    EXPECT_EQ(Tiles(strip), "AB");
    EXPECT_EQ(Alpha(s), 1.f);
    const ww::Vec2 c = WheelScene::ScreenOf(s.Letter("C")->GetNode());
    h.Drag(c.x, c.y);
    EXPECT_EQ(Tiles(strip), "ABC");
    const ww::Vec2 b = WheelScene::ScreenOf(s.Letter("B")->GetNode());
    h.Drag(b.x, b.y);
    EXPECT_EQ(Tiles(strip), "AB");
    // The tiles stand left to right in letter order, inside the strip's pill.
    h.Frames(1);
    auto& tiles = strip.GetLetterShowObjs();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_LT(tiles[0]->GetNode().Rect().CanvasPosition().x, tiles[1]->GetNode().Rect().CanvasPosition().x);
    const ww::Rect pill = s.wheel.previewBackground->Rect().CanvasRect();
    for (LetterShowObj* t : tiles) {
        const ww::Rect r = t->GetNode().Rect().CanvasRect();
        EXPECT_GE(r.x, pill.x);
        EXPECT_LE(r.XMax(), pill.XMax());
    }
    h.Release();
}

TEST(LettersSelectedFlow, AWrongSelectionShakesAndFadesTheStrip) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "ABCD");
    ww::Node& container = *s.wheel.previewContainer;
    const ww::Vec2 rest = container.Rect().AnchoredPosition();
    s.DragOver(h, {"B", "A", "D"});
    h.Release(); // BAD is no word of the level
    h.Frames(3);
    EXPECT_NE(container.Rect().LocalRotation(), 0.f);
    EXPECT_EQ(Alpha(s), 1.f); // the tint comes first
    h.Advance(0.45f);
    EXPECT_FLOAT_EQ(container.Rect().LocalRotation(), 0.f);
    EXPECT_EQ(container.Rect().AnchoredPosition(), rest);
    EXPECT_EQ(Alpha(s), 0.f);
    EXPECT_TRUE(s.Wheel().lettersSelect.empty());

    // An empty release shakes the empty strip the same way.
    const ww::Vec2 centre = WheelScene::ScreenOf(*s.wheel.wheel);
    h.Press(centre.x, centre.y);
    h.Release();
    h.Frames(3);
    EXPECT_NE(container.Rect().LocalRotation(), 0.f);
}

TEST(LettersSelectedFlow, ANewSelectionDuringTheFadeStaysShown) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "ABCD");
    s.DragOver(h, {"B", "A", "D"});
    h.Release();
    h.Frames(2);
    s.DragOver(h, {"C", "A"});
    h.Advance(0.6f); // longer than the wrong selection's tint and fade
    EXPECT_EQ(Alpha(s), 1.f);
    EXPECT_EQ(Tiles(*s.wheel.lettersSelected), "CA");
    h.Release();
}

TEST(LettersSelectedFlow, FlyingLettersStartWhereTheStripTilesStood) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "CAT");
    s.DragOver(h, {"A", "C", "T"});
    h.Frames(1);
    std::vector<ww::Vec2> tiles;
    for (LetterShowObj* t : s.wheel.lettersSelected->GetLetterShowObjs())
        tiles.push_back(t->GetNode().Rect().WorldPosition());
    ASSERT_EQ(tiles.size(), 3u);
    h.Release();
    ASSERT_EQ(s.mode->flights.size(), 1u);
    EXPECT_EQ(s.mode->flights[0], tiles);
    // The strip then fades out and gives its tiles back.
    h.Advance(0.3f);
    EXPECT_EQ(Alpha(s), 0.f);
    EXPECT_TRUE(s.wheel.lettersSelected->GetLetterShowObjs().empty());
    EXPECT_TRUE(s.wheel.lettersSelected->selectedWord.empty());
}

TEST(LettersSelectedFlow, TilesWearTheThemesSelectedTileAndLeavingReturnsFlyingTiles) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "CAT");
    s.DragOver(h, {"C"});
    LetterShowObj* tile = s.wheel.lettersSelected->GetLetterShowObjs().at(0);
    const ThemeImage& selected = s.themes->GetCurrentThemeData().blockSelected;
    EXPECT_EQ(tile->blockImage->gradientTop, selected.gradientTop);
    EXPECT_TRUE(tile->blockImage->Enabled());
    EXPECT_EQ(tile->GetLetterText()->color, s.themes->SearchThemeColorData("letter_selected"));
    h.Release();
    ww::Node* flying = s.pools->CreateLetterShowObj();
    ASSERT_NE(flying, nullptr);
    ASSERT_NE(flying->GetComponent<LetterShowObj>(), nullptr);
    s.core.game->BackToMenu();
    EXPECT_FALSE(flying->ActiveSelf());
    EXPECT_TRUE(s.wheel.lettersSelected->GetLetterShowObjs().empty());
}

TEST(LettersSelectedFlow, LeavingWithASelectionHidesTheStripForTheNextLevel) {
    WheelScene s;
    GameHarness h(s.Options());
    s.Play(h, "CAT");
    h.Type("ca"); // typed letters, then the back key: no release ends this selection
    ASSERT_EQ(Alpha(s), 1.f);
    s.core.game->BackToMenu();
    EXPECT_EQ(Alpha(s), 0.f);
    s.Play(h, "DOG");
    EXPECT_EQ(Alpha(s), 0.f);
    EXPECT_TRUE(s.wheel.lettersSelected->GetLetterShowObjs().empty());
}
