/*
 * Turns a level's grid record into a board of letter cells and keeps the lookups that play uses
 * afterwards. SetUpLetterSuggest drops the old board, lets CheckGrid vet the record, and only then
 * copies its data, sizes the cells, draws slots and cells from two pools and registers the words.
 * Grids are indexed [X][Y], X being the line and Y the place in it, so cols counts lines and rows
 * counts the cells of a line. The same cell pointers sit in gridLetters, lettersHint and
 * wordsDictionary, which is why Reset empties them together.
 */
#include "play/WordNormalMode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataJson.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/LocalizationManagerBase.h"
#include "core/TextCase.h"
#include "core/WordData.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TweenEngine.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "ui/AdjustActionRectTransformChanged.h"
#include "ui/AnimationUtility.h"
#include "ui/PoolObject.h"
#include "ui/StringUtility.h"

namespace {

// Serves the refusal message only. File numbers start at one, so ID 0 gives "1_Data"; a non-empty
// folder listed for the current language goes in front, otherwise the bare file name is returned.
std::string GridFileName(const LevelData& level) {
    const std::string file = std::to_string(level.ID + 1) + "_Data";
    auto* content = LevelDataManager::TryInstance();
    auto* classic = content ? content->GetLevelsNormal() : nullptr;
    const int language = LocalizationManagerBase::CurrentLanguageIndex();
    if (classic && language < static_cast<int>(classic->pathsLevelGrid.size()) &&
        !classic->pathsLevelGrid[static_cast<std::size_t>(language)].empty())
        return classic->pathsLevelGrid[static_cast<std::size_t>(language)] + "/" + file;
    return file;
}

} // namespace

// Cuts at UTF-8 character starts, not at bytes: "né" is three bytes but gives two entries. A
// combining mark has a start byte of its own and so counts as a separate entry. An empty word
// gives an empty list.
std::vector<std::string> WordNormalMode::SplitLetters(const std::string& word) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t n = 1;
        // Continuation bytes have the bit form 10xxxxxx; they are gathered onto the start byte
        // before them.
        while (i + n < word.size() && (static_cast<unsigned char>(word[i + n]) & 0xC0) == 0x80)
            ++n;
        out.push_back(word.substr(i, n));
        i += n;
    }
    return out;
}

// Returns the first reason found. The tests build on one another: sides first, then the shape of
// the lists, then the words, whose letters are looked up in those lists.
std::string WordNormalMode::CheckGrid(const LevelDataJson& grid) {
    if (grid.x < 1 || grid.y < 1)
        return "the board has no cells (x " + std::to_string(grid.x) + ", y " + std::to_string(grid.y) + ")";
    if (grid.x > MAX_GRID_SIDE || grid.y > MAX_GRID_SIDE)
        return "the board is " + std::to_string(grid.x) + " x " + std::to_string(grid.y) + ", more than " +
               std::to_string(MAX_GRID_SIDE) + " x " + std::to_string(MAX_GRID_SIDE);
    // The build loop reads the coin and letter lists over the whole board without bounds tests, so
    // a list of the wrong shape has to be stopped here.
    if (grid.GetCoinBonus().empty())
        return "the coin list is not " + std::to_string(grid.x) + " lines of " + std::to_string(grid.y);
    const auto characters = grid.GetGridCharacters();
    if (characters.empty())
        return "the letter list is not " + std::to_string(grid.x) + " lines of " + std::to_string(grid.y);
    const auto words = grid.GetWordPositions();
    if (words.empty())
        return "the word list is empty or cannot be read";
    std::set<std::string> seen;
    for (const auto& w : words) {
        // Words are compared in upper case but grid cells as they stand: "cat" fits the cells C,
        // A, T, while a cell holding "c" is refused.
        const auto letters = SplitLetters(TextCase::ToUpper(w.word));
        if (letters.empty() || TextCase::IsBlank(w.word))
            return "a word is empty";
        // Case does not tell two words apart, because wordsDictionary has one entry per lower-case
        // word: "Cat" and "CAT" would share it, and the second would wipe the cells of the first.
        if (!seen.insert(TextCase::ToUpper(w.word)).second)
            return "the word " + w.word + " is listed twice";
        // In 64 bits: a start near the largest int plus the length would overflow an int.
        const auto length = static_cast<std::int64_t>(letters.size());
        // The end is inclusive. A vertical word of 4 letters from (1, 2) ends at (4, 2) and needs
        // a board of at least 5 lines.
        const std::int64_t endX = std::int64_t{w.startX} + (w.vertical ? length - 1 : 0);
        const std::int64_t endY = std::int64_t{w.startY} + (w.vertical ? 0 : length - 1);
        if (w.startX < 0 || w.startY < 0 || endX >= grid.x || endY >= grid.y)
            return "the word " + w.word + " leaves the board";
        // The range test above limits the length to a board side, so the cast to int loses
        // nothing. Where two words cross, both are held against the same cell and must agree on
        // its letter.
        for (int i = 0; i < static_cast<int>(length); ++i) {
            const int X = w.startX + (w.vertical ? i : 0); // inside the board, checked above
            const int Y = w.startY + (w.vertical ? 0 : i);
            const std::string& cell = characters[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)];
            if (cell.empty())
                return "the word " + w.word + " runs over the empty position (" + std::to_string(X) + ", " +
                       std::to_string(Y) + ")";
            if (cell != letters[static_cast<std::size_t>(i)])
                return "the word " + w.word + " meets the letter " + cell + " at (" + std::to_string(X) +
                       ", " + std::to_string(Y) + ")";
        }
    }
    return {};
}

