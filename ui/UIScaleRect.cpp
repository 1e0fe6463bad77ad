#include "ui/UIScaleRect.h"

#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "ui/AdjustActionRectTransformChanged.h"
#include "ui/UIScaleUitility.h"

void UIScaleRect::Start() {
    StartRoutine(StartUp());
}

ww::Routine UIScaleRect::StartUp() {
    co_await ww::Wait(waitTimeStartGame);
    if (auto* notifier = AdjustActionRectTransformChanged::TryInstance())
        notifier->AddLayoutChangeObserver(*this);
    NotifyLayoutChange();
}

void UIScaleRect::NotifyLayoutChange() {
    ww::RectTransform& rect = GetRect();
    float scale = 1.f;
    switch (scaleRectType) {
    case ScaleRectType::None:
        if (!rectOrigin)
            return;
        // The formula divides by the element's own scale; multiplying it back makes the result
        // independent of the scale set at the previous change (otherwise it would swing each time).
        scale = UIScaleUitility::ScaleRect(*rectOrigin, rect, scaleRatio) * rect.LocalScale().x;
        break;
    case ScaleRectType::Max_Value:
        if (!rectOrigin)
            return;
        scale = UIScaleUitility::ScaleRectValueMax(*rectOrigin, rect, scaleRatio);
        break;
    case ScaleRectType::Only_Width_Screen: {
        const float width = rect.Size().x;
        if (width <= 0.f)
            return;
        scale = static_cast<float>(GetScene().GetViewport().windowWidth) / width * scaleRatio;
        break;
    }
    }
    rect.SetLocalScale(scale);
}
