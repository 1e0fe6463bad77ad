#pragma once
// Scales its element uniformly to fit a reference rectangle (or to cover it, or to the screen width)
// once the game has started and again after every settled layout change. It changes only its own
// local scale.
#include "core/MonoHandler.h"
#include "platform/Routine.h"
#include "ui/ILayoutChangeObserver.h"
#include "ui/ScaleRectType.h"

namespace ww {
class RectTransform;
}

class UIScaleRect : public MonoHandler, public ILayoutChangeObserver {
public:
    ScaleRectType scaleRectType = ScaleRectType::None;
    float scaleRatio = 1.f;
    float waitTimeStartGame = 0.2f;
    ww::RectTransform* rectOrigin = nullptr;

    void NotifyLayoutChange() override;

protected:
    void Start() override;

private:
    ww::Routine StartUp();
};
