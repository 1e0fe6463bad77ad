#pragma once
// Scales its element uniformly to fit the screen, at start-up and after every settled layout change.
// It changes only its own local scale.
#include "core/MonoHandler.h"
#include "ui/ILayoutChangeObserver.h"

class UIScaleScreen : public MonoHandler, public ILayoutChangeObserver {
public:
    float scaleRatio = 1.f;

    void NotifyLayoutChange() override;

protected:
    void Start() override;
};
