#pragma once
// One booster's configuration, owned count and button: the save keys of its count and of its "used"
// flag, its gold price, and the button's two badges (the price tag while none is owned, the stock badge
// while some are). It reads and writes only its own two save keys and never spends gold or runs a
// booster: that is the booster manager's work.
#include <functional>
#include <string>

#include "core/BoosterType.h"

namespace ww {
class Button;
class CanvasGroup;
class Node;
class Text;
} // namespace ww

class HintData {
public:
    // A saved count above this is not a count the game could have given (a player earns a handful a
    // day); it is taken for a broken record and brought back to it.
    static constexpr int MAX_OWNED = 9999;
    // How a button that does not take presses looks: faded, so the player sees it is resting.
    static constexpr float LOCKED_ALPHA = 0.55f;

    std::string hintName;                  // save key of the "used" flag
    std::string numberBoosterTemplateName; // save key of the owned count
    BoosterType boosterType = BoosterType::NONE;
    int boosterEarnFirstOpenGame = 2;
    int cost = 0;
    ww::Button* button = nullptr;
    ww::CanvasGroup* buttonGroup = nullptr; // fades the button while it takes no presses
    ww::Node* buyBoosterObj = nullptr;
    ww::Node* boosterOwnedObj = nullptr;
    ww::Text* buyText = nullptr;
    ww::Text* ownedText = nullptr;
    std::function<void()> boosterEvent;
    int currentBoosterOwned = 0;
    bool onlyUseInLevel = false;

    bool CanUseBooster() const { return currentBoosterOwned > 0; }

    // Reads the owned count (a negative or absurd one is clamped, logged and saved corrected), wires the
    // button to boosterEvent and refreshes the badges.
    void SetUp();
    // Adds value (negative to consume), never below 0 nor above MAX_OWNED; saves the record at once and
    // refreshes the badges.
    void AddBooster(int value);
    void RefeshBoosterObject();
    // Sets the button's interactable state and look.
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
};
