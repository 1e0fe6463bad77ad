/*
 * Turns selection and game events into what the strip shows: tiles for a word in progress, then
 * one animated ending. Start must run first, because it records the container's rest position,
 * fills the tile pool and makes the subscriptions through which everything else is reached. A
 * selection event rebuilds the row from pooled tiles; a found or rejected word then starts tweens
 * that finish later. Those delayed steps compare the number they captured with the showing
 * counter, so one that belongs to an older selection does nothing.
 */
#include "play/LettersSelected.h"

#include "core/BaseGameMode.h"
#include "core/GameManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenEngine.h"
#include "play/ExtraWord.h"
#include "play/LetterObjManager.h"
#include "play/LetterShowObj.h"
#include "progression/ThemeManager.h"
#include "services/LocalizationManager.h"
#include "ui/AnimationUtility.h"
#include "ui/FadeTween.h"
#include "ui/PoolsManager.h"

namespace {
// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& text) {
    // The lead byte of each character gives its length, so a letter outside ASCII stays in one
    // tile. Example: "aé" is the bytes 61 C3 A9; 61 is below 0x80 and takes 1 byte, C3 >> 5 is 6
    // and takes 2, giving "a" and "é". A byte that fits no lead pattern becomes a string of its
    // own, so the loop always moves forward.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the text gives only the bytes that are there, so i
        // stops exactly at the size.
        len = std::min(len, text.size() - i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}
} // namespace

void LettersSelected::Start() {
    if (!lettersContainer)
        lettersContainer = &GetNode();
    // Read once, before any shake or flight has moved the row; RestContainer puts the row back
    // here, so a later reading could store a position from the middle of an animation.
    containerRest = lettersContainer->Rect().AnchoredPosition();
    if (messageGroup)
        messageGroup->alpha = 0.f;
    if (letterShowTemplate.IsSet()) {
        levelPools.Init(
            *lettersContainer,
            [this](ww::Node& parent) -> LetterShowObj& {
                ww::Node& made = letterShowTemplate.create(parent);
                auto* tile = made.GetComponent<LetterShowObj>();
                return tile ? *tile : made.AddComponent<LetterShowObj>();
            },
            1);
    } else {
        ww::Log::Warn("[LettersSelected] No strip tile template is set; the strip stays empty.");
    }
    if (fadeTween)
        fadeTween->SetValueCanvas(0.f);
    // Begins with an empty list whether or not a pool was set up; ReturnAll copes with both.
    ReturnAll();
    ApplyThemeBackground();
    if (auto* themes = ThemeManager::TryInstance())
        connections += themes->UpdateTheme.Subscribe([this](int) { ApplyThemeBackground(); });

    connections += LetterObjManager::SelectedWordAction.Subscribe(
        [this](const std::string& word) { OnSelectedWord(word); });
    connections += GameManager::AnimationFoundWordAction.Subscribe(
        [this](const std::vector<LetterTextBase*>& cells) { OnFoundWord(cells); });
    connections += GameManager::SelectedWrongAction.Subscribe([this] { OnSelectedWrong(); });
    connections += GameManager::WinGameAction.Subscribe([this] { HideNow(); });
    connections += GameManager::PlayGameAction.Subscribe([this] {
        ReturnAll();
        selectedWord.clear();
        ApplyThemeBackground();
    });
    connections += GameManager::BackHomeAction.Subscribe([this] {
        // Left with a selection on it (typed letters, then Escape), the strip must not come back shown
        // and empty on the next level: it hides as it does at start-up.
        HideNow();
        if (auto* pools = PoolsManager::TryInstance())
            pools->ResetLetterShow();
    });
}

// The pool keeps the tiles and letterShowObjs only points at them, so the list is cleared together
// with the return; otherwise it would name tiles the pool may hand out again.
void LettersSelected::ReturnAll() {
    if (levelPools.Initialized())
        levelPools.ReturnAll();
    letterShowObjs.clear();
}

