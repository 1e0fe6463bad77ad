// The crossword board: cell size, layout, crossings, hints, coins and refused grid files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "core/LevelDataJson.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "play/BoardBuilder.h"
#include "play/LetterShowObj.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/NormalGameMode.h"
#include "play/WordNormalMode.h"
#include "progression/GiftManager.h"
#include "progression/GoldResource.h"
#include "support/LogCapture.h"
#include "tests/core/CoreScene.h"
#include "ui/PoolsManager.h"

namespace {

// Positions are counted in lines first: startX is the index of the line and startY the position
// within that line. A vertical word therefore keeps startY and runs down the lines, while a
// horizontal one keeps startX.
struct Placed {
    std::string word;
    bool vertical;
    int startX, startY;
};

// A grid file from its lines ('.' for a position without a letter), its words and its coin cells.
std::string Grid(const std::vector<std::string>& lines, const std::vector<Placed>& words,
                 const std::vector<std::pair<int, int>>& coins = {}, const std::string& letters = "ABC") {
    // The list members of a grid file are nested text: an array whose elements are strings, each
    // holding its own JSON object or array. These vectors collect the inner texts, and the return
    // statement encodes the outer arrays around them.
    std::vector<std::string> positions, coinRows, charRows;
    for (auto& w : words)
        positions.push_back(nlohmann::ordered_json{
            {"word", w.word}, {"vertical", w.vertical}, {"startX", w.startX}, {"startY", w.startY}}
                                .dump());
    for (std::size_t X = 0; X < lines.size(); ++X) {
        std::vector<bool> c;
        std::vector<std::string> g;
        for (std::size_t Y = 0; Y < lines[X].size(); ++Y) {
            // A position without a letter is written as an empty string rather than left out, so
            // an index in the list stays equal to the position on the board.
            g.push_back(lines[X][Y] == '.' ? "" : std::string(1, lines[X][Y]));
            bool coin = false;
            // A coin is given as (line, position), the same order as startX and startY. A pair
            // outside the lines matches no position and is dropped without a message.
            for (auto& [cx, cy] : coins)
                coin = coin || (cx == static_cast<int>(X) && cy == static_cast<int>(Y));
            c.push_back(coin);
        }
        coinRows.push_back(JsonArray::ToJson(c));
        charRows.push_back(JsonArray::ToJson(g));
    }
    // The width comes from the first line alone, so callers pass lines of equal length. The check
    // for an empty list keeps lines[0] from being read when there is none.
    return nlohmann::ordered_json{{"x", static_cast<int>(lines.size())},
                                  {"y", lines.empty() ? 0 : static_cast<int>(lines[0].size())},
                                  {"lettersInLevel", letters},
                                  {"dataWords", JsonArray::ToJson(positions)},
                                  {"datalettersHasCoinBonus", JsonArray::ToJson(coinRows)},
                                  {"dataGridCharacters", JsonArray::ToJson(charRows)}}
        .dump();
}

// Four words on a 3 x 4 board; TEN crosses CAT, BE and NO, so finding those three reveals it.
const std::vector<std::string> CROSS_LINES = {"CAT.", ".BE.", "..NO"};
// TEN goes down position 2 of the three lines: T ends CAT at (0, 2), E ends BE at (1, 2) and N
// starts NO at (2, 2). The three horizontal words share no cell, which gives 3 + 2 + 2 = 7
// lettered cells and leaves TEN adding none of its own.
const std::vector<Placed> CROSS_WORDS = {
    {"CAT", false, 0, 0}, {"BE", false, 1, 1}, {"NO", false, 2, 2}, {"TEN", true, 0, 2}};

// The pointers stay null until the build function from Options has run, which happens while the
// GameHarness is constructed. That function keeps a reference to this object, so tests declare the
// BoardScene before the harness and thereby destroy it after.
struct BoardScene {
    CoreScene core;
    PoolsManager* pools = nullptr;
    BoardParts parts;
    NormalGameMode* mode = nullptr;
    GoldResource* gold = nullptr;
};

// The name is taken from the number of children before the tile is added, so the first tile in an
// empty container is "tile0". A tile keeps that name when it moves to another parent, and the hint
// tests rely on this to look for it under a cell.
ww::Node& MakeTile(ww::Node& parent) {
    ww::Node& tile = parent.AddChild("tile" + std::to_string(parent.ChildCount()));
    tile.Rect().SetCentered({120, 120});
    auto& image = tile.AddComponent<ww::Image>();
    image.shape = ww::ImageShape::RoundedRect;
    image.cornerRadius = 22;
    image.color = ww::Color::FromRgb(0xF39C4A);
    ww::Node& label = tile.AddChild("label");
    label.Rect().SetStretch();
    auto& text = label.AddComponent<ww::Text>();
    text.fontSize = 80;
    text.bold = true;
    auto& show = tile.AddComponent<LetterShowObj>();
    show.letterText = &text;
    show.blockImage = &image;
    return tile;
}

// The core, the shared pools with a flying tile, the board (900 x 700) and the classic mode.
GameHarnessOptions Options(BoardScene& b, std::function<void(ww::DataFiles&)> levels = {}) {
    // The core scene is asked to leave out its mode because this fixture adds a NormalGameMode of
    // its own, joined to the board built below.
    CoreSceneOptions o;
    o.withMode = false;
    GameHarnessOptions h = coretest::Options(b.core, o);
    // The core's build function is copied before h.build is replaced, and the new function calls
    // the copy first. Calling h.build from inside would lead back into the replacement itself.
    auto core = h.build;
    h.build = [&b, core, levels](ww::Scene& scene, ww::Node& root) {
        core(scene, root);
        // The overrides go in once the core has made the scene's services, and before a test plays
        // a level, so the level is read from the test's text. Calling an empty std::function would
        // throw, hence the check for tests that pass none.
        if (levels)
            levels(*scene.GetServices().files);
        b.gold = &root.AddChild("gold").AddComponent<GoldResource>();
        // The gold node has to exist before this point, since the set-up function copies the
        // pointer b.gold at the moment it runs.
        root.AddChild("gifts").AddComponentWith<GiftManager>(
            [&b](GiftManager& g) { g.goldResource = b.gold; });
        b.pools = &root.AddChild("pools").AddComponent<PoolsManager>();
        b.pools->letterShowObjTemplate.create = MakeTile;
        b.pools->effectFoundLetter.create = BoardBuilder::BuildFoundLetterEffect;
        b.pools->letterShowObjTemplate.size = {120, 120};
        ww::Node& game = root.AddChild("game");
        game.Rect().SetStretch();
        b.parts = BoardBuilder::Build(scene, game, {-450, 50, 900, 700});
        b.pools->letterShowObjContainer = &game.AddChild("flying");
        b.mode = &game.AddChild("classic").AddComponentWith<NormalGameMode>(
            [&b](NormalGameMode& m) { m.wordNormalMode = b.parts.wordNormalMode; });
    };
    return h;
}

// The id counts from 0 while the grid files count from 1, so id 0 plays the file "1_Data". The
// half second afterwards lets the cells finish popping in before a test looks at them.
void Play(BoardScene& b, GameHarness& h, int id) {
    b.core.game->PlayGameSelectedLevel(b.core.levels->GetLevelsNormal()->GetLevelData(id));
    h.Advance(0.5f);
}

// Runs the found-word animation as the preview strip would, from the top of the screen.
struct PreviewStand {
    ww::Connections c;
    PreviewStand(BoardScene& b) {
        c += GameManager::AnimationFoundWordAction.Subscribe([&b](const std::vector<LetterTextBase*>& cells) {
            // One start point is made per cell so that both lists handed to AnimationFoundWord
            // have the same length. All letters leave from the same spot, because the tests look
            // at where they arrive and not at where they set off.
            std::vector<ww::Vec2> points(cells.size(), ww::Vec2{0.f, 4.f});
            b.mode->StartRoutine(b.mode->AnimationFoundWord(cells, points));
        });
    }
};

// Looks at direct children and their own active flag, so the result does not depend on whether a
// parent is hidden. Pooled objects are switched off and stay in the tree, which makes a plain
// child count useless here.
std::size_t ActiveChildren(const ww::Node& n) {
    std::size_t count = 0;
    for (auto& c : n.Children())
        count += c->ActiveSelf() ? 1 : 0;
    return count;
}

} // namespace

