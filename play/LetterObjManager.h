#pragma once
// The letter wheel: it builds the level's letters on a circle, takes the finger's press, drag and
// release over the wheel area (and, on a desktop, typed letters, Backspace and Enter), keeps the
// selection in order, draws the line through it and hands it to the play controller when the finger
// lifts. It also runs the wheel's own animations: the intro, the shuffle and magnifier boosters and
// the win. It judges nothing: whether a selection is a word is GameManager::CheckSelectWord's call,
// and it ignores every touch and key while the controller reports an animation playing (and every key
// while a popup is open over the game).
//
// Scale: one world unit is 192 canvas pixels. Letters stand on a circle of `radius` 1.4 units
// (269 px) as tiles of 136 px with 48 px rounded corners, whose farthest point is 76 px from the
// centre: the 0.4-unit hit distance (77 px) covers the whole tile. With seven letters neighbouring
// centres are 2 x 1.4 x sin(180/7 degrees) = 1.21 units (233 px) apart, so the hit circles (0.8 units
// across) leave 0.41 units (80 px) between them: a finger passing between two letters takes neither.
//
// Tapping: a press on a letter and a release before the finger moved past the input's drag threshold
// (Input::DRAG_THRESHOLD, 12 canvas pixels from the press) keeps the selection instead of submitting
// it, so letters can also be tapped one by one; tapping the last selected letter again submits. Any
// gesture that went past the threshold is a drag and submits on release as always, whether it crossed
// letters, slid off into empty space or came back to the letter it pressed; a press away from every
// letter also hands the (possibly empty) selection over. Keys and taps can be mixed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Math.h"
#include "ui/ILayoutChangeObserver.h"

namespace ww {
class Node;
class RectTransform;
} // namespace ww
class LetterObj;
class LetterTextBase;
class Trail;

class LetterObjManager : public SingletonComponent<LetterObjManager>,
                         public ww::PointerHandler,
                         public ILayoutChangeObserver {
public:
    static constexpr float HIT_DISTANCE = 0.4f;   // world units
    static constexpr float LINE_OFFSET_Y = 0.03f; // world units
    static constexpr float INTRO_STEP = 0.04f;    // seconds between appearing letters
    static constexpr float WIN_STEP = 0.1f;       // seconds between vanishing letters
    static constexpr float WIN_RESET_DELAY = 2.f; // seconds after the last letter vanished
    static constexpr float SHUFFLE_SPIN_DURATION = 0.3f;
    static constexpr float MAGNIFIER_TRAIL_RAISE = 0.4f; // world units above the booster button

    // Configuration.
    float radius = 1.4f;                  // world units
    ww::Node* touchPoint = nullptr;       // follows the finger
    ww::Node* lettersContainer = nullptr; // parent of the wheel letters; its own node when not set
    std::vector<ww::Node*> lettersObjChangeLayout, parentsOut, parentsIn;
    Trail* trail = nullptr;

    // Optional links, set by the scene builder.
    // The magnifier button's world position; the wheel's centre is used without it.
    std::function<ww::Vec2()> magnifierTarget;
    // The first-level tutorial: the finger went down / came up on the wheel.
    std::function<void()> tutorialFingerDown, tutorialFingerUp;

    // State.
    std::string selectedWord;
    std::vector<LetterObj*> letterObjs;
    std::vector<LetterObj*> lettersSelect;
    std::map<std::string, int> lettersHintCount;
    std::vector<ww::Vec2> linePoints;
    LetterObj* letterSelect = nullptr;
    std::string lettersOnLevel;
    bool isBoosterMagic = false;

    // Raised whenever the selection gains or loses letters, with the selection's text.
    static inline ww::Event<const std::string&> SelectedWordAction;

    // Builds the wheel for the level's letters and plays its intro; callBack runs when the last letter
    // has appeared (at once when there are none).
    void SetUp(const std::string& letters, std::function<void()> callBack);
    // Empties the wheel: every letter goes back to the pool.
    void Reset();
    // Lowers the remaining-use counters by the word's letters.
    void UpdateSelectRemain(const std::string& word);
    bool BoosterMagic();
    bool BoosterMagnifier() { return BoosterMagic(); }
    // Swaps the letters' places; callBack runs when the last letter has landed.
    void BoosterShuffle(std::function<void()> callBack);
    const std::vector<LetterObj*>& GetLetterObjs() const { return letterObjs; }
    void NotifyLayoutChange() override;

    // The slot's world position around the wheel's centre (slot 0 at the top, clockwise).
    ww::Vec2 SlotPosition(int index, int count) const;
    bool IsFingerDown() const { return fingerDown; }
    // Deselects wheel letters without animation (the controller's step after a found word).
    static void DeselectLetters(const std::vector<LetterTextBase*>& letters);

    // Pointer events of the wheel area.
    void OnPointerDown(const ww::PointerEventData& data) override;
    void OnPointerUp(const ww::PointerEventData& data) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(const ww::PointerEventData& data) override;

protected:
    void Start() override;

private:
    bool Ignored() const;
    bool KeysWanted() const;
    ww::Node& Container();
    void PlaceLetters();
    void CountLetters();
    void SelectionStep(ww::Vec2 worldPoint);
    // The selection grows by a letter: sound, animation, text, announcement.
    void AddToSelection(LetterObj& letter);
    // The selection ends at the letter at `keep` (letters after it are taken back).
    void TruncateSelection(std::size_t keep);
    void SubmitSelection();
    void DrawLine();
    void ClearLine();
    void RebuildSelectedWord();
    void PlaySound(const std::string& name);
    void OnKey(ww::Key key);
    void OnText(const std::string& utf8);
    void PlayWinAnimation();

    bool fingerDown = false;
    ww::Vec2 fingerPoint{};
    // The gesture in progress: the letter pressed, whether it was the last selected letter already,
    // and whether the finger has touched another letter or moved past the drag threshold since (then
    // it is a drag, not a tap).
    LetterObj* pressLetter = nullptr;
    bool pressOnLastSelected = false;
    bool touchedOtherLetter = false;
    bool movedPastDragThreshold = false;
    ww::Connections connections;
};
