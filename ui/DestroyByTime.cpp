/*
 * Starts one delay per activation; started keeps an OnEnable that comes before Start from
 * scheduling a second one.
 */
#include "ui/DestroyByTime.h"

#include "platform/Node.h"

void DestroyByTime::Start() {
    started = true;
    Schedule();
}

void DestroyByTime::OnEnable() {
    if (started)
        Schedule();
}

void DestroyByTime::Schedule() {
    Delay(timeDestroy, [this] {
        if (destroyObject)
            GetNode().Destroy();
        else
            GetNode().SetActive(false);
    });
}
