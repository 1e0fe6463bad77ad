// The assembled game at the window shapes players have: the canvas takes the window's shape, the
// background covers the window, the header, board, strip and wheel stand inside what the player sees
// without overlapping, the board grows on taller screens, popups stay whole and centred, and a press
// at a window pixel lands on what is drawn there. A resize during a level re-places everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "platform/ScreenNavigator.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "daily/ButtonObj.h"
#include "daily/QuoteGameMode.h"
#include "services/LocalizationManager.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "play/WordNormalMode.h"
#include "support/GameHarness.h"
#include "ui/AdjustRectTransformForSafeArea.h"
#include "ui/PopupManager.h"
#include "versus/AccountHudBuilder.h"

namespace {

constexpr float EPS = 0.5f; // canvas pixels

// A window size in pixels and the canvas size expected for it.
struct Shape {
    int w, h;
    ww::Vec2 canvas;
};

// The canvas measures at least 1080 x 1920, and the side with room to spare grows. The scale is
// the smaller of width / 1080 and height / 1920: for 1536 x 2048 that is 1.0667, from the height,
// so the canvas becomes 1440 x 1920. For 1280 x 720 it is 0.375, which gives 3413.33 x 1920.
const Shape SHAPES[] = {
    {1080, 1920, {1080, 1920}},    {1080, 2400, {1080, 2400}}, {1536, 2048, {1440, 1920}},
    {1280, 720, {3413.33f, 1920}}, {720, 1280, {1080, 1920}},  {2400, 1080, {4266.67f, 1920}},
};

std::string Name(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Lets the inner rectangle stick out by up to EPS on a side, so rounding in the layout does not
// fail a check.
bool Inside(const ww::Rect& inner, const ww::Rect& outer) {
    return inner.x >= outer.x - EPS && inner.y >= outer.y - EPS && inner.XMax() <= outer.XMax() + EPS &&
           inner.YMax() <= outer.YMax() + EPS;
}

// An overlap of EPS or less counts as apart, so pieces may share an edge. With one ending at 100,
// another starting at 99.6 is apart from it and one starting at 99 overlaps it.
bool Overlap(const ww::Rect& a, const ww::Rect& b) {
    return a.x < b.XMax() - EPS && b.x < a.XMax() - EPS && a.y < b.YMax() - EPS && b.y < a.YMax() - EPS;
}

::testing::AssertionResult Covers(const ww::Rect& outer, const ww::Rect& inner) {
    // Mind the order: the covering rectangle comes first here, while Inside takes the inner one
    // first. Swapped arguments still compile and ask the opposite question.
    if (Inside(inner, outer))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << outer.x << ", " << outer.y << ", " << outer.w << " x " << outer.h << ") does not cover ("
           << inner.x << ", " << inner.y << ", " << inner.w << " x " << inner.h << ")";
}

// One game at a chosen window size, with the measuring helpers the tests share. The build callback
// fills parts, which is therefore declared ahead of the harness.
struct Game {
    GameSceneParts parts;
    GameHarness h;
    // The height is called h_ because the harness member already has the name h.
    Game(int w, int h_)
        : h([this, w, h_] {
              GameHarnessOptions o;
              o.width = w;
              o.height = h_;
              o.build = [this](ww::Scene& scene, ww::Node& root) { parts = GameScene::Build(scene, root); };
              return o;
          }()) {
        h.Advance(0.3f);
    }
    ww::Rect RectOf(const std::string& path) {
        ww::Node* n = h.Find(path);
        EXPECT_TRUE(n) << path;
        // A missing node fails the test but yields an empty rectangle, so the remaining checks
        // still run and report.
        return n ? n->Rect().CanvasRect() : ww::Rect{};
    }
    // The root's rectangle is the whole canvas, the measure for everything that must be visible.
    ww::Rect Canvas() { return h.GetScene().Root().Rect().CanvasRect(); }
    void StartLevel() {
        ASSERT_TRUE(h.Tap("menu/play"));
        h.Advance(1.5f);
        // The layout checks need real cells, so the board must have been built before anything is
        // measured.
        ASSERT_TRUE(parts.board->IsBuilt());
    }
    // Looks at direct children only. A container that does not exist gives an empty list and no
    // failure, so a caller that needs entries has to check for them.
    std::vector<ww::Node*> Active(const std::string& container) {
        std::vector<ww::Node*> out;
        if (ww::Node* c = h.Find(container))
            for (auto& child : c->Children())
                if (child->ActiveInHierarchy())
                    out.push_back(child.get());
        return out;
    }
    // The play screen's pieces inside the canvas, apart from each other, the board's cells on it.
    void CheckPlayLayout() {
        const ww::Rect canvas = Canvas();
        // The extra words button has to fit the canvas but is missing from the stacked list below,
        // so it may share space with another piece.
        const char* pieces[] = {"header", "game/board", "game/preview", "game/wheel", "game/extraWords"};
        for (const char* p : pieces)
            EXPECT_TRUE(Covers(canvas, RectOf(p))) << p;
        const char* stacked[] = {"header", "game/board", "game/preview", "game/wheel"};
        // Starting j after i compares each pair once, six pairs for the four pieces, and keeps a
        // piece from being compared with itself.
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = i + 1; j < 4; ++j)
                EXPECT_FALSE(Overlap(RectOf(stacked[i]), RectOf(stacked[j])))
                    << stacked[i] << " / " << stacked[j];
        const ww::Rect board = RectOf("game/board");
        EXPECT_NEAR(board.Center().x, canvas.Center().x, EPS); // the portrait column is centred
        const std::vector<ww::Node*> cells = Active("game/board/cells");
        // Without this an empty board would pass, since the loop below would have nothing to
        // check.
        EXPECT_FALSE(cells.empty());
        for (ww::Node* cell : cells)
            EXPECT_TRUE(Covers(board, cell->Rect().CanvasRect())) << cell->Path();
    }
};

TEST(WindowShapes, TheGameFillsEveryWindowShapeWithItsPiecesWholeAndApart) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        const ww::Rect canvas = g.Canvas();
        // The canvas size is settled first: the rest is measured against it, so a wrong scale
        // shows here and not as a row of odd layout failures.
        EXPECT_NEAR(canvas.w, s.canvas.x, 0.1f);
        EXPECT_NEAR(canvas.h, s.canvas.y, 0.1f);
        // The order is turned round for the background: it has to reach at least to the canvas
        // edges and may go beyond them.
        EXPECT_TRUE(Covers(g.RectOf("background"), canvas));
        EXPECT_TRUE(Covers(canvas, g.RectOf("menu/play")));
        g.StartLevel();
        g.CheckPlayLayout();

