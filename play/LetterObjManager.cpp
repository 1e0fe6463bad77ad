/*
 * Builds the letter circle and turns touches and keys into an ordered selection that is handed to
 * GameManager. Pointer events go through SelectionStep and typed text through OnText; both add
 * letters with AddToSelection, and SubmitSelection ends the selection. lettersSelect and
 * selectedWord describe the same selection and have to change together, with DrawLine called
 * afterwards to bring the trail up to date. Delayed steps of the intro and the win carry this
 * object as their tween id, so SetUp and the return home can cancel them before Reset gives the
 * letters back to the pool.
 */
#include "play/LetterObjManager.h"

#include <algorithm>
#include <cmath>

#include "core/ConstValue.h"
#include "core/GameManager.h"
#include "core/LetterTextBase.h"
#include "core/LevelData.h"
#include "core/TextCase.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PanelAnimation.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "platform/TweenEngine.h"
#include "play/LetterObj.h"
#include "play/Trail.h"
#include "ui/AdjustActionRectTransformChanged.h"
#include "ui/CurveMove.h"
#include "ui/Extensions.h"
#include "ui/PoolsManager.h"
#include "services/SuggestManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace {


// Moves a node under another parent without a visible jump: the world position is read before
// SetParent and written back after it. The local scale is forced to 1, whatever it was before. A
// null parent leaves the node untouched.
void KeepWorldPlace(ww::Node& obj, ww::Node* parent) {
    if (!parent)
        return;
    const ww::Vec2 world = obj.Rect().WorldPosition();
    obj.SetParent(*parent);
    obj.Rect().SetWorldPosition(world);
    obj.Rect().SetLocalScale(1.f);
}

} // namespace

void LetterObjManager::Start() {
    connections += GameManager::PlayGameAction.Subscribe([this] { selectedWord.clear(); });
    connections += GameManager::SelectedWrongAction.Subscribe([this] {
        // The letters are unlit before the list is cleared, because afterwards nothing here would
        // tell which ones were selected.
        for (LetterObj* letter : lettersSelect)
            letter->SetSelected(false, false);
        lettersSelect.clear();
        selectedWord.clear();
        DrawLine();
    });
    connections += GameManager::WinGameAction.Subscribe([this] { PlayWinAnimation(); });
    connections += GameManager::BackHomeAction.Subscribe([this] {
        StopAllTasks();
        // Cancels the intro and win steps still waiting under this id; otherwise a late one could
        // animate letters that Reset has already given back.
        GetScene().Tweens().Kill(this);
        Reset();
    });
    ww::Input& input = GetScene().GetInput();
    connections += input.KeyDown.Subscribe([this](ww::Key key) { OnKey(key); });
    connections += input.Text.Subscribe([this](const std::string& text) { OnText(text); });
    if (auto* layout = AdjustActionRectTransformChanged::TryInstance())
        layout->AddLayoutChangeObserver(*this);
}

ww::Node& LetterObjManager::Container() {
    return lettersContainer ? *lettersContainer : GetNode();
}

bool LetterObjManager::Ignored() const {
    // A wheel off screen takes nothing either: the scene still ends a drag it started.
    if (!IsActiveAndEnabled())
        return true;
    auto* game = GameManager::TryInstance();
    // Without a GameManager no animation counts as playing, so input is accepted.
    return game && game->IsAnimationPlaying();
}

void LetterObjManager::PlaySound(const std::string& name) {
    if (auto* sound = GetServices().sound)
        sound->Play(name);
}

ww::Vec2 LetterObjManager::SlotPosition(int index, int count) const {
    const ww::Vec2 centre = GetNode().Rect().WorldPosition();
    // Guards the division below; an empty circle has only its centre.
    if (count <= 0)
        return centre;
    // The angle runs clockwise from the top, which is why sine gives x and cosine gives y. Slot 1
    // of 4 is at 90 degrees, so it lies at (radius, 0) from the centre, directly to the right.
    const float theta = 360.f / static_cast<float>(count) * static_cast<float>(index) * ww::PI / 180.f;
    return centre + ww::Vec2(std::sin(theta), std::cos(theta)) * radius;
}

