#pragma once
// Gives its rectangle the size delta of a reference rectangle, after delayStart and after every
// settled layout change. It changes nothing else.
#include "core/MonoHandler.h"
#include "platform/Routine.h"
#include "ui/ILayoutChangeObserver.h"

namespace ww {
class RectTransform;
}

class AdjustSizeDelta : public MonoHandler, public ILayoutChangeObserver {
public:
    ww::RectTransform* rectReference = nullptr;
    float delayStart = 0.f;

    void NotifyLayoutChange() override;

protected:
    void Start() override;

private:
    ww::Routine StartUp();
};
