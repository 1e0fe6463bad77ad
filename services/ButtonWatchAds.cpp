/*
 * Copies the ad service's readiness to the button on each Update while polling is true. A press
 * locks the button and stops polling until a delayed callback resumes it.
 */
#include "services/ButtonWatchAds.h"

#include "platform/AdMediation.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/Services.h"

void ButtonWatchAds::OnCreated() {
    if (!button)
        button = GetNode().GetComponent<ww::Button>();
    if (!button)
        return;
    button->SetInteractable(false);
    connections += button->onClick.Subscribe([this] { OnPressed(); });
    polling = true;
}

void ButtonWatchAds::OnEnable() {
    polling = button != nullptr;
}

bool ButtonWatchAds::VideoReady() const {
    ww::AdMediation* ads = mediation ? mediation : GetServices().ads;
    return ads && ads->IsRewardedVideoReady();
}

void ButtonWatchAds::Update(float) {
    if (polling && button)
        button->SetInteractable(VideoReady());
}

void ButtonWatchAds::OnPressed() {
    if (!button)
        return;
    button->SetInteractable(false);
    // Without this the next Update would unlock the button while another video is ready.
    polling = false;
    Delay(RESUME_SECONDS, [this] { polling = true; });
}