// ---- building the wheel ----

void LetterObjManager::SetUp(const std::string& letters, std::function<void()> callBack) {
    // A win's pending reset or an unfinished intro belongs to the level before.
    GetScene().Tweens().Kill(this);
    Reset();
    // Reset leaves these counts alone, and CountLetters adds to what it finds, so the previous
    // level's numbers have to go here.
    lettersHintCount.clear();
    lettersOnLevel = letters;
    PlaceLetters();
    // Has to follow PlaceLetters, because it writes the counts into the letters just created.
    CountLetters();

    // Mixes only the order of appearance. The places on the circle are already fixed by slotIndex.
    Extensions::Shuffle(letterObjs);
    if (letterObjs.empty()) {
        if (callBack)
            callBack();
        return;
    }
    // Timed on the tween engine rather than the component's scheduler: the level is set up before the
    // game screen shows, while the wheel may still be inactive.
    ww::TweenEngine& tweens = GetScene().Tweens();
    for (std::size_t i = 0; i < letterObjs.size(); ++i) {
        LetterObj* letter = letterObjs[i];
        const bool last = i + 1 == letterObjs.size();
        // Only the last letter to start carries the callback. With five letters the starts are at
        // 0, 0.04, 0.08, 0.12 and 0.16 s, and the fifth one reports the end of the intro.
        auto appear = [letter, last, callBack] { letter->AnimationStartGame(last ? callBack : nullptr); };
        if (i == 0)
            appear();
        else
            tweens.Call(INTRO_STEP * static_cast<float>(i), appear).SetId(this);
    }
}

void LetterObjManager::PlaceLetters() {
    if (lettersOnLevel.empty())
        return;
    auto* pools = PoolsManager::Instance();
    if (!pools)
        return;
    // The three lists run in parallel by index. Each layout node waits under its parentsOut entry
    // while the letters are created and goes to its parentsIn entry at the end; where an entry is
    // missing or null, that move is skipped.
    for (std::size_t i = 0; i < lettersObjChangeLayout.size(); ++i)
        if (lettersObjChangeLayout[i])
            KeepWorldPlace(*lettersObjChangeLayout[i], i < parentsOut.size() ? parentsOut[i] : nullptr);

    const auto chars = TextCase::Characters(lettersOnLevel);
    // Only a warning: the letters above the limit are still placed, just closer together.
    if (static_cast<int>(chars.size()) > ConstValue::MAX_LETTER_IN_GAME)
        ww::Log::Warn("[LetterObjManager] The level has " + std::to_string(chars.size()) +
                      " letters; the wheel is made for at most " +
                      std::to_string(ConstValue::MAX_LETTER_IN_GAME) + ".");
    std::vector<int> slots;
    for (const auto& ch : chars) {
        const std::string letter = TextCase::ToUpper(ch);
        ww::Node* node = pools->CreateLetterObjPool(Container());
        LetterObj* obj = node ? node->GetComponent<LetterObj>() : nullptr;
        if (!obj) {
            ww::Log::Error(
                "[LetterObjManager] The letter pool gave no wheel letter; the wheel stays incomplete.");
            if (node)
                node->SetActive(false);
            continue;
        }
        GetScene().Tweens().KillTarget(*node); // a letter back from the pool may still be shrinking
        // Gives each wheel letter an entry even if no word uses it. A repeated letter shares the
        // entry already there.
        lettersHintCount.try_emplace(letter, 0);
        obj->SetUp(letter);
        letterObjs.push_back(obj);
        obj->SetSelected(false, false);
        // Slots are numbered by letters really created, not by characters. If one of five fails,
        // the slots are 0 to 3 and the circle closes without a gap.
        slots.push_back(static_cast<int>(slots.size()));
    }
    Extensions::Shuffle(slots);
    // Taken after the loop, since the spacing depends on the final number of letters.
    const int n = static_cast<int>(letterObjs.size());
    for (int i = 0; i < n; ++i) {
        LetterObj* obj = letterObjs[static_cast<std::size_t>(i)];
        obj->slotIndex = slots[static_cast<std::size_t>(i)];
        obj->GetNode().Rect().SetWorldPosition(SlotPosition(obj->slotIndex, n));
    }

    for (std::size_t i = 0; i < lettersObjChangeLayout.size(); ++i)
        if (lettersObjChangeLayout[i])
            KeepWorldPlace(*lettersObjChangeLayout[i], i < parentsIn.size() ? parentsIn[i] : nullptr);
}

