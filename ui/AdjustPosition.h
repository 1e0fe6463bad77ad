#pragma once
// Keeps its element on a target's world position for FOLLOW_SECONDS after every settled layout
// change (the target may still be animating into place), then switches itself off so that it costs
// nothing per frame. It moves only its own node.
#include "core/MonoHandler.h"
#include "ui/ILayoutChangeObserver.h"

namespace ww {
class RectTransform;
}

class AdjustPosition : public MonoHandler, public ILayoutChangeObserver {
public:
    static constexpr float FOLLOW_SECONDS = 3.f;

    ww::RectTransform* target = nullptr;
    float elapsedTime = 0.f;

    void NotifyLayoutChange() override;

protected:
    void Start() override;
    void Update(float dt) override;

private:
    bool registered = false;
};
