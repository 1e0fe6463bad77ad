/*
 * Moves one pooled letter cell between hidden, hint on its way and shown. SetUp returns the cell
 * to hidden by making its text transparent, and CanShowHint reads that transparency back together
 * with hintPending, so no separate flag holds the state. ShowHint opens the letter after a delay,
 * while AnimationFoundLetter and Reveal open it at once. Each SetUp raises setUpCount, which lets
 * a delayed hint notice that the cell has since been given another letter.
 */
#include "daily/LetterSuggestQuoteModeObj.h"

#include <algorithm>
#include <cmath>

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/Scene.h"
#include "platform/TweenEngine.h"
#include "platform/Text.h"
#include "progression/ThemeManager.h"
#include "ui/AnimationUtility.h"
#include "ui/PoolsManager.h"

namespace {

// The colour the theme names, or the one given when the theme has no such name.
ww::Color ThemeColor(ThemeManager& themes, const std::string& name, ww::Color fallback) {
    for (const auto& c : themes.GetCurrentThemeData().themesColorDataList)
        if (c.themeColorName == name)
            return c.themeColor;
    return fallback;
}

} // namespace

void LetterSuggestQuoteModeObj::ResolveColors() {
    auto* themes = ThemeManager::TryInstance();
    if (!themes)
        return;
    // The field's present value is the fallback, so a name missing from a new theme keeps the
    // colour resolved last.
    colorLineNormal = ThemeColor(*themes, colorLineNormalName, colorLineNormal);
    colorLineSelected = ThemeColor(*themes, colorLineSelectedName, colorLineSelected);
    colorTextHint = ThemeColor(*themes, colorTextHintName, colorTextHint);
    colorTextFound = ThemeColor(*themes, colorTextFoundName, colorTextFound);
}

void LetterSuggestQuoteModeObj::SetUp(const std::string& cellLetter) {
    // Cells are set up again on each reuse, so the theme subscription is made just once; a second
    // one would repaint the cell twice for each change.
    if (!isInit) {
        isInit = true;
        if (auto* themes = ThemeManager::TryInstance())
            themeConnection = themes->UpdateTheme.Subscribe([this](int) {
                const bool shown = CanShowHint();
                ResolveColors();
                if (lineImage && lineImage->GetNode().ActiveSelf())
                    lineImage->color = colorLineNormal;
                // An unopened letter is left alone: the found colour would bring its alpha back
                // and give the letter away.
                if (shown && letterText)
                    letterText->color = colorTextFound;
            });
        ResolveColors();
    }
    ++setUpCount;
    letter = cellLetter;
    hintPending = false;
    // A pulse still running would go on scaling the node after the scale is put back to 1 below.
    GetScene().Tweens().KillTarget(GetNode());
    GetScene().Tweens().KillTarget(*this);
    GetRect().SetLocalScale(1.f);
    SetLetter(cellLetter);
    VisibleNumHint(false);
    if (lineImage) {
        lineImage->GetNode().SetActive(true);
        lineImage->color = colorLineNormal;
    }
    // Alpha 0 is what marks the letter as hidden for CanShowHint.
    SetColorLetter(colorTextFound.WithAlpha(0.f));
    // The letter's own width, so that the word reads as it is written (an "i" narrower than an "M").
    width = MeasureWidth();
    GetRect().SetSize({width, GetRect().Size().y});
}

float LetterSuggestQuoteModeObj::MeasureWidth() const {
    const float measured = letterText ? letterText->PreferredSize().x : 0.f;
    return std::max(measured, MIN_WIDTH);
}

void LetterSuggestQuoteModeObj::SetTextScale(float scale, float rowHeight) {
    if (!letterText)
        return;
    if (fullSize == 0)
        fullSize = letterText->fontSize;
    // Always scaled from fullSize, not from the present size, so repeated calls do not add up: a
    // full size of 80 gives 72 at 0.9, then 65 at 0.81.
    letterText->fontSize = static_cast<int>(std::lround(static_cast<float>(fullSize) * scale));
    width = MeasureWidth();
    GetRect().SetSize({width, rowHeight});
}

bool LetterSuggestQuoteModeObj::CanShowHint() const {
    // The cast drops the fraction, so an alpha of 0.6 still counts as hidden and 1 as shown.
    return hintPending || (letterText && static_cast<int>(letterText->color.a) != 0);
}

void LetterSuggestQuoteModeObj::ShowHint() {
    if (hintPending)
        return;
    hintPending = true;
    if (auto* pools = PoolsManager::TryInstance())
        if (ww::Node* effect = pools->RegisterEffectHint()) {
            effect->Rect().SetWorldPosition(lineImage ? lineImage->GetNode().Rect().WorldPosition()
                                                      : GetRect().WorldPosition());
            if (auto* burst = effect->GetComponent<ww::ParticleBurst>())
                burst->Play();
        }
    // The count is captured by value; if SetUp runs before the delay ends, the numbers differ and
    // the new letter stays hidden.
    const int count = setUpCount;
    GetScene().Tweens().Call(HINT_REVEAL_DELAY, [this, count] {
        if (count != setUpCount || !GetNode().ActiveSelf())
            return; // the cell went back to its pool meanwhile
        SetColorLetter(colorTextHint);
        if (lineImage)
            lineImage->GetNode().SetActive(false);
        VisibleNumHint(false);
        Pulse();
    }).SetId(this);
}

void LetterSuggestQuoteModeObj::AnimationFoundLetter() {
    hintPending = false;
    SetColorLetter(colorTextFound);
    VisibleNumHint(false);
    if (lineImage)
        lineImage->GetNode().SetActive(false);
    Pulse();
}

void LetterSuggestQuoteModeObj::Reveal(bool hint) {
    hintPending = false;
    SetColorLetter(hint ? colorTextHint : colorTextFound);
    VisibleNumHint(false);
    if (lineImage)
        lineImage->GetNode().SetActive(false);
}

void LetterSuggestQuoteModeObj::Pulse() {
    ww::Node& node = GetNode();
    AnimationUtility::Scale(node, PULSE_SCALE, PULSE_SECONDS, 0.f,
                            [&node] { AnimationUtility::Scale(node, 1.f, PULSE_SECONDS, 0.f); });
}

void LetterSuggestQuoteModeObj::SetLineColor(bool select) {
    if (lineImage)
        lineImage->color = select ? colorLineSelected : colorLineNormal;
}

void LetterSuggestQuoteModeObj::SetNumHint(int value) {
    if (numText)
        numText->text = std::to_string(value);
}

void LetterSuggestQuoteModeObj::VisibleNumHint(bool visible) {
    if (hintObj)
        hintObj->SetActive(visible);
}
