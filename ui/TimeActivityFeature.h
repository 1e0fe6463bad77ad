#pragma once
// Switches a feature at a configured moment: from start-up on it checks every frame whether the
// clock has reached dtStart; then, when a key is configured, it stores activeFeature under that key
// and raises ActiveFeatureAction, and it switches itself off for the rest of the run either way.
#include <string>

#include "core/MonoHandler.h"
#include "platform/DateTime.h"
#include "platform/Event.h"

class TimeActivityFeature : public MonoHandler {
public:
    std::string dataNameActiveFeature;
    bool activeFeature = false;
    int yearActiveFeature = 1;
    int monthActiveFeature = 1;
    int dayActiveFeature = 1;
    int hourActiveFeature = 1;
    int minuteActiveFeature = 1;
    ww::DateTime dtStart;
    ww::Event<bool> ActiveFeatureAction;

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void Check();
};
