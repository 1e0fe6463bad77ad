#pragma once
// Hides (or removes) its node a configured time after it became active; for one-shot effects. It
// never touches other nodes.
#include "core/MonoHandler.h"

class DestroyByTime : public MonoHandler {
public:
    float timeDestroy = 1.f;
    bool destroyObject = false; // false: deactivate, so that a pooled effect can be reused

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Schedule();
    bool started = false; // the first activation is timed from Start, once configured
};
