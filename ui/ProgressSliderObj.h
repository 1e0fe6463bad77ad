#pragma once
// A progress bar with a "done/total" label: an image filled from 0 to 1 and an optional canvas group
// for fading the whole bar. A total of 0 or less shows an empty bar instead of dividing by zero.
#include <functional>
#include <string>

#include "core/MonoHandler.h"

namespace ww {
class Text;
class Image;
class CanvasGroup;
class RectTransform;
} // namespace ww

class ProgressSliderObj : public MonoHandler {
public:
    static constexpr float FILL_DURATION = 0.2f;
    static constexpr float LABEL_STRETCH = 1.3f;
    static constexpr float LABEL_STRETCH_DURATION = 0.2f;

    ww::Text* progressText = nullptr;
    ww::Image* progressImage = nullptr;
    ww::CanvasGroup* progressCanvas = nullptr;
    float perCent = 0.f;
    int totalProgress = 0;

    void SetUp(int total, int progress);
    // After delay the fill moves to progressTo; then the label pulses and shows the new count.
    void UpdateProgress(int progressTo, float delay, std::function<void()> callBack = {});
    void Fade(float value, float animDuration, float delay, std::function<void()> callBack = {});
    void SetCanvas(float value);
    void SetProgressText(const std::string& text);
    void SetProgressFill(float fill);
    ww::RectTransform* GetProgressRect() const;

private:
    std::string Label(int progress) const;
};
