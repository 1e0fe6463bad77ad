#pragma once
// The daily wheel's pointer, resting on the rim. Its trigger collider meets the rim's pegs (tagged
// "SpinWheel") and the prize slots (tagged "SpinItem"): a peg ticks it (the sound "arrowCollider" and a
// swing to the tick tilt, at most smoothRotation degrees a frame, then back to rest), a slot becomes
// the slot last touched and is highlighted. Stop() ends the ticking and switches the collider off.
#include "core/MonoHandler.h"

namespace ww {
class Collider2D;
}
class SpinItem;

class SpinArrow : public MonoHandler {
public:
    static constexpr const char* PEG_TAG = "SpinWheel";

    float angle = 30.f;          // the tick tilt, degrees
    float smoothRotation = 30.f; // the most the pointer turns per frame, degrees
    float rotation = 0.f;        // the target tilt about the screen normal
    bool isUpdate = false;

    void Stop();
    void VisibleCollider(bool visible);
    ww::Collider2D* GetCollider();
    SpinItem* TouchedItem() const { return spinItem; }

protected:
    void OnCreated() override;
    void Update(float dt) override;

private:
    void OnTouch(ww::Collider2D& other);

    SpinItem* spinItem = nullptr; // the slot the pointer last touched
    ww::Collider2D* collider = nullptr;
};