        // A press at the window pixel where a wheel letter is drawn reaches the wheel at that letter
        // (the wheel takes the touches and finds the letter by its world distance).
        const ww::Viewport& v = g.h.GetScene().GetViewport();
        ww::Node* wheel = g.h.Find("game/wheel");
        const std::vector<ww::Node*> letters = g.Active("game/wheel/letters");
        EXPECT_FALSE(letters.empty());
        for (ww::Node* letter : letters) {
            // The way of a real press is followed: from the letter's centre on the canvas to a
            // window pixel, and from that pixel back into the scene.
            const ww::Vec2 window = v.CanvasToWindow(letter->Rect().CanvasRect().Center());
            EXPECT_GE(window.x, 0);
            EXPECT_LE(window.x, s.w);
            EXPECT_GE(window.y, 0);
            EXPECT_LE(window.y, s.h);
            // The hit may be a node deep inside the wheel, so the parents are climbed until the
            // wheel or the root's end is reached. A null result means that something else took the
            // press.
            ww::Node* hit = g.h.GetScene().HitTest(v.WindowToCanvas(window));
            while (hit && hit != wheel)
                hit = hit->Parent();
            EXPECT_EQ(hit, wheel) << letter->Path();
            // The letter is found by distance, so the pixel must also come back to the letter's
            // own position. The squared limit of 0.01 stands for a distance of 0.1 world units.
            const ww::Vec2 world = v.WindowToWorld(window) - letter->Rect().WorldPosition();
            EXPECT_LT(world.x * world.x + world.y * world.y, 0.01f) << letter->Path();
        }