void WordNormalMode::Start() {
    // The pools may exist already if a board was set up before Start ran; InitPools then leaves
    // them alone.
    InitPools();
    connections += GameManager::BackHomeAction.Subscribe([this] { Reset(); });
    if (auto* notifier = AdjustActionRectTransformChanged::TryInstance())
        notifier->AddLayoutChangeObserver(*this);
}

// May be called repeatedly: a pool is made once, and only when its template and parent are set.
// Until then it stays uninitialized, which SetUpLetterSuggest tests for.
void WordNormalMode::InitPools() {
    if (!letterSuggestPools.Initialized() && letterSuggestTemplate.IsSet() && letterSuggetContainer) {
        // Cells and slots have different parents. The layout group arranges the slots alone, so
        // cells can scale and move without disturbing it.
        letterSuggestPools.Init(
            *letterSuggetContainer,
            [this](ww::Node& parent) -> LetterSuggestNormalModeObj& {
                ww::Node& made = letterSuggestTemplate.create(parent);
                // The template may carry the component already; a second one is added only when it
                // does not.
                auto* cell = made.GetComponent<LetterSuggestNormalModeObj>();
                if (!cell)
                    cell = &made.AddComponent<LetterSuggestNormalModeObj>();
                cell->board = this;
                return *cell;
            },
            POOL_AHEAD);
    }
    if (!emptyObjPools.Initialized() && emptyObjTemplate.IsSet() && letterSuggetGridLayoutGroup) {
        emptyObjPools.Init(
            letterSuggetGridLayoutGroup->GetNode(),
            [this](ww::Node& parent) -> MonoHandler& {
                ww::Node& made = emptyObjTemplate.create(parent);
                auto* slot = made.GetComponent<MonoHandler>();
                return slot ? *slot : made.AddComponent<MonoHandler>();
            },
            POOL_AHEAD);
    }
}

// The tiles are dealt with first, while lettersHint still names the cells they hang on. With that
// list empty IsBuilt turns false, so a Relayout still waiting on its delay does nothing. The
// sizes, gridCharacters and currentLevel stay as they are; SetUpLetterSuggest renews those.
void WordNormalMode::Reset() {
    // Tiles that landed hang on the cells; they go back to the shared pool with the board.
    for (auto* cell : lettersHint)
        for (auto& child : cell->GetNode().Children())
            if (child->GetComponent<PoolObject>())
                child->SetActive(false);
    if (letterSuggestPools.Initialized())
        letterSuggestPools.ReturnAll();
    if (emptyObjPools.Initialized())
        emptyObjPools.ReturnAll();
    wordsDictionary.clear();
    lettersHint.clear();
    gridLetters.clear();
    gridEmptys.clear();
}

