/*
 * Turns size notifications into one start event and a run of per-frame updates, restarting the
 * wait at each new change.
 */
#include "platform/ScreenSizeWatcher.h"

#include "platform/Scene.h"

namespace ww {

void ScreenSizeWatcher::OnEnable() {
    sizeChanged_ = GetScene().ScreenSizeChanged.Subscribe([this] { NotifyChanged(); });
}

void ScreenSizeWatcher::OnDisable() {
    sizeChanged_.Disconnect();
    changing_ = false;
}

void ScreenSizeWatcher::NotifyChanged() {
    lastChange_ = GetScene().RealTime();
    steadyFrames_ = 0;
    if (changing_)
        return;
    changing_ = true;
    OnStartChange.Invoke();
}

void ScreenSizeWatcher::Update(float) {
    if (!changing_)
        return;
    ++steadyFrames_;
    OnUpdateChange.Invoke();
    // Both limits must pass: at 30 frames a second 12 frames take 0.4 s, at 120 the default 0.2 s
    // needs 24.
    if (steadyFrames_ >= MIN_SETTLE_FRAMES && GetScene().RealTime() - lastChange_ >= settleSeconds)
        changing_ = false;
}

} // namespace ww
