/*
 * Plays the result layer of a win: the crown, a banner, the centre group, the key and the chapter
 * clip. PlayStartWinAnimation runs first and KeyAnimation after it, and both report their end
 * through a callback. For a completed chapter the second callback is kept in finishAction until
 * the clip ends. ResetAnimation restores the starting pose for a new level and before a new show,
 * while FinishAnimation jumps to the end pose.
 */
#include "play/NormalModeAnimation.h"

#include "core/GameManager.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "ui/AnimationUtility.h"

namespace {
// Puts the node where the point stands. Siblings share their parent's space, which stays valid while
// that parent is scaled to nothing (the centre group is, between two results).
void PlaceAt(ww::Node& node, const ww::Node& point, bool withRotation) {
    if (node.Parent() == point.Parent())
        node.Rect().SetLocalPosition(point.Rect().LocalPosition());
    else
        node.Rect().SetWorldPosition(point.Rect().WorldPosition());
    if (withRotation)
        node.Rect().SetLocalRotation(point.Rect().LocalRotation());
}

void Hide(ww::ParticleBurst* effect) {
    if (!effect)
        return;
    effect->Stop();
    effect->GetNode().SetActive(false);
}
} // namespace

void NormalModeAnimation::Start() {
    connections += GameManager::PlayGameAction.Subscribe([this] { ResetAnimation(); });
    if (chapterClearAnimation)
        connections += chapterClearAnimation->onClipEnd.Subscribe([this](const std::string& clip) {
            // The same animator also plays CLIP_BEGIN, so the name is checked: only the end of the
            // chapter clip may release finishAction.
            if (clip == CLIP_CHAPTER)
                PlayAnimationChapterClear();
        });
    ResetAnimation();
}

void NormalModeAnimation::StopResult() {
    StopAllTasks();
    // The callback is dropped, not called, and this happens before the animator stops, so an end
    // event raised by Stop would find nothing to run.
    finishAction = nullptr;
    if (chapterClearAnimation)
        chapterClearAnimation->Stop();
    Hide(effectReward);
    Hide(effectLight);
    if (crownWin)
        AnimationUtility::ClearAnimation(crownWin->GetNode());
}

void NormalModeAnimation::ResetAnimation() {
    // A new level may start while a result still runs: its tasks and tweens must not move the fresh
    // layer, and its waiting callback belongs to a flow that is over.
    StopResult();
    if (crownWin) {
        ww::Node& crown = crownWin->GetNode();
        crownWin->color = ww::Color::White().WithAlpha(0.f);
        if (pointCrownMoveA)
            crown.Rect().SetWorldPosition(pointCrownMoveA->Rect().WorldPosition());
        crown.Rect().SetLocalScale(1.2f);
    }
    // Scale 0 hides both banners and the centre group; PlayStartWinAnimation then brings back only
    // the banner that fits the result.
    for (ww::Node* n : {bannerlevelClear, bannerChapterClear, centerObj})
        if (n) {
            AnimationUtility::ClearAnimation(*n);
            n->Rect().SetLocalScale(0.f);
        }
    if (treasureHead && pointTreasureHeadStart) {
        AnimationUtility::ClearAnimation(*treasureHead);
        PlaceAt(*treasureHead, *pointTreasureHeadStart, true);
    }
    if (keyWinObj && pointKeyWinStart) {
        AnimationUtility::ClearAnimation(*keyWinObj);
        PlaceAt(*keyWinObj, *pointKeyWinStart, true);
        keyWinObj->Rect().SetLocalScale(1.f);
    }
    for (ww::Graphic* g : graphics)
        if (g)
            g->color.a = 1.f;
}

