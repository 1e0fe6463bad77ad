#pragma once
// The record the shared pools attach to every instance they make: whether it is free, which pool
// made it, and its canvas group. Game code does not read it; a free instance is simply an inactive
// one. It must not own or release its instance.
#include "core/MonoHandler.h"

namespace ww {
class CanvasGroup;
}

class PoolObject : public MonoHandler {
public:
    bool isInPool = false;
    const void* pool = nullptr;             // identity of the owning pool
    ww::CanvasGroup* canvasGroup = nullptr; // optional

protected:
    void OnEnable() override { isInPool = false; }
    void OnDisable() override { isInPool = true; }
};
