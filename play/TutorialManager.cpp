/*
 * Turns the wheel letters and the level's words into paths of letters and glides a hand along the
 * current path. Setup builds the paths and, after a delay, raises isUpdate, which lets Update move
 * the hand. Clicked and the playerSelecting link make the hand step aside, and PlaceAtStart brings
 * it back. NextTutorial advances the path index and saves the finished flag once no path is left.
 * The paths hold plain pointers to letters owned elsewhere, and EndTutorial drops them.
 */
#include "play/TutorialManager.h"

#include <algorithm>
#include <string_view>

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LetterTextBase.h"
#include "core/LevelData.h"
#include "core/TextCase.h"
#include "core/WordData.h"
#include "platform/CanvasGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"

namespace {


} // namespace

void TutorialManager::Start() {
    connections += GameManager::WinGameAction.Subscribe([this] {
        // A won first level taught what the tutorial shows, even when the last word came from a hint.
        if (isUpdate || !gridWords.empty())
            MarkDone();
        // Has to follow the check above, because EndTutorial clears the two fields that the check
        // reads.
        EndTutorial();
    });
    connections += GameManager::BackHomeAction.Subscribe([this] { EndTutorial(); });
    ShowHand(false);
}

bool TutorialManager::IsDone() const {
    auto* data = DataManager::TryInstance();
    // With no data manager the tutorial counts as not done.
    return data && data->GetBool(TUTORIAL_DONE_KEY, false);
}

bool TutorialManager::HandVisible() const {
    return handObj && handObj->ActiveInHierarchy();
}

std::vector<std::vector<LetterTextBase*>>
TutorialManager::BuildPaths(const std::vector<LetterTextBase*>& letters,
                            const std::vector<WordData*>& words) {
    std::vector<std::vector<LetterTextBase*>> paths;
    // A null letter is entered as an empty string, which keeps the indices of wheel and letters
    // equal.
    std::vector<std::string> wheel;
    for (auto* letter : letters)
        wheel.push_back(letter ? letter->GetLetter() : std::string());
    for (const WordData* word : words) {
        std::vector<LetterTextBase*> path;
        // Slots already used by this word, so a doubled letter takes two different tiles. On a
        // wheel A, P, L, E, P the word "apple" gives the slots 0, 1, 4, 2, 3.
        std::vector<bool> taken(letters.size(), false);
        for (const std::string& character : TextCase::Characters(TextCase::ToUpper(word->word))) {
            std::size_t i = 0;
            while (i < letters.size() && (taken[i] || wheel[i] != character))
                ++i;
            if (i == letters.size())
                break; // a character the wheel cannot give: the path ends here
            taken[i] = true;
            path.push_back(letters[i]);
        }
        // Stored even when cut short or empty, so that gridWords keeps one entry per word, in the
        // same order.
        paths.push_back(std::move(path));
    }
    return paths;
}

void TutorialManager::Setup(const std::vector<LetterTextBase*>& words) {
    // Drops a start still waiting from an earlier Setup, so it cannot fire on the new paths.
    StopAllTasks();
    if (IsDone())
        return;
    wordsTutorial = words;
    wordDatas.clear();
    if (auto* game = GameManager::TryInstance())
        if (LevelData* level = game->GetCurrentLevelData())
            for (auto& word : level->wordsOnLevel)
                wordDatas.push_back(word.get());
    gridWords = BuildPaths(wordsTutorial, wordDatas);
    Delay(START_DELAY, [this] {
        if (visibleBoosterButtons)
            visibleBoosterButtons(false);
        // Raised before PlaceAtStart, which keeps the hand hidden while isUpdate is false.
        isUpdate = true;
        currentTutorialIndex = 0;
        waitingForClearSelection = false;
        PlaceAtStart();
    });
}

void TutorialManager::NextTutorial() {
    if (gridWords.empty())
        return;
    ++currentTutorialIndex;
    positionIndex = 0;
    if (currentTutorialIndex >= static_cast<int>(gridWords.size())) {
        // The player's own word finished the last one: the lesson is learnt.
        isUpdate = false;
        // gridWords stays filled here: EndTutorial later sees from it that a tutorial was set up
        // and brings the booster buttons back.
        MarkDone();
        ShowHand(false);
        return;
    }
    PlaceAtStart();
}

void TutorialManager::Clicked(bool click) {
    fingerDown = click;
    if (!isUpdate || click) {
        ShowHand(false);
        // Raised only while the tutorial runs; Update then calls PlaceAtStart once the finger is
        // up and the selection is empty.
        waitingForClearSelection = isUpdate;
        return;
    }
    // Back on the word's first letter once the finger has come up (Update waits while letters stay
    // selected by taps).
    PlaceAtStart();
}

void TutorialManager::EndTutorial() {
    StopAllTasks();
    // Read before the fields are cleared. It is also true when the tutorial was set up but its
    // start delay had not yet passed.
    const bool wasSetUp = isUpdate || !gridWords.empty();
    isUpdate = false;
    fingerDown = false;
    waitingForClearSelection = false;
    gridWords.clear();
    wordsTutorial.clear();
    wordDatas.clear();
    ShowHand(false);
    if (wasSetUp && visibleBoosterButtons)
        visibleBoosterButtons(true);
}

