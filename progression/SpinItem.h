#pragma once
// One prize slot of the daily wheel: its icon, the optional amount label and highlight, and the gift
// it shows. Its node carries a trigger collider tagged "SpinItem" that the pointer touches; the slot
// the pointer touched last when the wheel stops is the prize. Its icon and amount stay upright while the
// disc turns, so they read the same in every slot. It grants nothing itself.
#include "core/MonoHandler.h"
#include "progression/DailyGiftData.h"

namespace ww {
class Image;
class Node;
class Text;
} // namespace ww

class SpinItem : public MonoHandler {
public:
    static constexpr const char* TAG = "SpinItem";

    ww::Image* icon = nullptr;
    ww::Text* reward = nullptr;       // optional
    ww::Node* highLightObj = nullptr; // optional

    void Setup(const DailyGiftData& spinData);
    void VisibleHighLight(bool visible);
    const DailyGiftData& Reward() const { return data; }

protected:
    void Update(float dt) override;

private:
    DailyGiftData data;
};