// The smaller of the two directions decides the side, up to a limit. For 600 x 500 the paddings
// are 50 at the top and bottom, which leaves 400 for 5 lines, or 80 each, while the width has room
// for 6 cells of 100. For 2000 x 2000 the same sum gives 1600 / 5 = 320, and the result stops at
// MAX_CELL_SIZE.
TEST(WordNormalMode, CellSideFitsTheAreaAndStopsAtTheLargest) {
    struct Case {
        ww::Vec2 area;
        float side;
    };
    for (Case c : {Case{{600, 500}, 80.f}, Case{{2000, 2000}, BoardBuilder::MAX_CELL_SIZE}}) {
        BoardParts parts;
        GameHarnessOptions o;
        o.build = [&](ww::Scene& scene, ww::Node& root) {
            parts = BoardBuilder::Build(scene, root, {0, 0, c.area.x, c.area.y});
        };
        GameHarness h(o);
        auto& board = *parts.wordNormalMode;
        board.cols = 5; // lines
        board.rows = 6; // cells per line
        // The scale is the side divided by CELL_SIZE, the size a cell is drawn at, so the side
        // must be worked out before it.
        board.CalculatorLetterSize();
        board.CalculatorLetterScale();
        EXPECT_FLOAT_EQ(parts.grid->padding.top, std::round(c.area.y / 10.f));
        EXPECT_FLOAT_EQ(parts.grid->padding.bottom, std::round(c.area.y / 10.f));
        EXPECT_FLOAT_EQ(board.letterSize, c.side) << c.area.x;
        EXPECT_EQ(parts.grid->cellSize, (ww::Vec2{c.side, c.side}));
        EXPECT_EQ(parts.grid->constraintCount, 6);
        EXPECT_FLOAT_EQ(board.letterScale, c.side / BoardBuilder::CELL_SIZE);
    }
}

