#pragma once
// The preview strip above the wheel: one tile per selected letter, kept in step with the wheel's
// selection. When a board word is found it hands its tiles' positions to the current mode, whose
// flying letters start there. The other endings of a selection each look their own way, so a player
// tells them apart at a glance: a wrong word turns the strip red and shakes it; a board word already
// found turns it gold and nods it ("Already found"); a new extra word turns it green and flies it
// into the extra-words button ("Extra word!"); an extra word collected before dims it grey and sinks
// it a little ("Already found"). Each ends in the same fade. It never changes the selection and
// never judges a word: the controller's LastSelectionOutcome says which ending it was.
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "core/SelectionOutcome.h"
#include "platform/Event.h"
#include "platform/InstancePool.h"
#include "platform/Math.h"
#include "ui/PoolTemplate.h"

namespace ww {
class CanvasGroup;
class Image;
class Node;
class Text;
} // namespace ww
class FadeTween;
class LetterShowObj;
class LetterTextBase;

class LettersSelected : public MonoHandler {
public:
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float SHAKE_DURATION = 0.2f;
    static constexpr float SHAKE_ROTATION = 50.f;         // degrees
    static constexpr ww::Vec2 SHAKE_POSITION{30.f, 10.f}; // canvas pixels
    static constexpr int SHAKE_VIBRATO = 30;
    static constexpr float SHAKE_RANDOMNESS = 15.f;
    static constexpr float TINT_DURATION = 0.2f;
    // A board word already found: a nod of the strip.
    static constexpr float NOD_SCALE = 1.12f, NOD_SECONDS = 0.1f;
    // A new extra word: the strip flies into the extra-words button, shrinking and fading on its way.
    static constexpr float EXTRA_TINT_SECONDS = 0.1f, EXTRA_FLY_SECONDS = 0.35f, EXTRA_FLY_SCALE = 0.3f;
    // An extra word collected before: the strip dims and sinks a little before it fades.
    static constexpr float DIM_ALPHA = 0.45f, DIM_SECONDS = 0.15f, DIM_SCALE = 0.94f;
    // The short message over the strip: it pops in, stays a moment and fades.
    static constexpr float MESSAGE_POP_FROM = 0.8f, MESSAGE_POP_SECONDS = 0.12f;
    static constexpr float MESSAGE_HOLD_SECONDS = 0.7f, MESSAGE_FADE_SECONDS = 0.25f;
    static constexpr const char* MESSAGE_EXTRA_WORD = "extrawordfound";
    static constexpr const char* MESSAGE_ALREADY_FOUND = "alreadyfound";

    // Configuration.
    PoolTemplate letterShowTemplate;      // a strip tile (its node must carry a LetterShowObj)
    ww::Node* lettersContainer = nullptr; // its layout lines the tiles up
    FadeTween* fadeTween = nullptr;       // the strip's opacity
    ww::Image* boardSelectWord = nullptr; // the strip's background
    ww::Color colorSelectWrong = ww::Color::White();
    ww::Color colorAlreadyFound = ww::Color::White();
    ww::Color colorNewExtraWord = ww::Color::White();
    ww::Color colorKnownExtraWord = ww::Color::White();
    ww::Text* messageText = nullptr;         // the short message over the strip; optional
    ww::CanvasGroup* messageGroup = nullptr; // its opacity (transparent at rest)
    // Where a new extra word flies; the extra-word tracker's button when not set.
    ww::Node* extraWordTarget = nullptr;
    // When above 0 the background hugs the tiles with this margin on each side (canvas pixels).
    float backgroundPadding = 0.f;

    // State.
    std::string selectedWord;
    std::vector<LetterShowObj*> letterShowObjs;

    const std::vector<LetterShowObj*>& GetLetterShowObjs() const { return letterShowObjs; }
    // The ending whose feedback the strip played last.
    SelectionOutcome LastFeedback() const { return lastFeedback; }

protected:
    void Start() override;

private:
    void OnSelectedWord(const std::string& word);
    void OnFoundWord(const std::vector<LetterTextBase*>& cells);
    void OnSelectedWrong();
    void Tint(ww::Color color, float duration, std::function<void()> then);
    void FlyToExtraWords(int shown);
    void ShowMessage(const char* key);
    void HideMessage();
    // The tiles' row back where it rests: no shake, flight or pulse left on it.
    void RestContainer();
    ww::Node* ExtraWordTarget() const;
    void ReturnAll();
    void Fade(float value, float delay, float duration, std::function<void()> callBack);
    void StopFades();
    // Opacity 0 at once, late fades dropped, tiles returned, the word emptied.
    void HideNow();
    void ApplyThemeBackground();
    void FitBackground();

    ww::InstancePool<LetterShowObj> levelPools;
    ww::Connections connections;
    // Bumped whenever the strip shows a new selection: a fade started for an older one must not
    // hide or empty the new one when it ends.
    int showing = 0;
    SelectionOutcome lastFeedback = SelectionOutcome::Wrong;
    ww::Vec2 containerRest{};
};