// Counts each letter over all words of the level, ignoring case: TEE and TEA give T 2, E 3 and A
// 1. Two tiles with the same letter both show the full count, because the count belongs to the
// letter and not to the tile.
void LetterObjManager::CountLetters() {
    auto* game = GameManager::TryInstance();
    LevelData* level = game ? game->GetCurrentLevelData() : nullptr;
    if (level)
        for (const auto& word : level->wordsOnLevel)
            if (word)
                for (const auto& ch : TextCase::Characters(word->word))
                    ++lettersHintCount[TextCase::ToUpper(ch)];
    for (LetterObj* letter : letterObjs) {
        auto it = lettersHintCount.find(letter->GetLetter());
        letter->UpdateSelectRemain(it == lettersHintCount.end() ? 0 : it->second);
    }
}

void LetterObjManager::NotifyLayoutChange() {
    // The letters keep their slots; only the circle moves with the wheel.
    const int n = static_cast<int>(letterObjs.size());
    for (LetterObj* letter : letterObjs)
        letter->GetNode().Rect().SetWorldPosition(SlotPosition(letter->slotIndex, n));
    // The line stores world positions, so it has to be rebuilt once the letters have moved.
    DrawLine();
}

void LetterObjManager::Reset() {
    ClearLine();
    letterSelect = nullptr;
    pressLetter = nullptr;
    isBoosterMagic = false;
    letterObjs.clear();
    lettersSelect.clear();
    selectedWord.clear();
    // A release that arrives after the reset is then dropped by OnPointerUp instead of submitting
    // an empty word.
    fingerDown = false;
    if (auto* pools = PoolsManager::TryInstance())
        pools->ResetLettersObj();
}

// ---- touches and keys ----

void LetterObjManager::OnPointerDown(const ww::PointerEventData& data) {
    if (Ignored())
        return;
    if (tutorialFingerDown)
        tutorialFingerDown();
    fingerDown = true;
    const bool hadSelection = !lettersSelect.empty();
    // Read before SelectionStep, which may itself make the pressed letter the last one. With C and
    // A selected, pressing A counts as a second tap and submits on release, while pressing T adds
    // it and keeps the selection open.
    LetterObj* lastBefore = hadSelection ? lettersSelect.back() : nullptr;
    SelectionStep(data.WorldPosition());
    pressLetter = letterSelect;
    pressOnLastSelected = pressLetter && pressLetter == lastBefore;
    touchedOtherLetter = false;
    movedPastDragThreshold = false;
}

void LetterObjManager::OnDrag(const ww::PointerEventData& data) {
    if (Ignored())
        return;
    fingerDown = true;
    // The flag stays set for the rest of the gesture, so coming back to the start does not turn a
    // drag into a tap.
    if (ww::Vec2::Distance(data.position, data.pressPosition) >= ww::Input::DRAG_THRESHOLD)
        movedPastDragThreshold = true;
    SelectionStep(data.WorldPosition());
    // Empty space gives a null letterSelect and does not count as another letter; a slide into it
    // is caught by the distance check above.
    if (letterSelect && letterSelect != pressLetter)
        touchedOtherLetter = true;
}