// Follows one board from its grid file to its cells, then through a resize. CROSS_LINES has 12
// positions but 7 letters, so slots and cells are counted apart: a slot exists for empty positions
// too, because the grid layout places the cells by them.
TEST(WordNormalMode, BuildsCellsOnTheirSlotsAndRegistersEveryWord) {
    BoardScene b;
    GameHarness h(Options(b, [](ww::DataFiles& f) {
        f.SetOverride("levels/en/classic/1_Data", Grid(CROSS_LINES, CROSS_WORDS, {{0, 0}}));
    }));
    h.Advance(0.2f);
    // The board is built while the play screen is still hidden, as the controller does it.
    b.parts.board->SetActive(false);
    b.core.game->PlayGameSelectedLevel(b.core.levels->GetLevelsNormal()->GetLevelData(0));
    b.parts.board->SetActive(true);
    h.Advance(0.5f);
    auto& board = *b.parts.wordNormalMode;
    ASSERT_EQ(board.lettersHint.size(), 7u);
    // cols holds the number of lines and rows the number of positions in a line, so a 3 x 4 board
    // reads 3 and 4 here, in that order.
    EXPECT_EQ(board.cols, 3);
    EXPECT_EQ(board.rows, 4);
    EXPECT_EQ(ActiveChildren(b.parts.grid->GetNode()), 12u); // one slot per position
    EXPECT_EQ(b.core.game->GetCurrentLevelData()->wordsOnLevel.size(), 4u);
    // Build order: line by line, left to right; each cell stands on its slot at the board's scale.
    EXPECT_EQ(board.lettersHint[0]->CellLetter(), "C");
    // Index 3 is the first letter of the second line: C, A and T take 0 to 2, and the two empty
    // positions between T and B make no cell and use up no index.
    EXPECT_EQ(board.lettersHint[3]->CellLetter(), "B");
    for (auto* cell : board.lettersHint) {
        // X picks the line and Y the position within it, matching the order of the indices in
        // gridEmptys. World positions are compared because a cell and its slot need not share a
        // parent.
        auto p = cell->GetGridPosition();
        auto slot = board.gridEmptys[p.X][p.Y]->Rect().WorldPosition();
        auto at = cell->Rect().WorldPosition();
        EXPECT_NEAR(at.x, slot.x, 1e-3f);
        EXPECT_NEAR(at.y, slot.y, 1e-3f);
        EXPECT_FLOAT_EQ(cell->Rect().LocalScale().x, board.letterScale);
        EXPECT_FALSE(cell->isShow);
    }
    // The search ignores case, and the cells come back in reading order from the start of the
    // word: T at (0, 2) first, N at (2, 2) last.
    auto ten = board.GetLettersFound("ten");
    ASSERT_EQ(ten.size(), 3u);
    EXPECT_EQ(ten[0], board.CellAt(0, 2));
    EXPECT_EQ(ten[2], board.CellAt(2, 2));
    EXPECT_EQ(board.CellAt(0, 2)->wordDatas.size(), 2u); // CAT and TEN cross on T
    EXPECT_TRUE(board.CellAt(0, 0)->resourceBonus);
    // The coin picture follows the bonus flag: it shows on the one cell named in the coin list and
    // stays hidden on its neighbour.
    EXPECT_TRUE(board.CellAt(0, 0)->resourcesObj[0]->ActiveSelf());
    EXPECT_FALSE(board.CellAt(0, 1)->resourcesObj[0]->ActiveSelf());

    // A word that is not on the level gives an empty list and a log line, so callers can loop over
    // the result without a separate check.
    LogCapture log;
    EXPECT_TRUE(board.GetLettersFound("DOG").empty());
    EXPECT_TRUE(log.Has("DOG not found in dictionary in letter suggest"));

    // A smaller area after a layout change: the cells shrink and stand on their slots again.
    const float before = board.letterSize;
    b.parts.board->Rect().SetSize({600, 500});
    // The board does not recompute at once but after a short delay, so the size is still the old
    // one a frame later. A test that reads it straight after the call would see the values from
    // before the change.
    board.NotifyLayoutChange();
    h.Frames(1);
    EXPECT_FLOAT_EQ(board.letterSize, before); // 0.04 s later
    h.Advance(0.1f);
    // The padding is a tenth of the height at both ends: 500 - 2 x 50 = 400 for 3 lines gives
    // 133.33. The width would allow 600 / 4 = 150, so the height decides.
    EXPECT_NEAR(board.letterSize, (500.f - 100.f) / 3.f, 1e-3f);
    for (auto* cell : board.lettersHint) {
        auto p = cell->GetGridPosition();
        auto slot = board.gridEmptys[p.X][p.Y]->Rect().WorldPosition();
        EXPECT_NEAR(cell->Rect().WorldPosition().x, slot.x, 1e-3f);
        EXPECT_NEAR(cell->Rect().WorldPosition().y, slot.y, 1e-3f);
        EXPECT_FLOAT_EQ(cell->Rect().LocalScale().x, board.letterScale);
    }
}