void LettersSelected::ApplyThemeBackground() {
    if (!boardSelectWord)
        return;
    auto* themes = ThemeManager::TryInstance();
    (themes ? themes->GetCurrentThemeData() : ThemeManager::BuiltInTheme())
        .boardSelectWord.ApplyTo(*boardSelectWord);
}

// Without a fadeTween the callback runs before this call returns, so the follow-up work still
// happens.
void LettersSelected::Fade(float value, float delay, float duration, std::function<void()> callBack) {
    if (!fadeTween) {
        if (callBack)
            callBack();
        return;
    }
    fadeTween->SetValue(value);
    fadeTween->SetDelay(delay);
    fadeTween->SetAnimDuration(duration);
    fadeTween->Play(std::move(callBack));
}

// Clears the way for new values: a fade or flight left running would go on writing over the
// opacity or position set next.
void LettersSelected::StopFades() {
    ww::TweenEngine& tweens = GetScene().Tweens();
    if (fadeTween && fadeTween->target)
        tweens.KillTarget(*fadeTween->target);
    if (boardSelectWord)
        tweens.KillTarget(*boardSelectWord, true); // the tint stays as it was meant to end
    RestContainer();
}

// The tweens are killed before the values are written, or a live one would move the row away again
// on its next step.
void LettersSelected::RestContainer() {
    if (!lettersContainer)
        return;
    // Not completed: a flight would end in the extra-words button.
    GetScene().Tweens().KillTarget(*lettersContainer);
    ww::RectTransform& rect = lettersContainer->Rect();
    rect.SetAnchoredPosition(containerRest);
    rect.SetLocalRotation(0.f);
    rect.SetLocalScale(1.f);
}

void LettersSelected::OnSelectedWord(const std::string& word) {
    // Raised before StopFades, which completes the tint: should that run the tint's follow-up, it
    // finds an older number and starts no fade on the new selection.
    ++showing;
    StopFades();
    HideMessage();
    if (fadeTween)
        fadeTween->SetValueCanvas(1.f);
    // The last ending's tint is over: a new selection shows on the strip's own background.
    ApplyThemeBackground();
    // The row is rebuilt from the whole word on each event, so adding and removing a letter take
    // the same path.
    ReturnAll();
    selectedWord = word;
    // Without a pool the word is still remembered; only the tiles are missing.
    if (!levelPools.Initialized())
        return;
    for (const auto& ch : Characters(word)) {
        LetterShowObj& tile = levelPools.Get();
        ww::Node& node = tile.GetNode();
        node.SetAsLastSibling(); // the layout lines the tiles up in sibling order
        node.Rect().SetLocalScale(1.f);
        node.Rect().SetLocalRotation(0.f);
        tile.Setup(ch);
        letterShowObjs.push_back(&tile);
    }
    FitBackground();
}

// The layout runs first because the background is sized from the container's resulting width.
// Example: a row 300 wide at scale 1 with a padding of 20 gives a background 340 wide; its height
// is kept. With a padding of 0 the background keeps its own size.
void LettersSelected::FitBackground() {
    if (!lettersContainer)
        return;
    if (auto* layout = lettersContainer->GetComponent<ww::LayoutGroup>())
        layout->LayoutNow();
    if (boardSelectWord && backgroundPadding > 0.f) {
        // An empty strip shows no stub of a pill.
        boardSelectWord->SetEnabled(!letterShowObjs.empty());
        ww::RectTransform& bg = boardSelectWord->GetNode().Rect();
        const float width = lettersContainer->Rect().Size().x * lettersContainer->Rect().LocalScale().x;
        bg.SetSize({width + 2.f * backgroundPadding, bg.Size().y});
    }
}