        // A popup stands whole and centred, its shade over the whole window.
        ASSERT_TRUE(g.parts.popups->Show("rateus"));
        g.h.Advance(0.6f);
        EXPECT_TRUE(Covers(canvas, g.RectOf("popups/rateus/card")));
        EXPECT_NEAR(g.RectOf("popups/rateus/card").Center().x, canvas.Center().x, EPS);
        // The shade is compared with the whole canvas because a gap at an edge would leave the
        // screen behind the popup uncovered.
        EXPECT_TRUE(Covers(g.RectOf("popups/rateus/shade"), canvas));
    }
}

TEST(WindowShapes, TheCalendarStandsWholeAndApartAtEveryWindowShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        g.parts.data->SetBool("calendar", true); // the daily challenge has been introduced
        ASSERT_TRUE(g.h.Tap("menu/daily"));
        g.h.Advance(0.6f);
        const ww::Rect canvas = g.Canvas();
        // The seven parts are compared pair by pair, 21 pairs for each shape, so a wide window
        // that squeezes the column shows which two collide.
        const char* stacked[] = {"header",          "calendar/month",    "calendar/weekdays", "calendar/grid",
                                 "calendar/rewards", "calendar/selected", "calendar/play"};
        for (const char* p : stacked)
            EXPECT_TRUE(Covers(canvas, g.RectOf(p))) << p;
        for (std::size_t i = 0; i < std::size(stacked); ++i)
            for (std::size_t j = i + 1; j < std::size(stacked); ++j)
                EXPECT_FALSE(Overlap(g.RectOf(stacked[i]), g.RectOf(stacked[j]))) << stacked[i] << " / " << stacked[j];
        EXPECT_NEAR(g.RectOf("calendar/grid").Center().x, canvas.Center().x, EPS);
        for (ww::Node* cell : g.Active("calendar/grid"))
            EXPECT_TRUE(Covers(g.RectOf("calendar/grid"), cell->Rect().CanvasRect())) << cell->Path();
        // A tap that lands proves more than the rectangles do: the arrow can be reached and
        // nothing lies over it.
        EXPECT_TRUE(g.h.Tap("calendar/month/prev"));
    }
}

TEST(WindowShapes, VersusStandsWholeAndApartAtEveryWindowShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        g.parts.data->SetBool("versusMode", true); // versus has been introduced
        ASSERT_TRUE(g.h.Tap("menu/versus"));
        // The screen moves in, so its parts are measured once they have had time to come to rest.
        g.h.Advance(2.5f);
        const ww::Rect canvas = g.Canvas();
        const char* screen[] = {"header", "versus/title", "versus/stage", "versus/play"};
        for (const char* p : screen)
            EXPECT_TRUE(Covers(canvas, g.RectOf(p))) << p;
        for (std::size_t i = 0; i < std::size(screen); ++i)
            for (std::size_t j = i + 1; j < std::size(screen); ++j)
                EXPECT_FALSE(Overlap(g.RectOf(screen[i]), g.RectOf(screen[j]))) << screen[i] << " / " << screen[j];
        // A round: the bar where the header's labels stand, the board, the wheel, the flag and the
        // emotions apart.
        ASSERT_TRUE(g.h.Tap("versus/play"));
        // Long enough for the life's flight, the search and the round's intro together, so the
        // round's own display is up when it is measured.
        g.h.Advance(12.f);
        // RectOf gives a width of zero for a node that is missing, so this stops the pass before
        // the round's checks run on nothing.
        ASSERT_TRUE(g.RectOf("game/versus/surrender").w > 0);
        const char* round[] = {"game/versus/bar/myScore", "game/versus/bar/clock", "game/versus/bar/botScore",
                               "game/board", "game/versus/surrender", "game/versus/emotions"};
        for (const char* p : round)
            EXPECT_TRUE(Covers(canvas, g.RectOf(p))) << p;
        // Six parts make 15 pairs. The score displays and the clock share one bar, where a narrow
        // canvas brings them closest.
        for (std::size_t i = 0; i < std::size(round); ++i)
            for (std::size_t j = i + 1; j < std::size(round); ++j)
                EXPECT_FALSE(Overlap(g.RectOf(round[i]), g.RectOf(round[j]))) << round[i] << " / " << round[j];
        // The flag and the emotions stand beside the wheel's letters, where the boosters stand.
        for (ww::Node* letter : g.Active("game/wheel/letters"))
            for (const char* side : {"game/versus/surrender", "game/versus/emotions"})
                EXPECT_FALSE(Overlap(letter->Rect().CanvasRect(), g.RectOf(side))) << letter->Path() << " / " << side;
        // During a match the header's settings button and the player's avatar share the top corner
        // region, though neither is in the list above.
        EXPECT_FALSE(Overlap(g.RectOf("header/matchSettings"), g.RectOf("game/versus/bar/myAccount/avatar")));
        // The result of a match given up: the card whole and centred.
        ASSERT_TRUE(g.h.Tap("game/versus/surrender"));
        g.h.Advance(5.f);
        EXPECT_TRUE(Covers(canvas, g.RectOf("game/versus/result/card")));
        EXPECT_NEAR(g.RectOf("game/versus/result/card").Center().x, canvas.Center().x, EPS);
        // The result's root node serves as the cover over the round, so it is held to the canvas
        // edges while the card is held inside them.
        EXPECT_TRUE(Covers(g.RectOf("game/versus/result"), canvas));
    }
}

