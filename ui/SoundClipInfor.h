#pragma once
// One entry of the sound player's clip table: a sound name, the clip (the name of the synthesised
// clip that plays for it) and its volume.
#include <string>

struct SoundClipInfor {
    std::string id;
    std::string audioClip;
    float clipVolume = 1.f;
};
