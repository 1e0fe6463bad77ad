/*
 * Works out a device class from the window's shape, picks the top and bottom allowances for it and
 * applies them to the rectangle. Start makes the first pass itself, so the panel fits even when no
 * notifier exists.
 */
#include "ui/AdjustRectTransformForSafeArea.h"

#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "ui/AdjustActionRectTransformChanged.h"

// The tests run from the tallest class down, so the first limit reached decides: 2340 by 1080
// gives 2.17, a TallPhone; 2160 by 1080 gives 2.0, a RatioTwoPhone; 1920 by 1080 gives 1.78, a
// Phone.
AdjustRectTransformForSafeArea::DeviceClass AdjustRectTransformForSafeArea::Classify(float aspect) {
    if (aspect >= TALL_ASPECT)
        return DeviceClass::TallPhone;
    if (aspect >= RATIO_TWO_ASPECT)
        return DeviceClass::RatioTwoPhone;
    if (aspect >= PHONE_ASPECT)
        return DeviceClass::Phone;
    return DeviceClass::Tablet;
}

void AdjustRectTransformForSafeArea::Start() {
    if (auto* notifier = AdjustActionRectTransformChanged::TryInstance())
        notifier->AddLayoutChangeObserver(*this);
    NotifyLayoutChange();
}

void AdjustRectTransformForSafeArea::NotifyLayoutChange() {
    const ww::Viewport& v = GetScene().GetViewport();
    // The cast avoids integer division, and a window without width gets aspect 0 and so counts as
    // a Tablet.
    const float aspect = v.windowWidth > 0 ? static_cast<float>(v.windowHeight) / v.windowWidth : 0.f;
    const DeviceClass device = Classify(aspect);
    float top = 0.f, bottom = 0.f;
    switch (device) {
    case DeviceClass::TallPhone:
        top = topInsetTallPhone;
        bottom = bannerHeightTallPhone;
        break;
    case DeviceClass::RatioTwoPhone:
        top = topInsetRatioTwoPhone;
        bottom = bannerHeightPhone;
        break;
    case DeviceClass::Phone:
        bottom = bannerHeightPhone;
        break;
    case DeviceClass::Tablet:
        bottom = bannerHeightTablet;
        break;
    }
    if (!adjustForBannerAd)
        bottom = 0.f;
    GetRect().SetStretch(0.f, bottom, 0.f, top);
}
