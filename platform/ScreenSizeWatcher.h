#pragma once
// Watches the output size for the layout: when the scene reports a size change it raises OnStartChange
// (once per burst of changes), then OnUpdateChange on every frame until the size has stayed the same
// for settleSeconds and at least MIN_SETTLE_FRAMES frames, so observers that wait for a few steady
// updates get them at any frame rate. It measures in real time, so a slowed game clock does not
// stretch the wait. It only reports; it moves nothing itself.
#include "platform/Component.h"
#include "platform/Event.h"

namespace ww {

class ScreenSizeWatcher : public Component {
public:
    static constexpr int MIN_SETTLE_FRAMES = 12;

    float settleSeconds = 0.2f;

    Event<> OnStartChange;
    Event<> OnUpdateChange;

    bool IsChanging() const { return changing_; }
    // What a size change does; the scene's notification calls it, and so may code that resizes the
    // layout itself.
    void NotifyChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

private:
    Connection sizeChanged_;
    bool changing_ = false;
    double lastChange_ = 0;
    int steadyFrames_ = 0;
};

} // namespace ww