// Two things run together here: the cells growing in, and the delayed recalculation after the
// layout change. The growing must end at the scale of the new area; an end value fixed when the
// level started would leave the later cells too large.
TEST(WordNormalMode, ALayoutChangeWhileTheCellsPopInSizesThemForTheNewArea) {
    BoardScene b;
    GameHarness h(Options(b, [](ww::DataFiles& f) {
        f.SetOverride("levels/en/classic/1_Data", Grid(CROSS_LINES, CROSS_WORDS));
    }));
    h.Advance(0.2f);
    b.core.game->PlayGameSelectedLevel(b.core.levels->GetLevelsNormal()->GetLevelData(0));
    // The window shrinks at once: the later cells have not started to grow when the board follows it.
    b.parts.board->Rect().SetSize({600, 500});
    b.parts.wordNormalMode->NotifyLayoutChange();
    // One second covers both the delay of the layout change and the last cell's growth, so what is
    // measured is the final state.
    h.Advance(1.f);
    auto& board = *b.parts.wordNormalMode;
    EXPECT_NEAR(board.letterSize, (500.f - 100.f) / 3.f, 1e-3f);
    for (auto* cell : board.lettersHint)
        EXPECT_FLOAT_EQ(cell->Rect().LocalScale().x, board.letterScale);
}