TEST(WindowShapes, TheQuestsStandWholeUnderTheHeaderAtEveryWindowShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        const ww::Rect canvas = g.Canvas();
        EXPECT_TRUE(Covers(canvas, g.RectOf("menu/quests")));
        EXPECT_FALSE(Overlap(g.RectOf("menu/quests"), g.RectOf("header")));
        EXPECT_FALSE(Overlap(g.RectOf("menu/quests"), g.RectOf("menu/title")));
        ASSERT_TRUE(g.h.Tap("menu/quests"));
        g.h.Advance(0.6f);
        // The list is measured after its screen has opened, as its height is what remains below
        // the header.
        const ww::Rect list = g.RectOf("quests/list");
        EXPECT_TRUE(Covers(canvas, list));
        EXPECT_FALSE(Overlap(list, g.RectOf("header")));
        EXPECT_NEAR(list.Center().x, canvas.Center().x, EPS);
        // Every row on screen is whole across the list's width, and the rows reach the list's bottom.
        float lowest = list.YMax();
        // A slot may hold no card, or a hidden one; those are passed over and do not count as
        // rows.
        for (ww::Node* slot : g.Active("quests/list/content"))
            if (ww::Node* card = slot->Find("quest/card"); card && card->ActiveInHierarchy()) {
                // The vertical edges are left free because a row may run past the list's bottom.
                // The lowest edge is kept for the check after the loop.
                const ww::Rect r = card->Rect().CanvasRect();
                EXPECT_GE(r.x, list.x - EPS);
                EXPECT_LE(r.XMax(), list.XMax() + EPS);
                lowest = std::min(lowest, r.y);
            }
        // y grows upwards, so the lowest row must end at or below the list's bottom. lowest
        // started at the list's top, which makes a list without cards fail here.
        EXPECT_LE(lowest, list.y + EPS) << "the rows fill the list";
    }
}

