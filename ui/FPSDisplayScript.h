#pragma once
// Developer overlay: the frames counted over each second of real time (and, on request, the screen
// size) in a small label at the left edge. It does nothing unless the play controller's test mode
// is on when it starts; it never affects play.
#include "core/MonoHandler.h"

namespace ww {
class Text;
}

class FPSDisplayScript : public MonoHandler {
public:
    bool showResolution = false;
    int lastFPS = 0;

protected:
    void Start() override;
    void Update(float dt) override;

private:
    bool active = false;
    double startTime = 0;
    int frames = 0;
    ww::Text* label = nullptr;
};
