#pragma once
// Scales the children of a row or column layout (from childStart on) to fit a reference rectangle,
// once the game has started and after every settled layout change, then makes the layout group place
// them anew. It changes only the children's local scale and the group's scale option.
#include "core/MonoHandler.h"
#include "platform/Routine.h"
#include "ui/ILayoutChangeObserver.h"

namespace ww {
class RectTransform;
class LinearLayoutGroup;
} // namespace ww

class GridLayoutGroupScale : public MonoHandler, public ILayoutChangeObserver {
public:
    static constexpr float RELAYOUT_DELAY = 0.02f;

    bool scaleOnlyWidth = false;
    int childStart = 0;
    float scaleRatio = 1.f;
    float waitTimeStartGame = 0.2f;
    ww::RectTransform* rectOrigin = nullptr;
    ww::LinearLayoutGroup* hovLayout = nullptr; // the group on the same node when not set

    void NotifyLayoutChange() override;

protected:
    void Start() override;

private:
    ww::Routine StartUp();
};