TEST(WindowShapes, ATallerScreenGivesItsHeightToTheBoardAndATallerBoardLargerCells) {
    // Holds plain copies of the rectangles and sizes, because the game they come from is gone when
    // the measuring function returns.
    struct Measure {
        ww::Rect board, header, wheel, preview, canvas;
        float letterSize, maxSize;
    };
    // One game at a time: the managers are the scene's singletons.
    const auto measure = [](int w, int h) {
        Game g(w, h);
        g.StartLevel();
        return Measure{g.RectOf("game/board"),   g.RectOf("header"), g.RectOf("game/wheel"),
                       g.RectOf("game/preview"), g.Canvas(),         g.parts.board->letterSize,
                       g.parts.board->maxSize};
    };
    // Half of 1080 x 1920 on both sides, so the canvas is still 1080 x 1920 and the two
    // measurements can be compared in canvas pixels.
    const Measure reference = measure(540, 960);
    const Measure tall = measure(1080, 2400);
    // The height the taller window adds to the canvas, 480. The board has to receive all of it,
    // while the header and the wheel keep their heights.
    const float extra = 2400 - 1920;
    EXPECT_NEAR(tall.board.h, reference.board.h + extra, EPS);
    EXPECT_NEAR(tall.header.h, reference.header.h, EPS);
    EXPECT_NEAR(tall.wheel.h, reference.wheel.h, EPS);
    // Strip and wheel keep their distance to the bottom edge, the header to the top.
    EXPECT_NEAR(tall.wheel.y - tall.canvas.y, reference.wheel.y - reference.canvas.y, EPS);
    EXPECT_NEAR(tall.preview.y - tall.canvas.y, reference.preview.y - reference.canvas.y, EPS);
    // The header hangs from the top edge, so its distance is taken from YMax, the top of a
    // rectangle.
    EXPECT_NEAR(tall.canvas.YMax() - tall.header.YMax(), reference.canvas.YMax() - reference.header.YMax(),
                EPS);
    // The letters have to grow clearly with the board, by more than 20, yet stay within the
    // board's own upper limit.
    EXPECT_GT(tall.letterSize, reference.letterSize + 20);
    EXPECT_LE(tall.letterSize, tall.maxSize);
}

TEST(WindowShapes, AResizeDuringALevelPlacesEverythingAgain) {
    Game g(540, 960);
    g.StartLevel();
    // The size at the starting shape, kept for the comparison during the resizes and once more
    // after the last.
    const float before = g.parts.board->letterSize;
    // Goes from the start to a tall window, then to a wide one, and returns to the starting size,
    // all within the same level.
    for (const ww::Viewport v : {ww::Viewport{1080, 2400}, ww::Viewport{1280, 720}, ww::Viewport{540, 960}}) {
        SCOPED_TRACE(Name(v.windowWidth, v.windowHeight));
        g.h.GetScene().SetViewport(v);
        g.h.Advance(1.0f);
        g.CheckPlayLayout();
        // True for the tall window alone: 1080 * 16 / 9 is 1920, below 2400. The wide one gives
        // 2275 against 720, and 540 gives exactly 960, which is not greater.
        if (v.windowHeight > v.windowWidth * 16 / 9) {
            EXPECT_GT(g.parts.board->letterSize, before + 20); // the taller board's cells grew
        }
        // The letters stand on the wheel's circle again.
        const ww::Rect wheel = g.RectOf("game/wheel");
        for (ww::Node* letter : g.Active("game/wheel/letters"))
            EXPECT_TRUE(Covers(wheel, letter->Rect().CanvasRect())) << letter->Path();
    }
    // Back at the first shape the letters must have their first size again; a resize that built on
    // the previous result would drift away from it.
    EXPECT_NEAR(g.parts.board->letterSize, before, 0.01f);
}

