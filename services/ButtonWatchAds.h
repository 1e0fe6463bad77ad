#pragma once
// Keeps a "watch a video" button pressable only while a rewarded video is ready, asking the ad
// mediation service each frame. After a press the button stays locked for RESUME_SECONDS even if
// another video is ready, so one tap never starts two videos. It plays nothing itself: the button's
// own action does.
#include "core/MonoHandler.h"
#include "platform/Event.h"

namespace ww {
class AdMediation;
class Button;
} // namespace ww

class ButtonWatchAds : public MonoHandler {
public:
    static constexpr float RESUME_SECONDS = 0.5f;

    ww::Button* button = nullptr;         // the button on the same node when not set
    ww::AdMediation* mediation = nullptr; // the scene services' ads when not set

    bool IsPolling() const { return polling; }
    void OnPressed();

protected:
    void OnCreated() override;
    void OnEnable() override;
    void Update(float dt) override;

private:
    bool VideoReady() const;

    bool polling = false;
    ww::Connections connections;
};