void LetterObjManager::OnPointerUp(const ww::PointerEventData& data) {
    (void)data;
    // Only a release whose press or drag the wheel took ends a selection: not one that comes after
    // the level was left, or after a press that came during an animation.
    if (!fingerDown)
        return;
    // The gesture ends here without a verdict, and the letters selected so far stay selected.
    if (Ignored()) {
        fingerDown = false;
        DrawLine();
        return;
    }
    if (tutorialFingerUp)
        tutorialFingerUp();
    // A tap on a letter keeps the selection for the next tap; the last letter tapped again submits.
    // A finger that moved past the drag threshold made a drag, which submits even when it came back
    // to the letter it pressed or touched no letter at all.
    const bool tap =
        pressLetter && !touchedOtherLetter && !movedPastDragThreshold &&
        std::find(lettersSelect.begin(), lettersSelect.end(), pressLetter) != lettersSelect.end();
    // Cleared only now, because the tap test above needs it.
    pressLetter = nullptr;
    if (tap && !pressOnLastSelected) {
        fingerDown = false;
        DrawLine();
        return;
    }
    SubmitSelection();
}

void LetterObjManager::SelectionStep(ww::Vec2 p) {
    fingerPoint = p;
    if (touchPoint)
        touchPoint->Rect().SetWorldPosition(p);
    LetterObj* hit = nullptr;
    // There is no early exit, so if hit circles overlap, the later letter in letterObjs wins.
    for (LetterObj* letter : letterObjs)
        if (ww::Vec2::Distance(letter->GetNode().Rect().WorldPosition(), p) <= HIT_DISTANCE)
            hit = letter;
    letterSelect = hit;
    if (hit && hit->Clicked) {
        auto it = std::find(lettersSelect.begin(), lettersSelect.end(), hit);
        // A new letter is added, and the last selected letter is left alone, so drag events that
        // stay on it change nothing.
        if (it == lettersSelect.end()) {
            AddToSelection(*hit);
        } else if (lettersSelect.size() >= 2 && it + 1 != lettersSelect.end()) {
            // Back onto an earlier letter: the selection ends there again.
            PlaySound(std::string(ConstValue::SoundName::letterRemove));
            // The index plus one keeps the touched letter itself. With C, A, T, S selected, going
            // back to A (index 1) keeps two letters, C and A.
            TruncateSelection(static_cast<std::size_t>(it - lettersSelect.begin()) + 1);
        }
    }
    // Drawn after the step, so that a letter just taken is joined to the line at once.
    DrawLine();
}

void LetterObjManager::AddToSelection(LetterObj& letter) {
    const auto& names = ConstValue::SoundName::blocksSelected;
    // The sound follows the length of the selection and stays on the final one when the list runs
    // out. With five sounds, the fifth letter and later ones all use index 4. The list must not be
    // empty, or the subtraction would wrap around.
    const std::size_t k = std::min(lettersSelect.size(), names.size() - 1);
    PlaySound(std::string(names[k]));
    lettersSelect.push_back(&letter);
    letter.SetSelected(true, true);
    selectedWord += letter.GetLetter();
    // Raised last, so that listeners find the list, the tile and the text already in step.
    SelectedWordAction.Invoke(selectedWord);
}

void LetterObjManager::TruncateSelection(std::size_t keep) {
    while (lettersSelect.size() > keep) {
        lettersSelect.back()->SetSelected(false, true);
        lettersSelect.pop_back();
    }
    // The text is rebuilt from the letters rather than cut by a character, since one letter may
    // take several bytes in UTF-8.
    RebuildSelectedWord();
    SelectedWordAction.Invoke(selectedWord);
}

void LetterObjManager::RebuildSelectedWord() {
    selectedWord.clear();
    for (LetterObj* letter : lettersSelect)
        selectedWord += letter->GetLetter();
}

void LetterObjManager::SubmitSelection() {
    fingerDown = false;
    // Letters and word are copied because handlers in this class clear both members; a clear
    // during CheckSelectWord would otherwise change the arguments under it and leave nothing to
    // unlight below.
    const std::vector<LetterObj*> selection = lettersSelect;
    const std::string word = selectedWord;
    std::vector<LetterTextBase*> letters(selection.begin(), selection.end());
    if (auto* game = GameManager::Instance())
        game->CheckSelectWord(word, letters);
    // Whatever the verdict, no letter of this selection stays lit.
    for (LetterObj* letter : selection)
        if (letter->IsSelected())
            letter->SetSelected(false, false);
    selectedWord.clear();
    lettersSelect.clear();
    DrawLine();
}