TEST(WindowShapes, ADailyQuoteStandsInItsAreaAtEveryShapeInEveryLanguage) {
    // The longest and the shortest packaged quote of each language (level ids), at the reference, a
    // taller and a wide window, the window changed during the level as well.
    struct Quotes {
        int language, longest, shortest;
    };
    // Each entry is a language index with two level ids. Together with three shapes this makes 24
    // levels, each checked twice.
    const Quotes quotes[] = {{0, 247, 310}, {1, 348, 210}, {2, 152, 95}, {3, 93, 207}};
    const ww::Viewport shapes[] = {{1080, 1920}, {1080, 2400}, {1280, 720}};
    for (const Quotes& q : quotes) {
        Game g(1080, 1920);
        // The language is set before a level starts, because the ids picked for it refer to that
        // language's quotes.
        g.parts.localization->UpdateLocalization(q.language);
        g.h.Advance(0.1f);
        for (const ww::Viewport& v : shapes) {
            SCOPED_TRACE("language " + std::to_string(q.language) + ", " + Name(v.windowWidth, v.windowHeight));
            g.h.GetScene().SetViewport(v);
            g.h.Advance(0.5f);
            for (int id : {q.longest, q.shortest}) {
                SCOPED_TRACE("level " + std::to_string(id));
                // The mode is switched before the level is started, so that the daily level is
                // played as a quote and not under the previous mode.
                g.parts.game->SetGameMode(GameMode::DAILY);
                g.parts.game->PlayGameSelectedLevel(
                    LevelDataManager::Instance()->GetLevelModeData(GameMode::DAILY)->GetLevelData(id));
                g.h.Advance(1.5f);
                // Reads the rectangles anew at each call, so the same checks serve before and
                // after the window changes.
                const auto check = [&] {
                    const ww::Rect area = g.RectOf("game/quote");
                    EXPECT_TRUE(Covers(g.Canvas(), area));
                    for (const char* other : {"header", "game/preview", "game/wheel"})
                        EXPECT_FALSE(Overlap(area, g.RectOf(other))) << other;
                    const std::vector<ww::Node*> pieces = g.Active("game/quote/tokens");
                    // A quote laid out as fewer than three pieces would mean that the text is
                    // missing, and the loop below would pass with little to look at.
                    EXPECT_GT(pieces.size(), 2u);
                    for (ww::Node* piece : pieces) {
                        if (piece->GetComponent<ButtonObj>())
                            continue; // a word's button reaches a little past its row
                        EXPECT_TRUE(Covers(area, piece->Rect().CanvasRect())) << piece->Path();
                    }
                    // Full size or nearly: the letters and the count badges stay large.
                    EXPECT_GE(g.parts.quote->FitScale(), 0.85f);
                };
                check();
                // A change of the window's shape during the level lays the quote out again.
                g.h.GetScene().SetViewport(v.windowWidth > v.windowHeight ? ww::Viewport{1080, 2400}
                                                                          : ww::Viewport{1280, 720});
                g.h.Advance(1.f);
                check();
                // The wide or tall detour is undone so that the next quote starts at the shape
                // this pass is about.
                g.h.GetScene().SetViewport(v);
                g.h.Advance(1.f);
            }
        }
    }
}

TEST(WindowShapes, TheSafeAreaAdjusterKeepsItsInsetsOnTheStretchedCanvas) {
    // Set inside the build callback and owned by the scene, so it may be used only while the
    // harness below is alive.
    AdjustRectTransformForSafeArea* area = nullptr;
    GameHarnessOptions o;
    o.width = 1080;
    o.height = 2400; // a tall phone: a top allowance for the camera cutout
    o.build = [&](ww::Scene&, ww::Node& root) {
        area = &root.AddChild("panel").AddComponent<AdjustRectTransformForSafeArea>();
    };
    GameHarness h(o);
    h.Frames(2);
    ASSERT_TRUE(area);
    EXPECT_NEAR(area->GetRect().Size().y, 2400 - area->topInsetTallPhone, 0.01f);
    EXPECT_NEAR(area->GetRect().Size().x, 1080, 0.01f);
    // The canvas has its origin in the centre, so the top of 2400 lies at 1200. The height alone
    // would not show at which end the inset was taken; this does.
    EXPECT_NEAR(area->GetRect().CanvasRect().YMax(), 1200 - area->topInsetTallPhone, 0.01f);
}

} // namespace

// Stands behind the end of the unnamed namespace, whose helpers stay visible in the rest of this
// source file.
TEST(WindowShapes, TheChapterListAndTheSettingsFitEveryWindowShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        const ww::Rect canvas = g.Canvas();
        // The settings card whole and centred over the menu, the header's settings button apart from
        // the wallet's displays.
        ASSERT_TRUE(g.h.Tap("header/settings"));
        g.h.Advance(1.f);
        EXPECT_TRUE(Covers(canvas, g.RectOf("popups/settings/card")));
        EXPECT_NEAR(g.RectOf("popups/settings/card").Center().x, canvas.Center().x, EPS);
        // The wallet's displays share the header with the settings button, so a narrow canvas
        // could push them into it.
        for (const char* display : {"header/life", "header/piggy", "header/gold"})
            EXPECT_FALSE(Overlap(g.RectOf("header/settings"), g.RectOf(display))) << display;
        ASSERT_TRUE(g.h.Tap("popups/settings/card/chapters"));
        g.h.Advance(1.f);
        // The list runs from under the header to the bottom edge; its rows stand inside it.
        const ww::Rect list = g.RectOf("levels/list");
        EXPECT_TRUE(Covers(canvas, list));
        EXPECT_FALSE(Overlap(list, g.RectOf("header")));
        // Leaves less than 300 canvas pixels for what stands above the list: at a height of 1920
        // the list must be taller than 1620.
        EXPECT_GT(list.h, canvas.h - 300);
        EXPECT_NEAR(list.Center().x, canvas.Center().x, EPS);
        int rows = 0;
        // The content holds a placeholder for each entry, but one without children has no row in
        // it. Counted are the filled ones that show at least partly in the list.
        for (ww::Node* placeholder : g.Active("levels/list/content"))
            if (placeholder->Name() == "list_item" && !placeholder->Children().empty() &&
                Overlap(placeholder->Rect().CanvasRect(), list)) {
                EXPECT_NEAR(placeholder->Rect().CanvasRect().Center().x, list.Center().x, EPS);
                ++rows;
            }
        // Guards the loop above: with no filled row in view its centring check would pass unasked.
        EXPECT_GE(rows, 2);
    }
}

