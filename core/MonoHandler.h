#pragma once
// Base of the game's scene components: keeps its rectangle at hand (fetched on first use) and offers
// an empty hook for developer tool buttons. It adds no behaviour of its own to the frame loop.
#include "platform/Component.h"

namespace ww {
class RectTransform;
}

class MonoHandler : public ww::Component {
public:
    ww::RectTransform& GetRect();

    // Developer tool buttons hang here; play never calls it.
    virtual void GUIEditor() {}

private:
    ww::RectTransform* cachedRect = nullptr;
};
