/*
 * Setup and taps both set isSwitchOn and then redraw through ShowState.
 */
#include "ui/Switch.h"

#include "platform/Node.h"

void Switch::Setup(bool switchOn, bool canClickSwitch) {
    isSwitchOn = switchOn;
    canClick = canClickSwitch;
    ShowState();
}

void Switch::OnEventClicked() {
    if (!canClick)
        return;
    isSwitchOn = !isSwitchOn;
    ShowState();
    // Raised last, so listeners find the state and both objects already updated.
    UpdateSwitch.Invoke(isSwitchOn);
}

void Switch::ShowState() {
    if (onObj)
        onObj->SetActive(isSwitchOn);
    if (offObj)
        offObj->SetActive(!isSwitchOn);
}