// Starts the strip's fade and, for a word with cells, hands the mode one start point per cell.
// With no current mode nothing flies, but the strip still fades and empties.
void LettersSelected::OnFoundWord(const std::vector<LetterTextBase*>& cells) {
    const int shown = showing;
    Fade(0.f, 0.f, FADE_DURATION, [this, shown] {
        // A new selection may have begun during the fade; its tiles and word must survive.
        if (shown != showing)
            return;
        ReturnAll();
        selectedWord.clear();
    });
    if (cells.empty())
        return;
    FitBackground(); // the tiles stand where the layout puts them, even if it has not run this frame
    std::vector<ww::Vec2> points;
    for (LetterShowObj* tile : letterShowObjs)
        points.push_back(tile->GetNode().Rect().WorldPosition());
    // A word found with fewer tiles than cells (a shorter selection) still gets a start for every cell.
    const ww::Vec2 fallback = points.empty() ? GetRect().WorldPosition() : points.back();
    // With 3 tiles and 5 cells the last tile's position is added twice, so the mode can pair
    // points with cells by index.
    while (points.size() < cells.size())
        points.push_back(fallback);
    auto* game = GameManager::TryInstance();
    BaseGameMode* mode = game ? game->GetCurrentGameMode() : nullptr;
    if (mode)
        mode->StartRoutine(mode->AnimationFoundWord(cells, std::move(points)));
}

// Plays the ending that matches the controller's outcome. Unlike a found word, these endings leave
// the tiles and selectedWord in place after the fade; the next selection, level start or hide
// clears them.
void LettersSelected::OnSelectedWrong() {
    const int shown = showing;
    auto* game = GameManager::TryInstance();
    // With no controller to ask, the ending counts as a wrong word.
    lastFeedback = game ? game->LastSelectionOutcome() : SelectionOutcome::Wrong;
    // Each ending starts from the rest pose, so a pulse or shake does not build on what an earlier
    // one left.
    RestContainer();
    ww::TweenEngine& tweens = GetScene().Tweens();
    // Runs when the tint ends, by which time another selection may be showing.
    auto fadeOut = [this, shown] {
        if (shown == showing)
            Fade(0.f, 0.f, FADE_DURATION, {});
    };
    switch (lastFeedback) {
    case SelectionOutcome::Wrong:
        if (lettersContainer) {
            tweens.ShakeRotation(*lettersContainer, SHAKE_DURATION, SHAKE_ROTATION, SHAKE_VIBRATO,
                                 SHAKE_RANDOMNESS, true);
            tweens.ShakePosition(*lettersContainer, SHAKE_DURATION, SHAKE_POSITION, SHAKE_VIBRATO,
                                 SHAKE_RANDOMNESS, true);
        }
        Tint(colorSelectWrong, TINT_DURATION, fadeOut);
        break;
    case SelectionOutcome::AlreadyFound:
        if (lettersContainer)
            AnimationUtility::StretchAnimation(*lettersContainer, NOD_SCALE, 1.f, NOD_SECONDS, 0.f);
        Tint(colorAlreadyFound, TINT_DURATION, fadeOut);
        ShowMessage(MESSAGE_ALREADY_FOUND);
        break;
    case SelectionOutcome::NewExtraWord:
        // No follow-up here: FlyToExtraWords starts the fade itself, and a second one would
        // compete with it.
        Tint(colorNewExtraWord, EXTRA_TINT_SECONDS, {});
        FlyToExtraWords(shown);
        ShowMessage(MESSAGE_EXTRA_WORD);
        break;
    case SelectionOutcome::KnownExtraWord:
        if (lettersContainer)
            AnimationUtility::StretchAnimation(*lettersContainer, DIM_SCALE, 1.f, DIM_SECONDS, 0.f);
        // Two fades in a row: opacity sinks to 0.45 within 0.15 s, then the tint ends at 0.2 s and
        // fadeOut takes it from there to 0.
        Fade(DIM_ALPHA, 0.f, DIM_SECONDS, {});
        Tint(colorKnownExtraWord, TINT_DURATION, fadeOut);
        ShowMessage(MESSAGE_ALREADY_FOUND);
        break;
    }
}