// A cell on a crossing belongs to two words, and revealing it through one must mark it in the
// other as well. TEN gets its letters this way and becomes complete without being selected, after
// which selecting it counts as wrong.
TEST(WordNormalMode, CrossingCellsCountInBothWordsAndACompletedWordShakesAsWrong) {
    BoardScene b;
    GameHarness h(Options(b, [](ww::DataFiles& f) {
        f.SetOverride("levels/en/classic/1_Data", Grid(CROSS_LINES, CROSS_WORDS));
    }));
    PreviewStand preview(b);
    h.Advance(0.2f);
    Play(b, h, 0);
    auto& board = *b.parts.wordNormalMode;
    auto* level = b.core.game->GetCurrentLevelData();
    WordData* ten = level->SearchWordData("TEN");
    LetterSuggestNormalModeObj* t = board.CellAt(0, 2);

    b.core.game->CheckSelectWord("CAT", {});
    h.Advance(1.f);
    EXPECT_TRUE(t->isShow);
    // Looks for this cell's own entry in TEN's record. The cell's isShow alone would not prove
    // that the crossing word heard of the reveal, and IsCompleted depends on that record.
    bool tShownInTen = false;
    for (auto& [cell, shown] : ten->lettersDictionary)
        tShownInTen = tShownInTen || (cell == t && shown);
    EXPECT_TRUE(tShownInTen);
    EXPECT_FALSE(ten->IsCompleted());

    // The two words are selected in the same frame, so their animations run side by side. BE
    // brings E and NO brings N, the two letters TEN still lacks after CAT.
    b.core.game->CheckSelectWord("BE", {});
    b.core.game->CheckSelectWord("NO", {});
    h.Advance(1.f);
    EXPECT_TRUE(ten->IsCompleted()); // every cell revealed through the crossings

    // The counters are connected after the three real finds, so they start from zero and see the
    // selection of TEN alone.
    int found = 0, wrong = 0;
    ww::Connections c;
    c += GameManager::FoundWordAction.Subscribe([&](WordData&) { ++found; });
    c += GameManager::SelectedWrongAction.Subscribe([&] { ++wrong; });
    // The rotation is read before the shake begins, as the value the cell has to return to.
    // Reading it later could catch the cell in the middle of a swing.
    const float restRotation = t->Rect().LocalRotation();
    b.core.game->CheckSelectWord("ten", {});
    EXPECT_EQ(found, 0);
    EXPECT_EQ(wrong, 1);
    h.Frames(3);
    EXPECT_NE(t->Rect().LocalRotation(), restRotation); // shaking
    h.Advance(0.3f);
    EXPECT_NEAR(t->Rect().LocalRotation(), restRotation, 1e-3f);

    // Selected again while the shake still runs: the cell still comes to rest where it stood.
    const ww::Vec2 rest = t->Rect().AnchoredPosition();
    b.core.game->CheckSelectWord("ten", {});
    // A tenth of a second is within the first shake, so the second one starts on a cell that is
    // already turned. If it took that moment as its resting place, the cell would end up askew and
    // drift further with repeated selections.
    h.Advance(0.1f);
    b.core.game->CheckSelectWord("ten", {});
    h.Advance(0.5f);
    EXPECT_NEAR(t->Rect().LocalRotation(), restRotation, 1e-3f);
    EXPECT_NEAR(ww::Vec2::Distance(t->Rect().AnchoredPosition(), rest), 0.f, 1e-3f);
}