// Clearing comes before any test, so a refusal at whatever point leaves neither cells of the
// former board nor words in the level. The level and the board fields are filled only after every
// test has passed.
std::string WordNormalMode::SetUpLetterSuggest(LevelData& levelData) {
    Reset();
    currentLevel = &levelData;
    levelData.wordsOnLevel.clear();
    cols = rows = 0;
    gridCharacters.clear();
    lettersHasCoinBonus.clear();

    // Logs the reason and hands back the same text, so the caller's message and the log agree.
    auto refuse = [&](const std::string& why) {
        const std::string message = "[WordNormalMode] The grid file " + GridFileName(levelData) +
                                    " of level " + std::to_string(levelData.ID) + " " + why +
                                    "; the board is not built.";
        ww::Log::Error(message);
        return message;
    };
    if (!levelData.levelDataJson)
        return refuse(levelData.gridFileError.empty() ? "is missing" : levelData.gridFileError);
    std::string error;
    auto grid = levelData.GetLevelDataJson(&error);
    if (!grid)
        return refuse("cannot be read: " + error);
    // Must stay ahead of the build: the loops below index the lists directly and rely on what was
    // checked here.
    if (auto why = CheckGrid(*grid); !why.empty())
        return refuse("does not fit its words: " + why);
    // The board can be asked for before Start has run, so the pools are made here if they are
    // still missing.
    InitPools();
    if (!letterSuggestPools.Initialized() || !emptyObjPools.Initialized())
        return refuse("has no board to go on (the cell or slot template is missing)");

    cols = grid->x;
    rows = grid->y;
    levelData.lettersInLevel = grid->lettersInLevel;
    // The level owns these objects. Cells are later given references to them, and holding each
    // through unique_ptr keeps its address fixed while the vector grows.
    for (const auto& p : grid->GetWordPositions())
        levelData.wordsOnLevel.push_back(std::make_unique<WordData>(p.word, p.vertical, p.startX, p.startY));
    lettersHasCoinBonus = grid->GetCoinBonus();
    gridCharacters = grid->GetGridCharacters();

    gridLetters.assign(static_cast<std::size_t>(cols),
                       std::vector<LetterSuggestNormalModeObj*>(static_cast<std::size_t>(rows), nullptr));
    gridEmptys.assign(static_cast<std::size_t>(cols),
                      std::vector<ww::Node*>(static_cast<std::size_t>(rows), nullptr));
    wordsDictionary.clear();

    // Needs cols and rows from above, and comes before the scale, which is derived from
    // letterSize.
    CalculatorLetterSize();
    CalculatorLetterScale();

    // Empty positions take a slot too, otherwise later slots would move up into the gap. On lines
    // of 5, position (1, 2) is the eighth slot taken.
    for (int X = 0; X < cols; ++X)
        for (int Y = 0; Y < rows; ++Y)
            gridEmptys[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)] =
                &emptyObjPools.Get().GetNode();
    // The board is built before the play screen shows, while its delayed tasks cannot run yet: the
    // slots are laid out now and each cell stands on its slot at once (and again once the layout of
    // the first shown frame has settled).
    if (letterSuggetGridLayoutGroup)
        letterSuggetGridLayoutGroup->LayoutNow();
    int k = 0;
    for (int X = 0; X < cols; ++X) {
        for (int Y = 0; Y < rows; ++Y) {
            const std::string& character =
                gridCharacters[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)];
            // An empty position keeps its slot but gets no cell, so its entry in gridLetters stays
            // nullptr.
            if (character.empty())
                continue;
            ww::Node& slot = *gridEmptys[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)];
            LetterSuggestNormalModeObj& cell = letterSuggestPools.Get();
            ww::Node& node = cell.GetNode();
            // A pooled cell may still carry an animation from its last use, which would work
            // against the scale set below.
            AnimationUtility::ClearAnimation(node);
            cell.board = this;
            const bool coin = lettersHasCoinBonus[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)];
            cell.SetUp(character, false, coin ? LetterSuggestNormalModeObj::RESOURCE_COIN : -1);
            cell.SetGridPosition({X, Y});
            node.Rect().SetLocalRotation(0.f);
            node.Rect().SetLocalScale(0.f);
            // World coordinates, since cell and slot hang under different parents.
            node.Rect().SetWorldPosition(slot.Rect().WorldPosition());
            cell.SetPosition(slot.Rect());
            // Counts real cells only, so gaps in the grid cause no pause. The first cell starts
            // growing after 0.02 s; the fiftieth starts after 1 s and is full size at 1.2 s.
            ++k;
            AnimationUtility::Scale(node, letterScale, CELL_APPEAR_SECONDS,
                                    static_cast<float>(k) * CELL_APPEAR_STEP);
            gridLetters[static_cast<std::size_t>(X)][static_cast<std::size_t>(Y)] = &cell;
            lettersHint.push_back(&cell);
        }
    }
    // Runs after the loop because RegisterWord finds its cells through gridLetters.
    for (auto& word : levelData.wordsOnLevel)
        RegisterWord(*word);
    return {};
}

