#pragma once
// Plays a sound the moment its button is pressed down (not on release): the configured name, or the
// standard click when none is set. It listens to the button on the same node and changes nothing else.
#include <string>

#include "core/MonoHandler.h"
#include "platform/Event.h"

class SoundButton : public MonoHandler {
public:
    std::string nameAudio;

    void OnPressDown();

protected:
    void Start() override;

private:
    ww::Connections connections;
};
