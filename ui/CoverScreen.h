#pragma once
// Keeps its rectangle over the whole canvas (the whole window), whatever rectangle its parent has: a
// shade or a backdrop that belongs to a portrait column but must reach the window's edges on a wide
// screen. It follows the canvas every frame while active, so a resize never shows an uncovered strip,
// and changes only its own rectangle (anchors and pivot centred, no rotation or scale above it assumed).
#include "core/MonoHandler.h"

class CoverScreen : public MonoHandler {
public:
    // How far past the canvas edges it reaches (canvas pixels), so no feathered border shows.
    float margin = 8.f;

    void Cover();

protected:
    void OnEnable() override { Cover(); }
    void Update(float) override { Cover(); }
};
