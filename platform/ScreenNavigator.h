#pragma once
// Shows one full screen at a time by id, remembers the current id and the way back, and delivers the
// device back key (Escape) to the current screen, which decides what Back means. It does not own the
// screens: they are components in the tree that register themselves.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"

namespace ww {

class ScreenBase;

class ScreenNavigator : public Component {
public:
    void Register(ScreenBase& screen);
    void Unregister(ScreenBase& screen);
    // Hides the current screen and shows the one with the id; unknown ids change nothing.
    bool Show(const std::string& id, bool back = false, bool immediate = false);
    // Shows the previous screen of the history (as a back move); false when there is none.
    bool ShowPrevious(bool immediate = false);
    const std::string& CurrentScreenId() const { return current_; }
    ScreenBase* CurrentScreen() const;
    ScreenBase* GetScreen(const std::string& id) const;
    // Delivers the back key to the current screen.
    void Back();

    Event<const std::string&> ScreenChanged;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::unordered_map<std::string, ScreenBase*> screens_;
    std::string current_;
    std::vector<std::string> history_;
    Connection keyConnection_;
};

} // namespace ww