// Without a background image a plain delay of the same length stands in, so the fade-out that
// follows still comes at its usual time.
void LettersSelected::Tint(ww::Color color, float duration, std::function<void()> then) {
    if (boardSelectWord)
        AnimationUtility::Color(*boardSelectWord, color, duration, 0.f, std::move(then));
    else if (then)
        Delay(duration, std::move(then));
}

// A target set by hand wins over the tracker's point. The result is null when neither exists, and
// the strip then fades without flying.
ww::Node* LettersSelected::ExtraWordTarget() const {
    if (extraWordTarget)
        return extraWordTarget;
    auto* game = GameManager::TryInstance();
    auto* tracker = game ? dynamic_cast<ExtraWord*>(game->GetExtraWord()) : nullptr;
    return tracker ? tracker->GetExtraWordPoint() : nullptr;
}

void LettersSelected::FlyToExtraWords(int shown) {
    ww::Node* target = ExtraWordTarget();
    if (lettersContainer && target) {
        // Move, shrink and fade all last 0.35 s, so the row vanishes as it arrives.
        AnimationUtility::Move(*lettersContainer, target->Rect().WorldPosition(), EXTRA_FLY_SECONDS, 0.f)
            .SetEase(ww::Ease::InQuad);
        AnimationUtility::Scale(*lettersContainer, EXTRA_FLY_SCALE, EXTRA_FLY_SECONDS, 0.f);
    }
    // The pill stays behind and fades with the tiles; the row comes home once it is out of sight.
    Fade(0.f, 0.f, EXTRA_FLY_SECONDS, [this, shown] {
        // If a new selection is already on the strip, its own StopFades has brought the row home
        // and this late step must leave it alone.
        if (shown == showing)
            RestContainer();
    });
}

void LettersSelected::ShowMessage(const char* key) {
    if (!messageText || !messageGroup)
        return;
    std::string text;
    if (auto* localization = LocalizationManager::TryInstance())
        text = localization->SearchLocalization(key);
    if (text.empty()) // no language table: the English words
        text = std::string(key) == MESSAGE_EXTRA_WORD ? "Extra word!" : "Already found";
    messageText->text = text;
    ww::TweenEngine& tweens = GetScene().Tweens();
    ww::Node& node = messageGroup->GetNode();
    // A message may still be popping or fading; its old tweens would pull down the opacity and
    // scale set below.
    tweens.KillTarget(*messageGroup);
    tweens.KillTarget(node);
    messageGroup->alpha = 1.f;
    node.Rect().SetLocalScale(MESSAGE_POP_FROM);
    tweens.Scale(node, 1.f, MESSAGE_POP_SECONDS).SetEase(ww::Ease::OutBack);
    // The fade waits for the pop and the hold, 0.12 + 0.7 = 0.82 s, and the message is gone after
    // about 1.07 s.
    AnimationUtility::Fade(*messageGroup, 0.f, MESSAGE_FADE_SECONDS,
                           MESSAGE_POP_SECONDS + MESSAGE_HOLD_SECONDS);
}

// The scale is reset too, since the pop may be stopped partway between 0.8 and 1.
void LettersSelected::HideMessage() {
    if (!messageGroup)
        return;
    GetScene().Tweens().KillTarget(*messageGroup);
    GetScene().Tweens().KillTarget(messageGroup->GetNode());
    messageGroup->alpha = 0.f;
    messageGroup->GetNode().Rect().SetLocalScale(1.f);
}

// The counter goes up first, as in OnSelectedWord, so that stopping the tint cannot start a fade
// for the strip being hidden.
void LettersSelected::HideNow() {
    ++showing;
    StopFades();
    HideMessage();
    if (fadeTween)
        fadeTween->SetValueCanvas(0.f);
    ReturnAll();
    selectedWord.clear();
}
