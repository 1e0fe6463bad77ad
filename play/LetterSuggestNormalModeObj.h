#pragma once
// One letter cell of the crossword board. It never shows its own letter: a hidden cell shows its empty
// tile, and a revealed one carries the flying letter tile that landed on it. It knows the words that
// run through it, reveals itself in them, pays its coin bonus once and opens the dictionary on a tap.
// It must not decide which cell a hint reveals or when a level is won; the board and the mode do.
#include <string>
#include <vector>

#include "core/LetterTextBase.h"
#include "platform/Event.h"

namespace ww {
class CanvasGroup;
class Image;
class Node;
class RectTransform;
} // namespace ww
class WordData;
class WordNormalMode;

struct CellPosition {
    int X = 0; // board line, from the top
    int Y = 0; // position within the line, from the left
};

class LetterSuggestNormalModeObj : public LetterTextBase {
public:
    static constexpr float PLACE_DELAY = 0.02f;
    static constexpr float HINT_FLY_SECONDS = 0.4f;
    static constexpr float HINT_GROW = 1.2f;
    static constexpr float HINT_SETTLE_SECONDS = 0.1f;
    static constexpr float SHAKE_SECONDS = 0.2f;
    static constexpr float SHAKE_ROTATION = 50.f; // degrees
    // Canvas pixels; the shake helper takes world units.
    static constexpr float SHAKE_X = 30.f, SHAKE_Y = 10.f;
    static constexpr int SHAKE_VIBRATO = 30;
    static constexpr float SHAKE_RANDOMNESS = 15.f;
    static constexpr int RESOURCE_COIN = 0;
    // The flash of a word selected again: the halo comes up quickly and fades slowly.
    static constexpr float FLASH_IN_SECONDS = 0.08f, FLASH_OUT_SECONDS = 0.32f;

    ww::Image* blockEmptyImage = nullptr;
    ww::Image* flashImage = nullptr;     // the halo behind the tile (transparent at rest); optional
    std::vector<ww::Node*> resourcesObj; // bonus markers; entry 0 is the coin
    ww::Node* foundObj = nullptr;
    ww::CanvasGroup* canvas = nullptr;
    bool isShow = false;
    int resourceId = -1;
    bool resourceBonus = false;
    std::vector<WordData*> wordDatas;
    CellPosition gridPosition;
    WordNormalMode* board = nullptr; // the board that made the cell (optional link)

    void SetUp(const std::string& letter, bool visibleLetter, int resource);
    void SetGridPosition(CellPosition position) { gridPosition = position; }
    CellPosition GetGridPosition() const { return gridPosition; }
    // 0.02 s later (once the grid layout placed the slots) the cell stands on the target.
    void SetPosition(ww::RectTransform& target);
    void AddWordData(WordData& wordData);
    void VisibleObj(bool value);
    void VisibleLetter(bool visible) override;
    // The cell is revealed: particles, the words' bookkeeping, the coin bonus.
    void AnimationFoundLetter() override;
    // The halo behind the cell lights up and fades: the word the player selected again is here.
    void FlashAnimation();
    void RemoveBonus();
    void ShakeAnimation();
    // A letter tile flies from the button (the board's top centre without one) and reveals the cell.
    void ShowHint(ww::RectTransform* buttonTarget);
    void OnEventShowDictionary();

    bool HasLetter() const;
    const std::string& CellLetter() const { return cellLetter; }
    // A flying letter tile from the shared pool showing the letter, on the pool's layer at scale 1;
    // nullptr without a pool or a tile template.
    static ww::Node* TakeFlyingTile(const std::string& letter);
    // The uniform scale that fits the tile (at scale 1) inside the target, times the ratio.
    static float FitScale(ww::Node& tile, const ww::RectTransform& target, float ratio);
    // Hangs a landed tile on this cell where it stands, looking as large as it did.
    void AttachTile(ww::Node& tile);
    // The coin bonus credited so far (for the board's bookkeeping and tests).
    int CoinsPaid() const { return coinsPaid; }

protected:
    void OnCreated() override;

private:
    void HideMarkers();

    std::string cellLetter;
    int setUpCount = 0; // a completion that finds another count belongs to an earlier board
    int coinsPaid = 0;
    ww::Connections connections;
    ww::Connection themeConnection;
};