// Lists the word's cells in reading order under its lower-case form and tells each cell about the
// word. A cell at a crossing ends up in both lists and is given both words. The length is in
// characters, so "né" takes two cells.
void WordNormalMode::RegisterWord(WordData& word) {
    auto& cells = wordsDictionary[StringUtility::ToLower(word.word)];
    cells.clear();
    const int length = static_cast<int>(SplitLetters(word.word).size());
    for (int i = 0; i < length; ++i) {
        LetterSuggestNormalModeObj* cell =
            word.vertical ? CellAt(word.x + i, word.y) : CellAt(word.x, word.y + i);
        if (!cell)
            continue; // the grid check keeps this from happening
        cells.push_back(cell);
        cell->AddWordData(word);
    }
}

// Gives nullptr outside the board, at an empty position and while no board stands, so callers need
// no range test of their own.
LetterSuggestNormalModeObj* WordNormalMode::CellAt(int line, int position) const {
    if (line < 0 || position < 0 || line >= static_cast<int>(gridLetters.size()))
        return nullptr;
    const auto& row = gridLetters[static_cast<std::size_t>(line)];
    return position < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(position)] : nullptr;
}

// Finds the largest square cell that fits the area both ways. With an area and container 1000 wide
// and 640 high, spacing 10, no side padding and 5 lines of 8, the top and bottom padding is 64
// each; height allows (640 - 168) / 5 = 94.4 and width (1000 - 70) / 8 = 116.25, so cells are
// 94.4.
void WordNormalMode::CalculatorLetterSize() {
    if (!letterSuggetRect || cols <= 0 || rows <= 0)
        return;
    ww::Vec2 spacing{0, 0};
    float left = 0, right = 0, top = 0, bottom = 0;
    if (auto* layout = letterSuggetGridLayoutGroup) {
        if (letterSuggetContainer) {
            // The padding is written before it is read back below, so the size already allows for
            // it.
            const float pad = std::round(letterSuggetContainer->Rect().Size().y / 10.f);
            layout->padding.top = pad;
            layout->padding.bottom = pad;
        }
        spacing = layout->spacing;
        left = layout->padding.left;
        right = layout->padding.right;
        top = layout->padding.top;
        bottom = layout->padding.bottom;
    }
    const ww::Vec2 area = letterSuggetRect->Rect().Size();
    const float height =
        (area.y - (top + bottom + spacing.y * static_cast<float>(cols - 1))) / static_cast<float>(cols);
    const float width =
        (area.x - (left + right + spacing.x * static_cast<float>(rows - 1))) / static_cast<float>(rows);
    // maxSize keeps a small board from getting huge cells; the floor of 0 covers an area smaller
    // than its own padding and spacing.
    letterSize = std::max(0.f, std::min({height, width, maxSize}));
    if (auto* layout = letterSuggetGridLayoutGroup) {
        layout->cellSize = {letterSize, letterSize};
        layout->constraint = ww::GridLayoutGroup::Constraint::FixedColumnCount;
        // A column of the layout is a place within a line, hence rows and not cols.
        layout->constraintCount = rows;
        layout->MarkDirty();
    }
}

