/*
 * Subscribes to the button's press event at start and looks up the sound player on each press;
 * with no button on the node, only a direct OnPressDown call plays the sound.
 */
#include "ui/SoundButton.h"

#include "platform/Button.h"
#include "platform/Node.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "platform/SoundSynth.h"

void SoundButton::Start() {
    if (auto* button = GetNode().GetComponent<ww::Button>())
        connections += button->onPressDown.Subscribe([this] { OnPressDown(); });
}

void SoundButton::OnPressDown() {
    if (ww::SoundPlayer* sound = GetServices().sound)
        sound->Play(nameAudio.empty() ? std::string(ww::SoundSynth::CLICK) : nameAudio);
}