TEST(WindowShapes, TheThemesScreenFitsEveryWindowShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        const ww::Rect canvas = g.Canvas();
        ASSERT_TRUE(g.h.Tap("menu/themes"));
        g.h.Advance(1.f);
        // The title under the header, the list from under the title to the bottom edge, rows inside.
        EXPECT_TRUE(Covers(canvas, g.RectOf("themes/title")));
        // Title, header and list are compared in turn, since the list's top depends on both parts
        // above it.
        EXPECT_FALSE(Overlap(g.RectOf("themes/title"), g.RectOf("header")));
        const ww::Rect list = g.RectOf("themes/list");
        EXPECT_TRUE(Covers(canvas, list));
        EXPECT_FALSE(Overlap(list, g.RectOf("header")));
        EXPECT_FALSE(Overlap(list, g.RectOf("themes/title")));
        EXPECT_NEAR(list.Center().x, canvas.Center().x, EPS);
        int rows = 0;
        for (ww::Node* placeholder : g.Active("themes/list/content"))
            if (placeholder->Name() == "list_item" && !placeholder->Children().empty() &&
                Overlap(placeholder->Rect().CanvasRect(), list)) {
                EXPECT_NEAR(placeholder->Rect().CanvasRect().Center().x, list.Center().x, EPS);
                ++rows;
            }
        // A list that opened with its placeholders still empty would stop here, although its own
        // rectangle fits.
        EXPECT_GE(rows, 3);
        // The menu's palette button stands whole in the window.
        g.parts.navigator->Show("menu", true);
        g.h.Advance(0.6f);
        EXPECT_TRUE(Covers(canvas, g.RectOf("menu/themes")));
        // The palette button is measured after the way back to the menu, so its place is also
        // shown to survive a change of screen.
        EXPECT_FALSE(Overlap(g.RectOf("menu/themes"), g.RectOf("menu/play")));
    }
}

TEST(WindowShapes, TheLeaderBoardFitsEveryWindowShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        const ww::Rect canvas = g.Canvas();
        EXPECT_TRUE(Covers(canvas, g.RectOf("menu/leaderboard")));
        // Both buttons stand on the menu, and a press on one must not fall on the other.
        EXPECT_FALSE(Overlap(g.RectOf("menu/leaderboard"), g.RectOf("menu/play")));
        ASSERT_TRUE(g.h.Tap("menu/leaderboard"));
        g.h.Advance(1.f);
        const ww::Rect card = g.RectOf("popups/leaderboard/card");
        EXPECT_TRUE(Covers(canvas, card));
        EXPECT_NEAR(card.Center().x, canvas.Center().x, EPS);
        // The versus board lies behind a tab, so the tab is opened and given half a second before
        // its list is measured.
        ASSERT_TRUE(g.h.Tap("popups/leaderboard/card/tabs/leaderboard"));
        g.h.Advance(0.5f);
        const ww::Rect list = g.RectOf("popups/leaderboard/card/versusBoard/list");
        EXPECT_TRUE(Covers(card, list));
        // The parts are held to the card and not to the canvas, as anything beyond the card's edge
        // would float over the menu.
        for (const char* part : {"account", "tabs", "boards", "versusBoard/countdown", "versusBoard/rewards"})
            EXPECT_TRUE(Covers(card, g.RectOf(std::string("popups/leaderboard/card/") + part))) << part;
        EXPECT_FALSE(Overlap(list, g.RectOf("popups/leaderboard/card/boards")));
    }
}