// Cells keep the template's size and are scaled to fit. The smaller ratio wins: letterSize 90 on a
// 120 x 100 template gives 0.75 and 0.9, so 0.75. A side without a size counts as 1.
void WordNormalMode::CalculatorLetterScale() {
    const ww::Vec2 size = letterSuggestTemplate.size;
    const float sx = size.x > 0 ? letterSize / size.x : 1.f;
    const float sy = size.y > 0 ? letterSize / size.y : 1.f;
    letterScale = std::min(sx, sy);
}

// Case does not matter. The list is a copy and outlives a rebuild, but the cells it points to go
// back to the pool then.
std::vector<LetterSuggestNormalModeObj*> WordNormalMode::GetLettersFound(const std::string& word) const {
    auto it = wordsDictionary.find(StringUtility::ToLower(word));
    if (it == wordsDictionary.end()) {
        ww::Log::Error(word + " not found in dictionary in letter suggest");
        return {};
    }
    return it->second;
}

// Build order runs line by line, left to right. With nothing hidden, no cell is touched and the
// result is false.
bool WordNormalMode::BoosterHint() {
    for (auto* cell : lettersHint)
        if (!cell->isShow) {
            cell->ShowHint(hintButtonTarget);
            break;
        }
    return std::any_of(lettersHint.begin(), lettersHint.end(), [](auto* c) { return !c->isShow; });
}

bool WordNormalMode::HasHiddenLetter() const {
    return std::any_of(lettersHint.begin(), lettersHint.end(), [](auto* c) { return !c->isShow; });
}

void WordNormalMode::RemoveAllBonus() {
    for (auto* cell : lettersHint)
        cell->RemoveBonus();
}

// World y grows upwards, so y + h is the top edge: a rectangle at (100, 200) sized 400 x 300 gives
// (300, 500). Without a board area this component's own rectangle is used.
ww::Vec2 WordNormalMode::HintStartPoint() {
    const ww::Rect r = (letterSuggetRect ? letterSuggetRect->Rect() : GetRect()).WorldRect();
    return {r.x + r.w / 2.f, r.y + r.h};
}

// The sizes are read when Relayout runs, not when the notice comes. It works everything out
// afresh, so several notices in a row do not add up.
void WordNormalMode::NotifyLayoutChange() {
    Delay(LAYOUT_CHANGE_DELAY, [this] { Relayout(); });
}

// Keeps the order of the build: size, scale, slots, then cells, because cells copy their place
// from slots already laid out.
void WordNormalMode::Relayout() {
    if (!IsBuilt())
        return;
    CalculatorLetterSize();
    CalculatorLetterScale();
    if (letterSuggetGridLayoutGroup)
        letterSuggetGridLayoutGroup->LayoutNow();
    for (auto* cell : lettersHint) {
        // A cell still popping in would otherwise grow on to the size of the old layout.
        GetScene().Tweens().KillTarget(cell->GetNode(), true);
        cell->GetNode().Rect().SetLocalScale(letterScale);
        // The position was set by the build loop, and Reset clears lettersHint and gridEmptys
        // together, so it lies inside the slot grid.
        const CellPosition p = cell->GetGridPosition();
        if (auto* slot = gridEmptys[static_cast<std::size_t>(p.X)][static_cast<std::size_t>(p.Y)])
            cell->SetPosition(slot->Rect());
    }
}
