/*
 * Runs one letter tile: sets it up hidden at scale zero, paints it for its selected state and
 * plays its appear, shuffle, hint and win animations. SetSelected changes the selected flag and
 * paints, while ApplyTheme reloads colours and fonts and paints the state already held, so a theme
 * change in mid-selection keeps the letter lit. SetUp comes before AnimationStartGame, which grows
 * the tile back to scaleBegin. The counter and its badge change together through
 * UpdateSelectRemain, and the badge also depends on a flag held by the wheel.
 */
#include "play/LetterObj.h"

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "play/LetterObjManager.h"
#include "progression/ThemeManager.h"
#include "ui/AnimationUtility.h"
#include "ui/PoolsManager.h"

namespace {
// Falls back to the built-in theme when there is no theme manager, so painting works either way.
const ThemeData& CurrentTheme() {
    auto* themes = ThemeManager::TryInstance();
    return themes ? themes->GetCurrentThemeData() : ThemeManager::BuiltInTheme();
}
} // namespace

void LetterObj::SetUp(const std::string& letter) {
    GetNode().Rect().SetLocalScale(0.f);
    // SetUp runs again each time the pool hands the letter out, so the subscription is made once
    // and kept; a second one would repaint the letter twice per theme change.
    if (!themeConnection.Connected())
        if (auto* themes = ThemeManager::TryInstance())
            themeConnection = themes->UpdateTheme.Subscribe([this](int) { ApplyTheme(); });
    SetLetter(letter);
    if (hintObj)
        hintObj->SetActive(false);
    Clicked = true;
    numSelectRemain = 0;
    if (selectRemainText)
        selectRemainText->text = "0";
    ApplyTheme();
    SetSelected(false, false);
}

void LetterObj::ApplyTheme() {
    const ThemeData& theme = CurrentTheme();
    if (auto* themes = ThemeManager::TryInstance()) {
        colorTextNormal = themes->SearchThemeColorData(colorTextNormalName);
        colorTextSelected = themes->SearchThemeColorData(colorTextSelectedName);
    } else {
        colorTextNormal = colorTextSelected = ww::Color::White();
    }
    fontNormal = theme.fontNormal;
    fontSelect = theme.fontSelected;
    if (blockImage)
        blockImage->SetEnabled(theme.blockNormal.IsSet());
    if (letterText) {
        letterText->autoSize = true;
        letterText->maxSize = static_cast<int>(theme.letterObjMaxFontSize);
        // Keeps the range in order when the theme's maximum lies below the label's own minimum: a
        // minimum of 40 against a maximum of 30 becomes 30.
        letterText->minSize = std::min(letterText->minSize, letterText->maxSize);
    }
    // Repaint in the current state with the new look.
    const bool isSelected = selected;
    if (letterText)
        letterText->color = isSelected ? colorTextSelected : colorTextNormal;
    if (letterText) {
        letterText->bold = (isSelected ? fontSelect : fontNormal).bold;
        letterText->display = (isSelected ? fontSelect : fontNormal).display;
    }
    if (blockImage)
        (isSelected ? theme.blockSelected : theme.blockNormal).ApplyTo(*blockImage);
}

void LetterObj::SetSelected(bool isSelected, bool useAnimation) {
    selected = isSelected;
    const ThemeData& theme = CurrentTheme();
    SetColorLetter(isSelected ? colorTextSelected : colorTextNormal);
    if (letterText) {
        letterText->bold = (isSelected ? fontSelect : fontNormal).bold;
        letterText->display = (isSelected ? fontSelect : fontNormal).display;
    }
    if (blockImage)
        (isSelected ? theme.blockSelected : theme.blockNormal).ApplyTo(*blockImage);
    if (useAnimation)
        AnimationUtility::StretchAnimation(GetNode(), SELECT_SCALE * scaleBegin, scaleBegin, SELECT_DURATION,
                                           0.f);
}

void LetterObj::AnimationStartGame(std::function<void()> callBack) {
    GetNode().Rect().SetLocalScale(0.f);
    AnimationUtility::StretchAnimation(GetNode(), APPEAR_SCALE * scaleBegin, scaleBegin, APPEAR_DURATION, 0.f,
                                       std::move(callBack));
}

void LetterObj::Shuffle(ww::Vec2 startPosition, ww::Vec2 newPosition, std::function<void()> callBack) {
    ww::Node& node = GetNode();
    // The second move starts from the end of the first, since both drive the same node's position.
    // The whole trip takes 0.2 + 0.1 + 0.2 = 0.5 s.
    AnimationUtility::MoveRectTransform(node, startPosition, SHUFFLE_MOVE_DURATION, 0.f,
                                        [&node, newPosition, callBack = std::move(callBack)]() mutable {
                                            AnimationUtility::MoveRectTransform(
                                                node, newPosition, SHUFFLE_MOVE_DURATION, SHUFFLE_PAUSE,
                                                std::move(callBack));
                                        });
}

void LetterObj::AnimationShowHint() {
    if (hintObj) {
        hintObj->Rect().SetLocalScale(1.f);
        AnimationUtility::StretchAnimation(*hintObj, HINT_SCALE, 1.f, HINT_DURATION, 0.f);
    }
    // The count stays the same; the call matters for RefreshBadge, which can turn the badge on
    // once the wheel's flag is set.
    UpdateSelectRemain(numSelectRemain);
}

void LetterObj::UpdateSelectRemain(int value) {
    numSelectRemain = value;
    if (selectRemainText)
        selectRemainText->text = std::to_string(value);
    RefreshBadge();
}

void LetterObj::RefreshBadge() {
    if (!hintObj)
        return;
    // The flag is read at each call. Changing isBoosterMagic alone leaves the badge as it is until
    // the next UpdateSelectRemain.
    auto* wheel = LetterObjManager::TryInstance();
    hintObj->SetActive(numSelectRemain > 0 && wheel && wheel->isBoosterMagic);
}

ww::RectTransform& LetterObj::HintPoint() {
    return hintObj ? hintObj->Rect() : GetNode().Rect();
}

ww::Routine LetterObj::AnimationComplete() {
    SetSelected(false, false);
    ww::Node& node = GetNode();
    AnimationUtility::Scale(node, 0.f, COMPLETE_DURATION, 0.f);
    // The shrink runs alongside this routine for 0.1 s, so after 0.08 s the burst starts just
    // before the tile is gone.
    co_await ww::Wait(COMPLETE_EFFECT_DELAY);
    auto* pools = PoolsManager::TryInstance();
    ww::Node* effect = pools ? pools->CreateEffectLetterWinGamePool() : nullptr;
    if (!effect)
        co_return;
    effect->Rect().SetWorldPosition(node.Rect().WorldPosition());
    effect->SetAsLastSibling();
    if (auto* burst = effect->GetComponent<ww::ParticleBurst>())
        burst->Play();
}
