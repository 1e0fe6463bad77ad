#pragma once
// Relays a clip event of the animator on its node to whatever the scene wired to it. The clip's index
// argument is ignored.
#include <functional>

#include "core/MonoHandler.h"
#include "platform/Event.h"

class AnimationFinishEvent : public MonoHandler {
public:
    std::function<void()> eventFinishAnimation;

    void AnimationFinish(int index);

protected:
    void Start() override;

private:
    ww::Connections connections;
};