// The build order is C, A, T, O, with T shared by CAT and TO, so the board has four cells. One
// hint takes C, the word CAT brings A and T, and the last hint is left with O. The return value of
// BoosterHint says whether hidden cells remain after it.
TEST(WordNormalMode, HintsFillTheBoardInBuildOrderAndACoinPaysOnce) {
    BoardScene b;
    GameHarness h(Options(b, [](ww::DataFiles& f) {
        f.SetOverride("levels/en/classic/1_Data",
                      Grid({"CAT", "..O"}, {{"CAT", false, 0, 0}, {"TO", true, 0, 2}}, {{0, 0}}));
    }));
    PreviewStand preview(b);
    h.Advance(0.2f);
    Play(b, h, 0);
    auto& board = *b.parts.wordNormalMode;
    LetterSuggestNormalModeObj* c = board.CellAt(0, 0);
    const float gold = b.gold->GetResourceValue();

    EXPECT_TRUE(board.BoosterHint()); // C, and A, T, O stay hidden
    EXPECT_TRUE(c->isShow);           // counts as shown at once, before its tile lands
    h.Advance(0.6f);
    // The payment clears the bonus flag and hides the coin picture. That is what keeps the later
    // reveal of the same cell from paying again.
    EXPECT_EQ(c->CoinsPaid(), 1);
    EXPECT_FALSE(c->resourceBonus);
    EXPECT_FALSE(c->resourcesObj[0]->ActiveSelf());
    auto* cat = b.core.game->GetCurrentLevelData()->SearchWordData("CAT");
    EXPECT_EQ(cat->hintIndex, 1);
    ASSERT_EQ(ActiveChildren(c->GetNode()) > 0, true);
    EXPECT_NE(c->GetNode().Find("tile0"), nullptr); // the hint tile hangs on the cell

    // Finding the word reveals the coin cell again: it pays nothing more.
    b.core.game->CheckSelectWord("CAT", {});
    // CAT runs its found-word animation over all three cells, including C, which the hint has
    // already shown. Gold is compared with the value from before the hint, so a second payment
    // would show as 2 instead of 1.
    h.Advance(1.f);
    EXPECT_EQ(c->CoinsPaid(), 1);
    EXPECT_FLOAT_EQ(b.gold->GetResourceValue(), gold + 1.f); // GOLD_REWARD_FOUND_LETTER, once

    // One hidden cell left (O): the hint reveals it and reports that none remain.
    EXPECT_FALSE(board.BoosterHint());
    EXPECT_TRUE(board.CellAt(1, 2)->isShow);
}

// By the time it lands, the tile has left the pool's container and hangs on a cell. Rebuilding the
// board has to take it off that cell and switch it off, or it would stay on a cell of the new
// board or be lost to the pool.
TEST(WordNormalMode, AHintTileStillSettlingWhenTheBoardIsRebuiltIsPutAway) {
    BoardScene b;
    GameHarness h(Options(b, [](ww::DataFiles& f) {
        f.SetOverride("levels/en/classic/1_Data",
                      Grid({"CAT", "..O"}, {{"CAT", false, 0, 0}, {"TO", true, 0, 2}}));
    }));
    h.Advance(0.2f);
    Play(b, h, 0);
    ASSERT_TRUE(b.parts.wordNormalMode->BoosterHint());
    h.Advance(0.45f); // landed on its cell, shrinking to fit it
    Play(b, h, 0);    // the level starts again before the tile has settled
    EXPECT_EQ(ActiveChildren(*b.pools->letterShowObjContainer), 0u);
    for (auto* cell : b.parts.wordNormalMode->lettersHint)
        EXPECT_EQ(cell->GetNode().Find("tile0"), nullptr);
}