bool LetterObjManager::KeysWanted() const {
    // Keys typed into a text field (a name, a search) are not meant for the wheel, nor are keys typed
    // while a popup stands over the game: the finger cannot reach the wheel then, and neither may keys.
    if (Ignored() || letterObjs.empty() || fingerDown || GetScene().KeyboardFocus())
        return false;
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    if (!popups)
        return true;
    // A feature suggestion is a bubble that leaves the game under it playable, keys included.
    for (const auto* popup : popups->ActivePopups())
        if (popup->PopupName() != SuggestManager::POPUP_ID)
            return false;
    return true;
}

void LetterObjManager::OnKey(ww::Key key) {
    if (!KeysWanted())
        return;
    if (key == ww::Key::Enter) {
        // Enter submits an empty selection as well, just as a press away from the letters does.
        SubmitSelection();
    } else if (key == ww::Key::Backspace && !lettersSelect.empty()) {
        PlaySound(std::string(ConstValue::SoundName::letterRemove));
        TruncateSelection(lettersSelect.size() - 1);
        // TruncateSelection does not redraw, so the line is shortened here.
        DrawLine();
    }
}

void LetterObjManager::OnText(const std::string& utf8) {
    if (!KeysWanted())
        return;
    for (const auto& ch : TextCase::Characters(utf8)) {
        const std::string wanted = TextCase::ToUpper(ch);
        // Each typed character takes at most one tile that is not selected yet. Typing EE on a
        // wheel with two E tiles takes both in turn; a third E finds none and is skipped, as is a
        // character the wheel does not have.
        for (LetterObj* letter : letterObjs)
            if (letter->Clicked && letter->GetLetter() == wanted &&
                std::find(lettersSelect.begin(), lettersSelect.end(), letter) == lettersSelect.end()) {
                AddToSelection(*letter);
                break;
            }
    }
    DrawLine();
}

// ---- the line ----

void LetterObjManager::DrawLine() {
    linePoints.clear();
    // Through the selected letters, then on to the finger while it is down (a selection made by taps
    // or keys waits without the finger's end).
    for (LetterObj* letter : lettersSelect)
        linePoints.push_back(letter->GetNode().Rect().WorldPosition() + ww::Vec2(0, LINE_OFFSET_Y));
    // The finger's end needs a letter to start from, so a press on empty space draws nothing.
    if (fingerDown && !lettersSelect.empty())
        linePoints.push_back(fingerPoint);
    if (trail)
        trail->SetPoints(linePoints);
}

// Empties the trail whatever is selected, whereas DrawLine would draw the selected letters again.
void LetterObjManager::ClearLine() {
    linePoints.clear();
    if (trail)
        trail->SetPoints(linePoints);
}

// ---- boosters and the win ----

void LetterObjManager::UpdateSelectRemain(const std::string& word) {
    const auto chars = TextCase::Characters(word);
    // Each tile is lowered by the number of times its letter occurs in the word: an E with 3 uses
    // left goes to 1 after TEE. The result stops at zero, and writing it also updates the badge.
    for (LetterObj* letter : letterObjs) {
        int remain = letter->numSelectRemain;
        for (const auto& ch : chars)
            if (TextCase::EqualsIgnoreCase(ch, letter->GetLetter()))
                --remain;
        letter->UpdateSelectRemain(std::max(remain, 0));
    }
}

