/*
 * Switches screens by id and keeps a history stack for going back. A key press reaches Back(),
 * which asks the current screen; the default ScreenBase::Back returns through ShowPrevious to
 * Show, where every switch happens.
 */
#include "platform/ScreenNavigator.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenBase.h"

namespace ww {

void ScreenBase::Show(bool, bool) { GetNode().SetActive(true); }
void ScreenBase::Hide(bool, bool) { GetNode().SetActive(false); }
void ScreenBase::Back() {
    if (navigator_)
        navigator_->ShowPrevious();
}

void ScreenNavigator::Start() {
    // A component holding the keyboard (a text field, an advertisement) takes the back key itself.
    keyConnection_ = GetScene().GetInput().KeyDown.Subscribe([this](Key k) {
        if (k == Key::Escape && !GetScene().KeyboardFocus())
            Back();
    });
}

void ScreenNavigator::OnDestroy() { keyConnection_.Disconnect(); }

void ScreenNavigator::Register(ScreenBase& screen) {
    screens_[screen.screenId] = &screen;
    screen.navigator_ = this;
}

void ScreenNavigator::Unregister(ScreenBase& screen) {
    auto it = screens_.find(screen.screenId);
    // Another screen may have registered under the same id since; its entry must stay.
    if (it != screens_.end() && it->second == &screen)
        screens_.erase(it);
}

ScreenBase* ScreenNavigator::GetScreen(const std::string& id) const {
    auto it = screens_.find(id);
    return it == screens_.end() ? nullptr : it->second;
}

ScreenBase* ScreenNavigator::CurrentScreen() const { return GetScreen(current_); }

bool ScreenNavigator::Show(const std::string& id, bool back, bool immediate) {
    ScreenBase* next = GetScreen(id);
    if (!next) {
        Log::Warn("no screen with id " + id);
        return false;
    }
    if (id == current_)
        return true;
    if (ScreenBase* cur = CurrentScreen()) {
        cur->Hide(back, immediate);
        // Only forward moves are recorded: going from A to B pushes A, and going back shows A and
        // pops it.
        if (!back)
            history_.push_back(current_);
    }
    if (back && !history_.empty() && history_.back() == id)
        history_.pop_back();
    // Set before Show and ScreenChanged, so both see the new id.
    current_ = id;
    next->Show(back, immediate);
    ScreenChanged.Invoke(current_);
    return true;
}

bool ScreenNavigator::ShowPrevious(bool immediate) {
    if (history_.empty())
        return false;
    // A copy, because Show pops this entry while still using the id it was given.
    std::string prev = history_.back();
    return Show(prev, true, immediate);
}

void ScreenNavigator::Back() {
    if (ScreenBase* cur = CurrentScreen())
        cur->Back();
}

} // namespace ww
