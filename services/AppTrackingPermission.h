#pragma once
// The app-tracking permission prompt of the one mobile system that has one (from its version
// minimumVersionShowTracking on). No other platform asks: on this one the component only writes a
// diagnostic line at start saying that the tracking status is left alone. Nothing relies on it.
#include "core/MonoHandler.h"

class AppTrackingPermission : public MonoHandler {
public:
    static constexpr const char* LEFT_ALONE_LINE =
        "[AppTrackingPermission] No app-tracking prompt on this platform: the tracking status is left alone";

    float minimumVersionShowTracking = 14.5f;

protected:
    void Start() override;
};
