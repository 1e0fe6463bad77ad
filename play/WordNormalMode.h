#pragma once
// The crossword board of a classic (or versus) level: it reads the level's grid file, checks that the
// grid fits its words, lays the board out as square cells sized to the board area, records which cells
// belong to which word and reveals cells for found words and hints. Cells and layout slots come from
// pools made 30 ahead and go back at every build. A grid that does not fit is refused whole with a
// message naming the file: the board is then left empty, never half built. It does not judge words or
// declare wins; the mode does.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/InstancePool.h"
#include "platform/Math.h"
#include "ui/ILayoutChangeObserver.h"
#include "ui/PoolTemplate.h"

namespace ww {
class GridLayoutGroup;
class Node;
class RectTransform;
} // namespace ww
class LetterSuggestNormalModeObj;
class LevelData;
class WordData;
struct LevelDataJson;

class WordNormalMode : public MonoHandler, public ILayoutChangeObserver {
public:
    static constexpr int POOL_AHEAD = 30;
    static constexpr int MAX_GRID_SIDE = 30;
    static constexpr float LAYOUT_CHANGE_DELAY = 0.04f;
    static constexpr float CELL_APPEAR_STEP = 0.02f;
    static constexpr float CELL_APPEAR_SECONDS = 0.2f;

    float maxSize = 150.f;
    PoolTemplate emptyObjTemplate;        // a layout slot
    PoolTemplate letterSuggestTemplate;   // a letter cell (its node carries a LetterSuggestNormalModeObj)
    ww::Node* letterSuggetRect = nullptr; // the board area
    ww::Node* letterSuggetContainer = nullptr; // parent of the cells
    ww::GridLayoutGroup* letterSuggetGridLayoutGroup = nullptr;
    // Where hint tiles start: the hint booster's button; the board's top centre without one.
    ww::RectTransform* hintButtonTarget = nullptr;
    // Opens the dictionary popup for a tapped cell's words (set once the dictionary exists).
    std::function<void(const std::vector<WordData*>&)> onShowDictionary;

    int cols = 0; // board lines, top to bottom (the grid file's "x")
    int rows = 0; // cells per line, left to right (the grid file's "y")
    std::map<std::string, std::vector<LetterSuggestNormalModeObj*>> wordsDictionary; // lower-case word
    std::vector<std::vector<LetterSuggestNormalModeObj*>> gridLetters;               // [line][position]
    std::vector<std::vector<ww::Node*>> gridEmptys;
    std::vector<LetterSuggestNormalModeObj*> lettersHint; // build order
    std::vector<std::vector<std::string>> gridCharacters;
    std::vector<std::vector<bool>> lettersHasCoinBonus;
    LevelData* currentLevel = nullptr;
    float letterSize = 0.f;
    float letterScale = 1.f;

    // Builds the board; an empty string when it stands, else why it was refused (also logged).
    std::string SetUpLetterSuggest(LevelData& levelData);
    // Why a grid record cannot make a board (lists shorter than the board, a word off the grid or over
    // an empty or different letter, two equal words, a board side beyond 30); empty when it fits.
    static std::string CheckGrid(const LevelDataJson& grid);
    // The word's cells in reading order; empty (with a diagnostic line) for a word not on the board.
    std::vector<LetterSuggestNormalModeObj*> GetLettersFound(const std::string& word) const;
    // Reveals the first hidden cell in build order; whether hidden cells remain afterwards.
    bool BoosterHint();
    bool HasHiddenLetter() const;
    void RemoveAllBonus();
    void Reset();
    void NotifyLayoutChange() override;
    void CalculatorLetterSize();
    void CalculatorLetterScale();

    // Where a hint tile starts without a hint button: the top centre of the board area, in world units.
    ww::Vec2 HintStartPoint();
    bool IsBuilt() const { return !lettersHint.empty(); }
    // The cell at (line, position), or nullptr.
    LetterSuggestNormalModeObj* CellAt(int line, int position) const;
    // The number of characters of a UTF-8 word as the board counts them (one cell each).
    static std::vector<std::string> SplitLetters(const std::string& word);

protected:
    void Start() override;

private:
    void InitPools();
    void RegisterWord(WordData& word);
    void Relayout();

    ww::InstancePool<LetterSuggestNormalModeObj> letterSuggestPools;
    ww::InstancePool<MonoHandler> emptyObjPools;
    ww::Connections connections;
};
