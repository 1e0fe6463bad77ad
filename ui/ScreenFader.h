#pragma once
// The short fades between what the player looks at, so that nothing changes with a hard cut: a screen
// that comes up (the menu, the play screen) and a new level on the play screen fade in over the shared
// background, and the play screen can fade out before something replaces it (the win's next button
// starts the next level only once the finished one is out of sight). It only changes the opacity of
// the screens' own groups, never what they take: a screen is pressable during its fade-in. It never
// decides which screen shows or when a level starts; a fade-out's follow-up belongs to the caller and
// is dropped when another screen or level comes up first.
#include <functional>
#include <string>
#include <unordered_map>

#include "core/SingletonComponent.h"
#include "platform/Event.h"

namespace ww {
class CanvasGroup;
class ScreenNavigator;
} // namespace ww

class ScreenFader : public SingletonComponent<ScreenFader> {
public:
    static constexpr float FADE_IN_SECONDS = 0.2f;
    static constexpr float FADE_OUT_SECONDS = 0.25f;

    ww::ScreenNavigator* navigator = nullptr; // whose screen changes fade in

    // The group that carries the opacity of the screen with this id.
    void AddScreen(const std::string& screenId, ww::CanvasGroup& group);
    // The screen comes up from transparent (any fade of it under way ends here, without its follow-up).
    void FadeIn(const std::string& screenId);
    // The current screen fades out, then `then` runs. False, with nothing done, when there is no
    // current screen with a group: the caller goes on at once.
    bool FadeOut(std::function<void()> then);
    // The group of a screen (nullptr when it has none).
    ww::CanvasGroup* GroupOf(const std::string& screenId) const;

protected:
    void Start() override;

private:
    std::unordered_map<std::string, ww::CanvasGroup*> groups;
    ww::Connections connections;
};
