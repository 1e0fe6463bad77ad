/*
 * Drives a progress bar in stages: the fill moves first, then the label pulses and takes its new
 * text, and last the caller's callback runs. SetUp must come before UpdateProgress, because it
 * stores the total and the share of one step that later fills and labels are computed from. The
 * image, label and canvas group are each optional.
 */
#include "ui/ProgressSliderObj.h"

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "ui/AnimationUtility.h"

std::string ProgressSliderObj::Label(int progress) const {
    return std::to_string(progress) + "/" + std::to_string(totalProgress);
}

void ProgressSliderObj::SetUp(int total, int progress) {
    totalProgress = total;
    // With a total of 4, perCent is 0.25, so progress 3 fills 0.75 and the label reads 3/4.
    perCent = total > 0 ? 1.f / static_cast<float>(total) : 0.f;
    SetProgressFill(perCent * static_cast<float>(progress));
    SetProgressText(Label(progress));
}

void ProgressSliderObj::UpdateProgress(int progressTo, float delay, std::function<void()> callBack) {
    auto showCount = [this, progressTo, callBack = std::move(callBack)]() mutable {
        auto finish = [this, progressTo, callBack = std::move(callBack)] {
            SetProgressText(Label(progressTo));
            if (callBack)
                callBack();
        };
        if (progressText)
            AnimationUtility::StretchAnimation(progressText->GetNode(), LABEL_STRETCH, 1.f,
                                               LABEL_STRETCH_DURATION, 0.f, std::move(finish));
        else
            finish();
    };
    // Progress past the total fills the bar to 1, while the label still shows the count as given,
    // such as 5/4.
    const float fill = ww::Clamp01(perCent * static_cast<float>(progressTo));
    // Without an image the wait is still delay plus FILL_DURATION, so the label keeps its timing.
    if (progressImage)
        AnimationUtility::ProgressSlider(*progressImage, fill, delay, FILL_DURATION, std::move(showCount));
    else
        Delay(delay + FILL_DURATION, std::move(showCount));
}

void ProgressSliderObj::Fade(float value, float animDuration, float delay, std::function<void()> callBack) {
    if (progressCanvas)
        AnimationUtility::Fade(*progressCanvas, value, animDuration, delay, std::move(callBack));
}

void ProgressSliderObj::SetCanvas(float value) {
    if (progressCanvas)
        progressCanvas->alpha = value;
}

void ProgressSliderObj::SetProgressText(const std::string& text) {
    if (progressText)
        progressText->text = text;
}

void ProgressSliderObj::SetProgressFill(float fill) {
    if (progressImage)
        progressImage->fillAmount = ww::Clamp01(fill);
}

ww::RectTransform* ProgressSliderObj::GetProgressRect() const {
    return progressImage ? &progressImage->GetNode().Rect() : nullptr;
}
