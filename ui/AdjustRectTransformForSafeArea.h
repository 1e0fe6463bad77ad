#pragma once
// Fits a full-screen panel into the part of the screen that the player can use: it stretches its
// rectangle over the parent, keeps a top allowance on tall phones (where a notch or camera cutout sits)
// and, when asked, a bottom allowance for the banner advertisement, with heights per device class
// (tablet, phone, ratio-2 phone, taller phone) told apart by the screen's aspect ratio. It runs at start
// and after every settled layout change, and changes only its own rectangle.
#include "core/MonoHandler.h"
#include "ui/ILayoutChangeObserver.h"

class AdjustRectTransformForSafeArea : public MonoHandler, public ILayoutChangeObserver {
public:
    enum class DeviceClass { Tablet, Phone, RatioTwoPhone, TallPhone };

    // Height over width at or above which a screen counts as each class.
    static constexpr float PHONE_ASPECT = 1.5f;
    static constexpr float RATIO_TWO_ASPECT = 1.95f;
    static constexpr float TALL_ASPECT = 2.05f;

    bool adjustForBannerAd = false;
    // Canvas pixels.
    float bannerHeightPhone = 150.f;
    float bannerHeightTallPhone = 150.f;
    float bannerHeightTablet = 90.f;
    float topInsetRatioTwoPhone = 40.f;
    float topInsetTallPhone = 90.f;

    static DeviceClass Classify(float aspect);
    void NotifyLayoutChange() override;

protected:
    void Start() override;
};
