#pragma once
// A full screen, registered with the ScreenNavigator under its id. The default Show/Hide activate and
// deactivate the node; screens override them for their animations and Back() for the device back key.
#include <string>

#include "platform/Component.h"

namespace ww {

class ScreenNavigator;

class ScreenBase : public Component {
public:
    std::string screenId;

    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);
    // The device back key (Escape) while this is the current screen.
    virtual void Back();
    ScreenNavigator* Navigator() const { return navigator_; }

private:
    friend class ScreenNavigator;
    ScreenNavigator* navigator_ = nullptr;
};

} // namespace ww
