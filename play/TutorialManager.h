#pragma once
// The first level's tutorial: a pointing hand glides over the wheel letters that spell the level's
// words, one word after another in the level's order, and the booster buttons stay hidden while it
// runs. Each found word (whichever the player found) moves it to the next word; the player's own
// correct word that leaves no word to show ends it, and so does the level's win. Once it has ended
// that way it is saved (TUTORIAL_DONE_KEY) and never shows again, not even when level 1 is replayed;
// leaving the level before the end hides it and it comes back the next time level 1 is played.
//
// It only watches: the hand takes no touches, and it never selects, types or submits anything. While
// the player is forming a word (finger down, or letters tapped or typed into the selection) the hand
// steps aside; once the selection is empty again it starts over from the word's first letter.
//
// The hand follows the wheel letters' actual world positions every frame, so it fits any canvas shape,
// a shuffle and a layout change. Numbers: the hand moves with critically damped smoothing (smoothTime
// 0.3 s) and counts a letter as reached within 0.1 world units (19 canvas px, a seventh of a 136 px
// wheel tile); it fades in over FADE_SECONDS whenever it appears or jumps back to the first letter, so
// the gesture repeats without a hard cut.
#include <functional>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace ww {
class CanvasGroup;
class Node;
} // namespace ww
class LetterTextBase;
class WordData;

class TutorialManager : public SingletonComponent<TutorialManager> {
public:
    static constexpr const char* TUTORIAL_DONE_KEY = "tutorialDone"; // saved bool: the tutorial was finished
    static constexpr float START_DELAY = 0.5f;                       // seconds after Setup
    static constexpr float REACH_DISTANCE = 0.1f;                    // world units
    static constexpr float FADE_SECONDS = 0.2f;

    // Configuration.
    ww::Node* handObj = nullptr;          // its pivot is the fingertip
    ww::CanvasGroup* handGroup = nullptr; // optional: the hand's opacity (fades)
    float smoothTime = 0.3f;
    // Optional link: shows or hides the booster buttons (hidden while the tutorial runs).
    std::function<void(bool visible)> visibleBoosterButtons;
    // Optional link: whether the player is forming a word right now (letters selected on the wheel).
    std::function<bool()> playerSelecting;

    // State.
    ww::Vec2 velocity{};
    int currentTutorialIndex = 0;
    bool isUpdate = false;
    int positionIndex = 0;
    std::vector<LetterTextBase*> wordsTutorial;
    std::vector<WordData*> wordDatas;
    std::vector<std::vector<LetterTextBase*>> gridWords;

    // Builds the paths over the wheel letters and starts the tutorial START_DELAY later; nothing when
    // the tutorial was finished before.
    void Setup(const std::vector<LetterTextBase*>& words);
    // A new word was found: the hand moves on to the next word, or the tutorial ends after the last.
    void NextTutorial();
    // The finger went down on the wheel (true) or came up (false).
    void Clicked(bool click);
    // Stops the tutorial: the hand hides and the booster buttons come back.
    void EndTutorial();

    bool IsDone() const;
    bool HandVisible() const;
    // The path for each word of the level over the given wheel letters (see Setup).
    static std::vector<std::vector<LetterTextBase*>> BuildPaths(const std::vector<LetterTextBase*>& letters,
                                                                const std::vector<WordData*>& words);
    // Critically damped smoothing of current towards target (velocity kept by the caller).
    static ww::Vec2 SmoothDamp(ww::Vec2 current, ww::Vec2 target, ww::Vec2& velocity, float smoothTime,
                               float dt);

protected:
    void Start() override;
    void Update(float dt) override;

private:
    const std::vector<LetterTextBase*>* CurrentPath() const;
    ww::Vec2 LetterPosition(LetterTextBase& letter);
    // The hand on the current path's first letter, fading in.
    void PlaceAtStart();
    void ShowHand(bool visible);
    void MarkDone();

    bool fingerDown = false;
    bool waitingForClearSelection = false; // hidden for the player's word; back once it is gone
    float handAlpha = 0.f;
    ww::Connections connections;
};