bool LetterObjManager::BoosterMagic() {
    // Set before any hint is shown, because the badge stays hidden while this flag is false.
    isBoosterMagic = true;
    auto* pools = PoolsManager::TryInstance();
    const ww::Vec2 from = (magnifierTarget ? magnifierTarget() : GetRect().WorldPosition()) +
                          ww::Vec2(0, MAGNIFIER_TRAIL_RAISE);
    for (LetterObj* letter : letterObjs) {
        ww::Node* effect = pools ? pools->CreateTrailEffectPool() : nullptr;
        CurveMove* curve = effect ? effect->GetComponent<CurveMove>() : nullptr;
        // Without a usable trail the letter shows its hint at once, so the booster works even when
        // the pool has nothing to give.
        if (!curve) {
            if (effect)
                effect->SetActive(false);
            letter->AnimationShowHint();
            continue;
        }
        effect->Rect().SetWorldPosition(from);
        curve->Move(letter->HintPoint().WorldPosition(), [letter, effect] {
            letter->AnimationShowHint();
            effect->SetActive(false);
        });
    }
    return true;
}

void LetterObjManager::BoosterShuffle(std::function<void()> callBack) {
    const int n = static_cast<int>(letterObjs.size());
    if (n == 0) {
        if (callBack)
            callBack();
        return;
    }
    std::vector<int> slots;
    for (LetterObj* letter : letterObjs)
        slots.push_back(letter->slotIndex);
    // Mixing the slots already in use keeps each one taken exactly once. A letter may draw its old
    // slot again.
    Extensions::Shuffle(slots);

    ww::Node& wheel = GetNode();
    // A spin still running is stopped and the angle set back to zero, so repeated shuffles do not
    // add up to a tilted wheel.
    ww::PanelAnimation::StopAll(wheel);
    wheel.Rect().SetLocalRotation(0.f);
    ww::PanelAnimation::RotateZ(wheel, 360.f, SHUFFLE_SPIN_DURATION, 0.f, ww::TweenEngine::DEFAULT_EASE,
                                [&wheel] { wheel.Rect().SetLocalRotation(0.f); });
    const ww::Vec2 centre = GetRect().WorldPosition();
    for (int i = 0; i < n; ++i) {
        LetterObj* letter = letterObjs[static_cast<std::size_t>(i)];
        // The new slot is stored before the letter gets there, so a layout change in the meantime
        // already uses the new place.
        letter->slotIndex = slots[static_cast<std::size_t>(i)];
        const bool last = i + 1 == n;
        // All letters travel for the same time, so the callback on the last one stands for the
        // whole wheel.
        letter->Shuffle(centre, SlotPosition(letter->slotIndex, n), last ? callBack : nullptr);
    }
}

void LetterObjManager::PlayWinAnimation() {
    Extensions::Shuffle(letterObjs);
    ww::TweenEngine& tweens = GetScene().Tweens();
    // The delayed steps follow this copy, which is in the same shuffled order the letters vanish
    // in.
    const std::vector<LetterObj*> order = letterObjs;
    for (std::size_t i = 0; i < order.size(); ++i) {
        LetterObj* letter = order[i];
        tweens
            .Call(WIN_STEP * static_cast<float>(i),
                  [letter] { letter->StartRoutine(letter->AnimationComplete()); })
            .SetId(this);
    }
    // The wheel empties 2 s after the last letter has vanished, not after it started to shrink.
    const float end =
        order.empty() ? 0.f : WIN_STEP * static_cast<float>(order.size() - 1) + LetterObj::COMPLETE_DURATION;
    // With five letters the last one starts at 0.4 s and is gone at 0.5 s; the line is cleared
    // then and the wheel is reset at 2.5 s. Both steps carry this id, so a new level or the return
    // home cancels them.
    tweens.Call(end, [this] { ClearLine(); }).SetId(this);
    tweens.Call(end + WIN_RESET_DELAY, [this] { Reset(); }).SetId(this);
}

// Only unlights the tiles; lettersSelect and selectedWord are left to the caller. The cast gives
// null for null entries and for other kinds of letters, which are skipped.
void LetterObjManager::DeselectLetters(const std::vector<LetterTextBase*>& letters) {
    for (LetterTextBase* l : letters)
        if (auto* letter = dynamic_cast<LetterObj*>(l))
            letter->SetSelected(false, false);
}
