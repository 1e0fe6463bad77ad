#pragma once
// The one layout-change notifier: it follows the screen-size watcher and, once the width has stayed
// the same over SETTLE_UPDATES consecutive updates, tells every registered observer once, in
// registration order. It is not told again until the width changes or a new change starts. It owns no
// observer; observers leave the list when they go.
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "ui/ILayoutChangeObserver.h"

namespace ww {
class ScreenSizeWatcher;
}

class AdjustActionRectTransformChanged : public SingletonComponent<AdjustActionRectTransformChanged> {
public:
    static constexpr int SETTLE_UPDATES = 10;

    ww::ScreenSizeWatcher* watcher = nullptr; // the one on its node (added when missing) when not set
    std::vector<ILayoutChangeObserver*> layoutChangeObservers;
    float originWidth = 0.f;
    int frameCount = 0;

    // Duplicates are allowed; removal takes the first occurrence.
    void AddLayoutChangeObserver(ILayoutChangeObserver& observer);
    void RemoveLayoutChangeObserver(ILayoutChangeObserver& observer);

    // The watcher's two notifications.
    void OnScreenSizeChangeStarted();
    void OnScreenSizeUpdate();

    // Takes every occurrence of a departing observer off the live notifier's list.
    static void ForgetObserver(ILayoutChangeObserver* observer);

protected:
    void OnCreated() override;
    void OnDestroy() override;
    void Start() override;

private:
    float CurrentWidth() const;
    ww::Connections connections;
    bool notifying = false; // a round of NotifyLayoutChange calls is running
};
