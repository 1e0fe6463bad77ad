/*
 * Plays the intro of a round as one coroutine: each countdown step flies a picture and a number,
 * then the title flies, the overlay fades and the caller's action runs. The steps are paced by
 * completions that the tweens' callbacks fulfil. A flight ends with its item faded out, so the
 * colours noted in Start are put back before the next one. countMatchIndex picks the title; it
 * returns to 1 at the match-start event and moves on through NextMatch.
 */
#include "versus/VersusAnimaton.h"

#include "core/GameManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Completion.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/Text.h"
#include "services/LocalizationString.h"
#include "ui/AnimationUtility.h"
#include "versus/MultiplayerManager.h"
#include "versus/VersusBotScreenObj.h"
#include "versus/VersusText.h"

namespace {

// The three legs of a flight, chained on the tweens' own callbacks so that a flight lasts exactly its
// legs; the colour goes to the target during the second half of the last leg.
void Fly(ww::Node& item, ww::Graphic& graphic, const VersusAnimationStartGameData& data, ww::Color target,
         std::function<void()> done) {
    auto at = [](ww::RectTransform* r, ww::Node& fallback) {
        return r ? r->WorldPosition() : fallback.Rect().WorldPosition();
    };
    // The points are read once, before the item moves, so later legs do not need the path data any
    // more. A null point stands for the item's position at this moment.
    const ww::Vec2 a = at(data.centerAPoint, item), b = at(data.centerBPoint, item),
                   e = at(data.endPoint, item);
    const float move = data.animDurationMove, center = data.animDurationMoveCenter;
    ww::Node* node = &item;
    ww::Graphic* g = &graphic;
    AnimationUtility::MoveRectTransform(item, a, move, 0.f, [node, g, b, e, move, center, target, done] {
        AnimationUtility::MoveRectTransform(*node, b, center, 0.f, [node, g, e, move, target, done] {
            // With a leg of 0.3 s the colour waits 0.15 s and then changes for 0.15 s, ending
            // together with the move. Only the move reports the end of the flight.
            AnimationUtility::Color(*g, target, move * 0.5f, move * 0.5f);
            AnimationUtility::MoveRectTransform(*node, e, move, 0.f, done);
        });
    });
}

} // namespace

VersusAnimaton::VersusAnimaton() = default;
VersusAnimaton::~VersusAnimaton() = default;

void VersusAnimaton::Start() {
    connections += GameManager::PlayGameAction.Subscribe([this] { countDownStartGame = 0; });
    // Must be read before the first flight, which leaves the text with zero alpha.
    if (numCountDownText)
        colorNumTextOrigin = numCountDownText->color;
    if (imageCountDown)
        colorNumbImageOrigin = imageCountDown->color;
    if (fadeTweenStartGame) {
        fadeTweenStartGame->alpha = 0.f;
        fadeTweenStartGame->blocksRaycasts = false;
    }
    roundLocalizationString = std::make_unique<LocalizationString>(roundLocalizationName);
    finalRoundLocalizationString = std::make_unique<LocalizationString>(finalRoundLocalizationName);
    connections += VersusBotScreenObj::PlayGameVersusAction.Subscribe([this] { countMatchIndex = 1; });
}

int VersusAnimaton::MatchCount() const {
    // The callback wins over the manager; with neither, the match counts as a single round.
    if (matchCount)
        return matchCount();
    if (auto* manager = MultiplayerManager::TryInstance())
        return manager->GetCurrentMultiplayerMode().match;
    return 1;
}

std::string VersusAnimaton::RoundTitle() const {
    // In a match of 3, rounds 1 and 2 get the word with their number and round 3 the final title.
    // A match of 1 shows the final title at once.
    if (countMatchIndex < MatchCount())
        return VersusText::Of(roundLocalizationString) + " " + std::to_string(countMatchIndex);
    return VersusText::Of(finalRoundLocalizationString);
}

void VersusAnimaton::PlayAnimationStartGame(std::function<void()> finishAction) {
    // An intro still under way has to end first, or two routines would move the same text and
    // picture. The overlay's old fade is cleared below for the same reason: it would go on
    // lowering the alpha.
    StopRoutines();
    if (fadeTweenStartGame) {
        AnimationUtility::ClearAnimation(fadeTweenStartGame->GetNode());
        fadeTweenStartGame->alpha = 1.f;
        fadeTweenStartGame->blocksRaycasts = true;
    }
    countDownStartGame = 0;
    StartRoutine(StartGame(std::move(finishAction)));
}