TEST(WindowShapes, TheLuckyWheelStandsWholeAndCentredAtEveryWindowShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        const ww::Rect canvas = g.Canvas();
        EXPECT_TRUE(Covers(canvas, g.RectOf("menu/gift")));
        EXPECT_FALSE(Overlap(g.RectOf("menu/gift"), g.RectOf("header/settings")));
        ASSERT_TRUE(g.h.Tap("menu/gift"));
        g.h.Advance(0.6f);
        const ww::Rect card = g.RectOf("popups/gift/card");
        EXPECT_TRUE(Covers(canvas, card));
        EXPECT_NEAR(card.Center().x, canvas.Center().x, EPS);
        EXPECT_TRUE(Covers(g.RectOf("popups/gift/shade"), canvas));
        // Here the limit is the canvas: the wheel, its pointer and the buttons may reach past the
        // card as long as the window shows them whole.
        for (const char* part : {"popups/gift/card/wheel", "popups/gift/card/pointer", "popups/gift/card/message",
                                 "popups/gift/card/spin", "popups/gift/card/close"})
            EXPECT_TRUE(Covers(canvas, g.RectOf(part))) << part;
        const char* stacked[] = {"popups/gift/card/pointer", "popups/gift/card/message", "popups/gift/card/spin"};
        EXPECT_FALSE(Overlap(g.RectOf(stacked[1]), g.RectOf(stacked[2])));
        // The message stands between the wheel and the spin button, so it is compared with both
        // neighbours.
        EXPECT_FALSE(Overlap(g.RectOf("popups/gift/card/wheel"), g.RectOf(stacked[1])));
    }
}

TEST(WindowShapes, TheAvatarListAndAnAccountDisplayStandWholeAtEveryWindowShape) {
    for (const Shape& s : SHAPES) {
        SCOPED_TRACE(Name(s.w, s.h));
        Game g(s.w, s.h);
        const ww::Rect canvas = g.Canvas();
        // The display is built straight onto the menu for this test. opensAvatars makes its avatar
        // a button, which the tap further down needs.
        AccountHudBuilder::Build(*g.h.Find("menu"), AccountType::MY,
                                 {.nodeName = "accountCheck", .position = {0, 200}, .expBar = true,
                                  .emotionBubble = true, .opensAvatars = true});
        g.h.Advance(0.2f);
        const ww::Rect display = g.RectOf("menu/accountCheck");
        EXPECT_TRUE(Covers(canvas, display));
        // The display's own rectangle has to enclose its parts, otherwise placing it by that
        // rectangle would let them run into neighbours.
        for (const char* part : {"avatar", "level", "name", "progress"})
            EXPECT_TRUE(Covers(display, g.RectOf(std::string("menu/accountCheck/") + part))) << part;

        // The avatar's own press opens the list; it stands whole and centred, its rows inside its view.
        ASSERT_TRUE(g.h.Tap("menu/accountCheck/avatar"));
        // The popup needs time to grow to full size before its card can be measured.
        g.h.Advance(0.8f);
        const ww::Rect card = g.RectOf("popups/avatars/card");
        EXPECT_TRUE(Covers(canvas, card));
        EXPECT_NEAR(card.Center().x, canvas.Center().x, EPS);
        const ww::Rect view = g.RectOf("popups/avatars/card/list");
        EXPECT_TRUE(Covers(card, view));
        int rows = 0;
        for (ww::Node* placeholder : g.Active("popups/avatars/card/list/content"))
            if (placeholder->Name() == "list_item" && placeholder->ChildCount() > 0 &&
                Inside(placeholder->Rect().CanvasRect(), view)) {
                ++rows;
                EXPECT_NEAR(placeholder->Rect().CanvasRect().Center().x, view.Center().x, EPS);
            }
        EXPECT_GE(rows, 4) << "the first rows show whole";
        EXPECT_TRUE(Covers(g.RectOf("popups/avatars/shade"), canvas));
    }
}
