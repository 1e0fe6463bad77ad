#pragma once
// One letter on the wheel: its tile, its label, whether it may be selected and how often it is still
// needed by the level's words (the badge the magnifier shows). It paints itself from the current
// theme and follows theme changes. It only animates and paints itself; which letters are selected,
// and in what order, is the wheel's business (LetterObjManager).
#include <functional>
#include <string>

#include "core/LetterTextBase.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "progression/ThemeData.h"

namespace ww {
class Image;
class Node;
class Text;
} // namespace ww

class LetterObj : public LetterTextBase {
public:
    static constexpr float SELECT_SCALE = 1.2f;
    static constexpr float SELECT_DURATION = 0.15f;
    static constexpr float APPEAR_SCALE = 1.5f;
    static constexpr float APPEAR_DURATION = 0.2f;
    static constexpr float HINT_SCALE = 1.3f;
    static constexpr float HINT_DURATION = 0.2f;
    static constexpr float SHUFFLE_MOVE_DURATION = 0.2f;
    static constexpr float SHUFFLE_PAUSE = 0.1f;
    static constexpr float COMPLETE_DURATION = 0.1f;
    static constexpr float COMPLETE_EFFECT_DELAY = 0.08f;

    float scaleBegin = 1.f;
    ww::Image* blockImage = nullptr;
    ww::Text* selectRemainText = nullptr;
    ww::Node* hintObj = nullptr;
    ThemeFont fontSelect, fontNormal;
    std::string colorTextNormalName = "letter_normal";
    std::string colorTextSelectedName = "letter_selected";
    ww::Color colorTextNormal = ww::Color::White();
    ww::Color colorTextSelected = ww::Color::White();
    bool Clicked = false;
    int numSelectRemain = 0;
    // The wheel slot the letter stands on (0 at the top, clockwise); kept by the wheel.
    int slotIndex = 0;

    void SetUp(const std::string& letter);
    void SetSelected(bool selected, bool useAnimation);
    bool IsSelected() const { return selected; }
    // Grows from nothing with a pulse, then calls back.
    void AnimationStartGame(std::function<void()> callBack);
    // Goes to the start point, waits, then goes to the new position and calls back.
    void Shuffle(ww::Vec2 startPosition, ww::Vec2 newPosition, std::function<void()> callBack);
    // The magnifier's trail has arrived: pulse the badge and show the counter.
    void AnimationShowHint();
    // Sets the remaining uses and rewrites the counter; the badge shows while the magnifier is on and
    // uses remain.
    void UpdateSelectRemain(int value);
    // The end of a won level: deselect, shrink away and leave a burst behind.
    ww::Routine AnimationComplete();
    // Where the magnifier's trails land.
    ww::RectTransform& HintPoint();

    // Re-reads colours, fonts and tile pictures from the current theme.
    void ApplyTheme();

private:
    void RefreshBadge();
    ww::Connection themeConnection;
    bool selected = false;
};
