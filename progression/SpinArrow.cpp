/*
 * Turns trigger contacts into pointer motion and a current slot. OnTouch only sets the target
 * tilt, and Update moves the pointer towards it frame by frame until Stop resets it.
 */
#include "progression/SpinArrow.h"

#include <algorithm>
#include <string>

#include "core/ConstValue.h"
#include "platform/Collider2D.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Services.h"
#include "platform/SoundPlayer.h"
#include "progression/SpinItem.h"

void SpinArrow::OnCreated() {
    MonoHandler::OnCreated();
    GetCollider();
}

// Looks the collider up on first use and caches it, so the touch callback is attached once; a
// failed lookup is retried on the next call.
ww::Collider2D* SpinArrow::GetCollider() {
    if (!collider) {
        collider = GetNode().GetComponent<ww::Collider2D>();
        if (collider)
            collider->onTriggerEnter = [this](ww::Collider2D& other) { OnTouch(other); };
    }
    return collider;
}

void SpinArrow::OnTouch(ww::Collider2D& other) {
    const std::string& tag = other.GetNode().Tag();
    if (tag == PEG_TAG) {
        if (auto* sound = GetServices().sound)
            sound->Play(std::string(ConstValue::SoundName::arrowCollider));
        rotation = angle;
        isUpdate = true;
    } else if (tag == SpinItem::TAG) {
        auto* item = other.GetNode().GetComponent<SpinItem>();
        if (!item)
            return;
        if (spinItem && spinItem != item)
            spinItem->VisibleHighLight(false);
        spinItem = item;
        spinItem->VisibleHighLight(true);
    }
}

void SpinArrow::Update(float dt) {
    (void)dt;
    if (!isUpdate)
        return;
    ww::RectTransform& rt = Rect();
    const float current = rt.LocalRotation();
    // With angle 30 and smoothRotation 10 the tilt goes 0, 10, 20, 30, then the target drops to 0
    // and it returns at the same pace.
    const float step = std::clamp(rotation - current, -smoothRotation, smoothRotation);
    rt.SetLocalRotation(current + step);
    if (rt.LocalRotation() >= angle)
        rotation = 0; // swing back to rest
}

// The touched slot is kept, so TouchedItem still answers afterwards.
void SpinArrow::Stop() {
    VisibleCollider(false);
    isUpdate = false;
    Rect().SetLocalRotation(0);
    rotation = 0;
}

void SpinArrow::VisibleCollider(bool visible) {
    if (ww::Collider2D* c = GetCollider())
        c->SetEnabled(visible);
}
