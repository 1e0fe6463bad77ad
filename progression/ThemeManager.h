#pragma once
// Owns the colour themes of the play screen: the list, the one in use, its saved index and the
// UpdateTheme event through which every theme-painted piece (wheel letters, trail, cells, tinted
// graphics) repaints itself. It paints nothing of the play screen itself beyond the shared background
// (the theme's own pictures for the menu screens and for play, or the manager's) and the themes' own
// show-objects. With no themes configured it answers a plain built-in theme, and a saved or requested
// index outside the list falls back to the first theme, so no caller ever reads a theme that does not
// exist. On the themes screen it moves the frame (themeHighLight) to the chosen row and applies the
// theme when the frame arrives; the rows themselves belong to the screen.
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "progression/ThemeData.h"

namespace ww {
class Image;
class Node;
} // namespace ww
class ThemeItem;

class ThemeManager : public SingletonComponent<ThemeManager> {
public:
    static constexpr float START_DELAY = 0.02f;
    static constexpr const char* CURRENT_THEME_KEY = "currentTheme";

    // Configuration.
    bool unlockAllTheme = false;
    ww::Node* themeHighLight = nullptr; // the frame that marks the chosen row (optional)
    ww::Image* themeImage = nullptr;    // the shared background image (optional)
    ThemeImage backGroundMenu, backGroundPlaying;
    std::vector<ThemeData> allThemes; // filled before start-up; numbered then

    ww::Event<int> UpdateTheme;

    // The theme in use; the built-in theme while none is configured.
    ThemeData& GetCurrentThemeData();
    std::vector<ThemeData>& GetAllThemes() { return allThemes; }
    // The themes offered on the themes screen: all but the last one.
    const std::vector<ThemeData*>& GetAllThemesPopup() const { return allThemesShowPopup; }
    int GetCurrentTheme() const { return currentTheme; }
    // The player's own choice, kept while another screen shows a theme of its own.
    int PrevThemeIndex() const { return prevThemeIndex; }
    void SetPrevThemeIndex(int index) { prevThemeIndex = index; }
    const std::vector<int>& ThemesLevelCount() const { return themesLevelCount; }
    bool IsStarted() const { return started; }

    // The first colour of the current theme with that name, ignoring letter case; white when none.
    ww::Color SearchThemeColorData(const std::string& name);
    // Makes a theme current, saves it and announces it (the duration has no visible effect).
    void ChangeTheme(int position, float durationAnimation);
    // The shared background: the menu picture when true, the playing picture when false.
    void ChangeTheme(bool mainMenu);
    // Moves the frame to a row of the themes screen over the duration, then makes its theme current
    // (the row's own highlight shows once the frame is there). Without a frame or a target the theme
    // is applied after the same time.
    void SetThemeHighLightPosition(int themeID, ww::Node* target, ThemeItem* themeItem, float animationDuration);
    // The row the frame last reached, nullptr before it was first placed.
    ww::Node* PrevTargetThemeHighLight() const { return prevTargetThemeHighLight; }

    // A plain, readable theme for a game built without themes.
    static const ThemeData& BuiltInTheme();

protected:
    void OnCreated() override;
    void Start() override;

private:
    ww::Routine StartUp();
    void NumberThemes();
    int ValidIndex(int position, const char* what) const;
    void ApplyBackground();

    std::vector<ThemeData*> allThemesShowPopup;
    std::vector<int> themesLevelCount;
    int currentTheme = 0;
    int prevThemeIndex = 0;
    bool started = false;
    bool backgroundMenu = true; // which of the two pictures the shared background shows
    ww::Node* prevTargetThemeHighLight = nullptr;
    ThemeData fallback; // returned while the list is empty; a copy of the built-in theme
};