void NormalModeAnimation::PlayStartWinAnimation(bool chapterComplete, std::function<void()> callBack) {
    ResetAnimation();
    ww::Node* banner = chapterComplete ? bannerChapterClear : bannerlevelClear;
    if (crownWin) {
        ww::Node& crown = crownWin->GetNode();
        AnimationUtility::Color(*crownWin, ww::Color::White(), 0.15f, 0.f);
        // Without point B the crown moves to where it already stands, so the second step, which
        // hangs on the end of this move, still follows.
        const ww::Vec2 b =
            pointCrownMoveB ? pointCrownMoveB->Rect().WorldPosition() : crown.Rect().WorldPosition();
        AnimationUtility::Move(crown, b, 0.6f, 0.f, [this, &crown] {
            if (pointCrownMoveC)
                AnimationUtility::MoveRectTransform(crown, pointCrownMoveC->Rect().WorldPosition(), 0.4f,
                                                    0.1f);
            AnimationUtility::Scale(crown, 1.f, 0.4f, 0.1f);
        });
    }
    if (banner)
        AnimationUtility::StretchAnimation(*banner, 1.3f, 1.f, 0.3f, 0.15f);
    if (chapterClearAnimation)
        chapterClearAnimation->Play(CLIP_BEGIN);
    // The centre group's stretch carries the callback; without that group a timer does, so the
    // caller is not left waiting. Its 1.2 s outlast the crown, which needs 0.6 + 0.1 + 0.4 = 1.1
    // s.
    if (centerObj)
        AnimationUtility::StretchAnimation(*centerObj, 1.3f, 1.f, 0.3f, 0.6f, std::move(callBack));
    else
        Delay(1.2f, std::move(callBack));
}

void NormalModeAnimation::KeyAnimation(bool chapterComplete, std::function<void()> callBack) {
    if (effectLight)
        effectLight->GetNode().SetActive(chapterComplete);
    auto then = [this, chapterComplete, callBack = std::move(callBack)]() mutable {
        if (!chapterComplete) {
            if (callBack)
                callBack();
            return;
        }
        // From here the callback waits for the end of the clip, which starts 0.3 s later. The
        // reward effect follows 2.3 s into the clip, about 2.6 s after this point.
        finishAction = std::move(callBack);
        if (effectLight)
            effectLight->Play();
        Delay(0.3f, [this] {
            if (!chapterClearAnimation || !chapterClearAnimation->Play(CLIP_CHAPTER)) {
                // Without the clip nothing would ever end the wait.
                PlayAnimationChapterClear();
                return;
            }
            Delay(2.3f, [this] {
                if (!effectReward)
                    return;
                ww::Node& effect = effectReward->GetNode();
                effect.SetActive(true);
                if (pointEffectReward)
                    PlaceAt(effect, *pointEffectReward, false);
                effectReward->Play();
            });
        });
    };
    if (keyWinObj)
        AnimationUtility::StretchAnimation(*keyWinObj, 2.f, 1.f, 0.2f, 0.1f, std::move(then));
    else
        Delay(0.5f, std::move(then));
}

// A pending callback is dropped by StopResult, so this is for a caller that no longer waits, as
// after a skip. The crown rests at point C, or at B when there is no C; with neither it stays
// where it is.
void NormalModeAnimation::FinishAnimation(bool chapterComplete) {
    StopResult();
    if (crownWin) {
        ww::Node& crown = crownWin->GetNode();
        crownWin->color = ww::Color::White();
        if (ww::Node* rest = pointCrownMoveC ? pointCrownMoveC : pointCrownMoveB)
            crown.Rect().SetWorldPosition(rest->Rect().WorldPosition());
        crown.Rect().SetLocalScale(1.f);
    }
    ww::Node* banner = chapterComplete ? bannerChapterClear : bannerlevelClear;
    for (ww::Node* n : {banner, centerObj})
        if (n) {
            AnimationUtility::ClearAnimation(*n);
            n->Rect().SetLocalScale(1.f);
        }
    if (keyWinObj) {
        AnimationUtility::ClearAnimation(*keyWinObj);
        if (pointKeyWinStart)
            PlaceAt(*keyWinObj, *pointKeyWinStart, true);
        keyWinObj->Rect().SetLocalScale(1.f);
    }
}

void NormalModeAnimation::PlayAnimationChapterClear() {
    auto action = std::move(finishAction);
    // A moved-from std::function has no specified content, hence the explicit null. Clearing it
    // before the call lets the callback run at most once and lets it start a new show that sets
    // finishAction again.
    finishAction = nullptr;
    if (action)
        action();
}