void TutorialManager::MarkDone() {
    auto* data = DataManager::TryInstance();
    // The last found word and the win can both lead here; the second call returns without saving
    // again.
    if (!data || data->GetBool(TUTORIAL_DONE_KEY, false))
        return;
    data->SetBool(TUTORIAL_DONE_KEY, true);
    data->SaveData();
}

const std::vector<LetterTextBase*>* TutorialManager::CurrentPath() const {
    // The index equals the number of paths after the last word, so it is checked before use.
    if (currentTutorialIndex < 0 || currentTutorialIndex >= static_cast<int>(gridWords.size()))
        return nullptr;
    const auto& path = gridWords[currentTutorialIndex];
    return path.empty() ? nullptr : &path;
}

ww::Vec2 TutorialManager::LetterPosition(LetterTextBase& letter) {
    return letter.GetCenterPoint().WorldPosition();
}

void TutorialManager::ShowHand(bool visible) {
    if (!handObj)
        return;
    if (!visible) {
        // Opacity goes to zero with the hand, so the next appearance fades in from nothing.
        handAlpha = 0.f;
        if (handGroup)
            handGroup->alpha = 0.f;
    }
    if (handObj->ActiveSelf() != visible)
        handObj->SetActive(visible);
}

void TutorialManager::PlaceAtStart() {
    positionIndex = 0;
    // Speed left from the previous glide would otherwise push the hand off the first letter.
    velocity = {};
    const auto* path = CurrentPath();
    if (!path || !handObj || !isUpdate || fingerDown) {
        ShowHand(false);
        return;
    }
    // The hand already stands on letter 0, its first target, so the next Update counts that as
    // reached and heads for letter 1.
    handObj->Rect().SetWorldPosition(LetterPosition(*path->front()));
    handAlpha = 0.f;
    if (handGroup)
        handGroup->alpha = 0.f;
    ShowHand(true);
}

void TutorialManager::Update(float dt) {
    if (!isUpdate || !handObj)
        return;
    const bool selecting = playerSelecting && playerSelecting();
    if (fingerDown || selecting) {
        if (HandVisible()) {
            ShowHand(false);
            waitingForClearSelection = true;
        }
        return;
    }
    if (waitingForClearSelection) {
        waitingForClearSelection = false;
        PlaceAtStart();
    }
    const auto* path = CurrentPath();
    if (!path) {
        ShowHand(false);
        return;
    }
    if (!HandVisible())
        return;
    if (handGroup && handAlpha < 1.f) {
        // With a fade of 0.2 s, a frame of 0.05 s adds 0.25, so the hand is opaque after four such
        // frames.
        handAlpha = std::min(1.f, handAlpha + (FADE_SECONDS > 0 ? dt / FADE_SECONDS : 1.f));
        handGroup->alpha = handAlpha;
    }
    if (positionIndex >= static_cast<int>(path->size()))
        positionIndex = 0;
    ww::RectTransform& hand = handObj->Rect();
    const ww::Vec2 target = LetterPosition(*(*path)[positionIndex]);
    const ww::Vec2 moved = SmoothDamp(hand.WorldPosition(), target, velocity, smoothTime, dt);
    hand.SetWorldPosition(moved);
    if (ww::Vec2::Distance(moved, target) < REACH_DISTANCE) {
        ++positionIndex;
        if (positionIndex >= static_cast<int>(path->size())) {
            // The gesture starts over from the first letter (a one-letter path simply stays there).
            positionIndex = path->size() > 1 ? 1 : 0;
            // The jump puts the hand on letter 0, so letter 1 is the next target: on a
            // three-letter path the index goes 1, 2, 3 and back to 1.
            if (path->size() > 1) {
                hand.SetWorldPosition(LetterPosition(*path->front()));
                velocity = {};
                handAlpha = 0.f;
                if (handGroup)
                    handGroup->alpha = 0.f;
            }
        }
    }
}

ww::Vec2 TutorialManager::SmoothDamp(ww::Vec2 current, ww::Vec2 target, ww::Vec2& velocity, float smoothTime,
                                     float dt) {
    // Also keeps the division by dt further down away from zero.
    if (dt <= 0.f)
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const ww::Vec2 change = current - target;
    const ww::Vec2 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    ww::Vec2 output = target + (change + temp) * decay;
    // Never past the target: arriving overshoots nothing.
    const ww::Vec2 toTarget = target - current, past = output - target;
    // A positive dot product means the result lies beyond the target: from 0 towards 10, a result
    // of 11 gives 10 * 1 > 0. It is then put on the target and the velocity becomes zero.
    if (toTarget.x * past.x + toTarget.y * past.y > 0.f) {
        output = target;
        velocity = (output - target) / dt;
    }
    return output;
}