TEST(WordNormalMode, CheckGridRefusesGridsThatDoNotFitTheirWords) {
    const std::vector<std::string> lines = {"CAT", "..O"};
    const std::vector<Placed> words = {{"CAT", false, 0, 0}, {"TO", true, 0, 2}};
    // Replaces one member of a finished grid text and leaves the rest as it was, which makes files
    // whose parts contradict each other. Grid cannot produce these, since it derives the sizes and
    // both lists from the same lines.
    auto with = [](std::string text, const std::string& member, nlohmann::ordered_json value) {
        auto j = nlohmann::ordered_json::parse(text);
        j[member] = value;
        return j.dump();
    };
    const std::string good = Grid(lines, words);
    const std::string oneCoinLine = JsonArray::ToJson(
        std::vector<std::string>{JsonArray::ToJson(std::vector<bool>{false, false, false})});
    const std::string shortCharLine =
        JsonArray::ToJson(std::vector<std::string>{JsonArray::ToJson(std::vector<std::string>{"C", "A", "T"}),
                                                   JsonArray::ToJson(std::vector<std::string>{"", ""})});
    struct Case {
        const char* name;
        std::string text;
        std::string expect; // part of the message; empty: the grid fits
    };
    // The words fail by their cells: CAT from position 1 needs positions 1 to 3 of 0 to 2, TOE
    // needs a third line, AO meets the gap at (1, 1), and CAR wants R where T stands. "cat" equals
    // "CAT" because case is ignored. With 31 as the width the lists no longer fit either, so that
    // case also fixes that the size is checked before them.
    const std::vector<Case> cases = {
        {"fits", good, ""},
        {"coin list short", with(good, "datalettersHasCoinBonus", oneCoinLine), "coin list"},
        {"letter line short", with(good, "dataGridCharacters", shortCharLine), "letter list"},
        {"word off the right", Grid(lines, {{"CAT", false, 0, 1}}), "leaves the board"},
        {"word off the bottom", Grid(lines, {{"TOE", true, 0, 2}}), "leaves the board"},
        {"word on an empty position", Grid(lines, {{"AO", true, 0, 1}}), "empty position"},
        {"word over another letter", Grid(lines, {{"CAR", false, 0, 0}}), "meets the letter"},
        {"the same word twice", Grid(lines, {{"CAT", false, 0, 0}, {"cat", false, 0, 0}}), "twice"},
        {"no words", Grid(lines, {}), "word list"},
        {"no cells", with(good, "x", 0), "no cells"},
        {"larger than 30", with(good, "y", 31), "more than 30"},
    };
    for (const auto& c : cases) {
        LevelDataJson grid;
        // Reading has to succeed for the bad grids too: the text is well formed, and it is
        // CheckGrid that judges whether its parts fit together.
        ASSERT_TRUE(LevelDataJson::FromJson(c.text, grid)) << c.name;
        const std::string why = WordNormalMode::CheckGrid(grid);
        // The empty expectation needs an exact comparison, because searching for an empty string
        // succeeds in any message.
        if (c.expect.empty())
            EXPECT_EQ(why, "") << c.name;
        else
            EXPECT_NE(why.find(c.expect), std::string::npos) << c.name << ": " << why;
    }
}

// A start far off the board must be refused by comparison, not by an addition that overflows.
TEST(WordNormalMode, CheckGridRefusesWordsStartingFarOffTheBoard) {
    const std::vector<std::string> lines = {"CAT", "..O"};
    const int big = std::numeric_limits<int>::max();
    const int low = std::numeric_limits<int>::min();
    // The starts cover both directions, both ends of the range and both coordinates. ACT from big
    // - 1 is the narrow case: its second letter still has an index an int can hold, while the
    // third would be one past the largest.
    const std::vector<Placed> starts = {{"ACT", false, 0, big},
                                        {"ACT", false, big, 0},
                                        {"TO", true, big, 2},
                                        {"TO", true, 0, big},
                                        {"ACT", false, low, 0},
                                        {"TO", true, 0, low},
                                        {"ACT", false, big - 1, big - 1}};
    // A valid CAT comes first in each grid, so the word list is not empty and the message has to
    // come from the second word.
    for (const auto& w : starts) {
        LevelDataJson grid;
        ASSERT_TRUE(LevelDataJson::FromJson(Grid(lines, {{"CAT", false, 0, 0}, w}), grid));
        EXPECT_NE(WordNormalMode::CheckGrid(grid).find("leaves the board"), std::string::npos)
            << w.word << " " << w.startX << " " << w.startY;
    }
}

