/*
 * Fixes the start moment once from the configured parts, then compares the clock with it until the
 * component disables itself.
 */
#include "ui/TimeActivityFeature.h"

#include "core/DataManager.h"
#include "platform/DateTimeSource.h"
#include "platform/Services.h"

void TimeActivityFeature::Start() {
    dtStart = {yearActiveFeature, monthActiveFeature,  dayActiveFeature,
               hourActiveFeature, minuteActiveFeature, 1};
    Check();
}

void TimeActivityFeature::Update(float dt) {
    (void)dt;
    Check();
}

void TimeActivityFeature::Check() {
    if (!Enabled())
        return;
    const ww::DateTimeSource* clock = GetServices().clock;
    // A missing clock counts as not yet, so the check repeats next frame; a time equal to dtStart
    // already passes.
    if (!clock || clock->Now() < dtStart)
        return;
    if (!dataNameActiveFeature.empty()) {
        // Stored before the event is raised, so a listener reading the key gets the new value.
        if (DataManager* data = DataManager::Instance())
            data->SetBool(dataNameActiveFeature, activeFeature);
        ActiveFeatureAction.Invoke(activeFeature);
    }
    SetEnabled(false);
}