ww::Routine VersusAnimaton::StartGame(std::function<void()> finishAction) {
    playing = true;
    auto* sound = GetServices().sound;
    for (;;) {
        // This wait also comes before the pass that leaves the loop. Three pictures thus give four
        // waits (0.8 s), and with four flights of 0.9 s, the fade and the last delay the total is
        // 4.8 s.
        co_await ww::Wait(STEP_DELAY);
        // PlayGameAction also sets the counter to zero, so this pass works from its own copy.
        const int step = countDownStartGame;
        if (step >= static_cast<int>(countDownNumberSprites.size()))
            break;
        const auto index = static_cast<std::size_t>(step);
        ww::Completion<> flown;
        if (imageCountDown && index < imageAnimationStartGameDatas.size()) {
            const auto& path = imageAnimationStartGameDatas[index];
            if (path.startPoint)
                imageCountDown->Rect().SetWorldPosition(path.startPoint->WorldPosition());
            imageCountDown->sprite = countDownNumberSprites[index];
            imageCountDown->color = colorNumbImageOrigin;
        }
        if (numCountDownText && index < textAnimationStartGameDatas.size()) {
            const auto& path = textAnimationStartGameDatas[index];
            if (path.startPoint)
                numCountDownText->Rect().SetWorldPosition(path.startPoint->WorldPosition());
            // The numbers count up: step 0 shows 1.
            numCountDownText->text = std::to_string(step + 1);
            numCountDownText->color = colorNumTextOrigin;
        }
        if (imageCountDown)
            imageCountDown->GetNode().SetActive(true);
        if (sound)
            sound->Play("count_time");
        // No callback is passed, as the picture's flight decides how long the step lasts.
        if (numCountDownText && index < textAnimationStartGameDatas.size())
            Fly(numCountDownText->GetNode(), *numCountDownText, textAnimationStartGameDatas[index],
                colorNumTextOrigin.WithAlpha(0.f), {});
        if (imageCountDown && index < imageAnimationStartGameDatas.size())
            Fly(imageCountDown->GetNode(), *imageCountDown, imageAnimationStartGameDatas[index],
                colorNumbImageOrigin.WithAlpha(0.f), flown.Callback());
        else
            co_await ww::Wait(
                textAnimationStartGameDatas.empty() ? 0.f : textAnimationStartGameDatas[0].Duration());
        // Same condition as the one that started the flight: without a flight nothing would fulfil
        // the completion.
        if (imageCountDown && index < imageAnimationStartGameDatas.size())
            co_await flown;
        ++countDownStartGame;
    }

    const std::string title = RoundTitle();
    if (roundMatchText)
        roundMatchText->text = title;
    if (sound)
        sound->Play("multiplayer_ready");
    ww::Completion<> titled;
    // Without a text or path the callback fires inside this call, before the await below is
    // reached.
    AnimationInforGame(title, titled.Callback());
    co_await titled;
    if (fadeTweenStartGame) {
        ww::Completion<> faded;
        AnimationUtility::Fade(*fadeTweenStartGame, 0.f, FADE_SECONDS, fadeDelay, faded.Callback());
        co_await faded;
        // Input stays blocked through the whole fade and is let through only afterwards.
        fadeTweenStartGame->blocksRaycasts = false;
    }
    co_await ww::Wait(FINISH_DELAY);
    // Cleared before the action runs, so code called from it already sees IsPlaying() as false.
    playing = false;
    if (finishAction)
        finishAction();
}

void VersusAnimaton::AnimationInforGame(const std::string& infor, std::function<void()> callBack) {
    // The callback has to run even when there is nothing to show, since the intro and the round
    // end both wait for it to go on.
    if (!numCountDownText || textAnimationStartGameDatas.empty()) {
        if (callBack)
            callBack();
        return;
    }
    const auto& path = textAnimationStartGameDatas[0];
    if (path.startPoint)
        numCountDownText->Rect().SetWorldPosition(path.startPoint->WorldPosition());
    numCountDownText->text = infor;
    numCountDownText->color = colorNumTextOrigin;
    if (imageCountDown)
        imageCountDown->GetNode().SetActive(true);
    Fly(numCountDownText->GetNode(), *numCountDownText, path, colorNumTextOrigin.WithAlpha(0.f),
        std::move(callBack));
}