// A grid file beyond the limits of the format is refused whole before anything is built from it, with
// a message naming the file.
TEST(WordNormalMode, AGridFileBeyondTheLimitsIsRefusedNamingTheFile) {
    const std::vector<std::string> lines = {"CAT", "..O"};
    const std::vector<Placed> words = {{"CAT", false, 0, 0}, {"TO", true, 0, 2}};
    auto with = [](std::string text, const std::string& member, nlohmann::ordered_json value) {
        auto j = nlohmann::ordered_json::parse(text);
        j[member] = value;
        return j.dump();
    };
    const std::string good = Grid(lines, words);
    // CAT's start beyond what an int holds (the JSON number reads; an int would wrap it to 0).
    auto grid = nlohmann::ordered_json::parse(good);
    std::vector<std::string> positions;
    // The word list is text within text, so it is opened in two steps and closed again in two. The
    // number is put into the innermost object, past Placed, whose int could not hold it.
    ASSERT_TRUE(JsonArray::FromJson(grid["dataWords"].get<std::string>(), positions));
    auto first = nlohmann::ordered_json::parse(positions[0]);
    first["startX"] = 4294967296LL;
    positions[0] = first.dump();
    grid["dataWords"] = JsonArray::ToJson(positions);
    const std::string farStart = grid.dump();
    struct Case {
        const char* name;
        std::string text;
        std::string expect;
    };
    // 4294967297 is one more than 2 to the power 32, so cut down to 32 bits it would read as a
    // believable side of 1. The spaces after the last grid are still valid JSON, which leaves the
    // size of the text as the sole reason to refuse it.
    const std::vector<Case> cases = {
        {"eight wheel letters", with(good, "lettersInLevel", "CATOCATO"), "8 wheel letters"},
        {"sixteen thousand wheel letters", with(good, "lettersInLevel", std::string(16000, 'A')),
         "16000 wheel letters"},
        {"a board side no int holds", with(good, "x", 4294967297LL), "\"x\""},
        {"a start no int holds", farStart, "word position 0"},
        {"larger than a grid file can be", good + std::string(70000, ' '), "larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        BoardScene b;
        LogCapture log;
        GameHarness h(
            Options(b, [&c](ww::DataFiles& f) { f.SetOverride("levels/en/classic/1_Data", c.text); }));
        h.Advance(0.2f);
        LevelData* level = b.core.levels->GetLevelsNormal()->GetLevelData(0);
        ASSERT_NE(level, nullptr);
        // The set-up is called directly because it returns the reason as text. An empty
        // lettersInLevel afterwards shows that the refusal came before the level took anything
        // from the file.
        const std::string why = b.parts.wordNormalMode->SetUpLetterSuggest(*level);
        log.Stop();
        EXPECT_NE(why.find("levels/en/classic/1_Data"), std::string::npos) << c.name << ": " << why;
        EXPECT_NE(why.find(c.expect), std::string::npos) << c.name << ": " << why;
        EXPECT_FALSE(b.parts.wordNormalMode->IsBuilt()) << c.name;
        EXPECT_TRUE(level->lettersInLevel.empty()) << c.name;
    }
}

TEST(WordNormalMode, PackagedLevelsAllMakeBoards) {
    // Every grid file that ships must pass the check the game applies before it builds a board.
    const auto root = ww::DefaultDataDirectory() / "levels";
    // Counts the files actually read. Missing folders and files are skipped, so without the check
    // at the end the test would pass on a data folder with no levels in it.
    int checked = 0;
    for (const char* lang : {"en", "es", "de", "it"}) {
        const auto dir = root / lang / "classic";
        if (!std::filesystem::exists(dir))
            continue;
        // Steps of 37 take ids 1, 38, 75 and so on up to 1666, which is 46 samples per language
        // spread over the whole range.
        for (int id = 1; id <= 1700; id += 37) {
            const auto path = dir / (std::to_string(id) + "_Data");
            if (!std::filesystem::exists(path))
                continue;
            std::ifstream in(path);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LevelDataJson grid;
            ASSERT_TRUE(LevelDataJson::FromJson(text, grid)) << path;
            EXPECT_EQ(WordNormalMode::CheckGrid(grid), "") << path;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}
