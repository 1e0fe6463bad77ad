/*
 * Keeps one index, currentTheme, and pushes the look behind it to the background, the show-objects
 * and the UpdateTheme listeners. Creation prepares the fallback and paints a first background;
 * StartUp then waits briefly, numbers the list, checks the saved index and applies it through
 * ChangeTheme. A row press enters through SetThemeHighLightPosition, which sets the index at once
 * but calls ChangeTheme only when the frame arrives. NumberThemes stores pointers into allThemes,
 * so the list must not grow or shrink after numbering unless it is numbered again.
 */
#include "progression/ThemeManager.h"

#include "core/DataManager.h"
#include "core/TextCase.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/TweenEngine.h"
#include "progression/ThemeItem.h"
#include "ui/AnimationUtility.h"

// Built once, on the first call, and shared by reference afterwards. It sets no background
// pictures, so ApplyBackground falls through to the manager's own.
const ThemeData& ThemeManager::BuiltInTheme() {
    static const ThemeData theme = [] {
        ThemeData t;
        t.themeName = "Plain";
        auto tile = [](ww::Color c, ww::ImageShape shape, float radius) {
            ThemeImage i;
            i.set = true;
            i.shape = shape;
            i.cornerRadius = radius;
            i.color = c;
            return i;
        };
        t.blockEmpty = tile(ww::Color::FromRgb(0xF4EFE8), ww::ImageShape::RoundedRect, 24);
        t.blockNormal = tile(ww::Color::FromRgb(0xFFFFFF), ww::ImageShape::Circle, 0);
        t.blockSelected = tile(ww::Color::FromRgb(0xE8833A), ww::ImageShape::Circle, 0);
        t.boardSelectWord = tile(ww::Color::FromRgba(0xFFFFFF99), ww::ImageShape::RoundedRect, 40);
        t.fontNormal.bold = true;
        t.fontSelected.bold = true;
        t.fontNormal.display = true;
        t.fontSelected.display = true;
        t.trail.startColor = ww::Color::FromRgb(0xE8833A);
        t.trail.endColor = ww::Color::FromRgb(0xE8833A);
        t.themesColorDataList = {{"letter_normal", ww::Color::FromRgb(0x3A2E28)},
                                 {"letter_selected", ww::Color::FromRgb(0x3A2318)}};
        return t;
    }();
    return theme;
}

void ThemeManager::OnCreated() {
    SetInstance();
    // Filled before ChangeTheme(true), which already reads the current theme and gets this copy
    // when the list is empty.
    fallback = BuiltInTheme();
    ChangeTheme(true);
    NumberThemes();
    if (themeHighLight)
        themeHighLight->SetActive(false);
}

// Makes each themeID equal to its position, which lets the rest of the class use IDs as indexes.
// It can run repeatedly because both derived lists are rebuilt. Six themes get IDs 0 to 5, and the
// popup list holds 0 to 4.
void ThemeManager::NumberThemes() {
    themesLevelCount.assign(allThemes.size(), 0);
    allThemesShowPopup.clear();
    for (std::size_t i = 0; i < allThemes.size(); ++i) {
        allThemes[i].themeID = static_cast<int>(i);
        // Written as i + 1 rather than size() - 1, which would wrap around for an empty list.
        if (i + 1 < allThemes.size())
            allThemesShowPopup.push_back(&allThemes[i]);
    }
}

void ThemeManager::Start() {
    StartRoutine(StartUp());
}

ww::Routine ThemeManager::StartUp() {
    co_await ww::Wait(START_DELAY);
    NumberThemes(); // the list may have been filled after creation
    if (unlockAllTheme)
        for (auto& theme : allThemes)
            theme.themeOwnedFirstLoginGame = true;
    int saved = 0;
    if (auto* store = DataManager::Instance())
        saved = store->GetInt(CURRENT_THEME_KEY, 0);
    // An index outside the list becomes 0 here, before the check for the last theme.
    int position = ValidIndex(saved, "saved");
    // The last theme belongs to a screen of its own (versus) and is never the player's choice: saved,
    // it means the game ended while that screen showed without writing the choice back.
    if (allThemes.size() > 1 && position == static_cast<int>(allThemes.size()) - 1) {
        // With six themes a saved 5 ends here and becomes 0. The size check spares a list of one,
        // whose only theme is also its last.
        ww::Log::Warn("[ThemeManager] The saved theme " + std::to_string(position) +
                      " is not offered on the themes screen; the first one is used.");
        position = 0;
    }
    // True for both corrections above, the index out of range and the last theme; an accepted
    // index skips the backup.
    if (position != saved) {
        // ChangeTheme saves the theme used: the record holding the saved one is kept first.
        auto* store = DataManager::Instance();
        const std::string kept = store ? store->KeepBrokenValue(CURRENT_THEME_KEY) : std::string();
        if (!kept.empty())
            ww::Log::Warn("[ThemeManager] The saved record with the theme as it was is kept under \"" + kept +
                          "\".");
    }
    // The menu re-applies the player's own choice whenever it shows, so that choice must start as the
    // saved theme, not as the first one.
    prevThemeIndex = position;
    ChangeTheme(position, 0.f);
    // Set after ChangeTheme, so listeners called by that first UpdateTheme still see IsStarted()
    // as false.
    started = true;
}

// Returns an index that is usable whenever the list has themes. With six themes, 9 or -1 gives 0
// and a warning; an empty list gives 0 silently, since the built-in theme then stands in. The word
// in what only tells the log where the index came from.
int ThemeManager::ValidIndex(int position, const char* what) const {
    if (allThemes.empty() || (position >= 0 && position < static_cast<int>(allThemes.size())))
        return allThemes.empty() ? 0 : position;
    ww::Log::Warn(std::string("[ThemeManager] The ") + what + " theme " + std::to_string(position) +
                  " is not one of the " + std::to_string(allThemes.size()) +
                  " themes; the first one is used.");
    return 0;
}

ThemeData& ThemeManager::GetCurrentThemeData() {
    if (allThemes.empty())
        return fallback;
    // Checked again here because currentTheme may be read before StartUp has validated anything,
    // or after the list was replaced.
    const int i = (currentTheme >= 0 && currentTheme < static_cast<int>(allThemes.size())) ? currentTheme : 0;
    return allThemes[static_cast<std::size_t>(i)];
}

ww::Color ThemeManager::SearchThemeColorData(const std::string& name) {
    for (const auto& c : GetCurrentThemeData().themesColorDataList)
        if (TextCase::EqualsIgnoreCase(c.themeColorName, name))
            return c.themeColor;
    return ww::Color::White();
}

// The index is set first, so everything below that asks for the current theme gets the new one,
// and the event comes last, when the objects, the store and the background already match it.
void ThemeManager::ChangeTheme(int position, float durationAnimation) {
    (void)durationAnimation;
    if (themeHighLight)
        themeHighLight->SetActive(false);
    position = ValidIndex(position, "requested");
    currentTheme = position;
    ww::Log::Info("[ChangeTheme]  position: " + std::to_string(position));
    // Hides the objects of all themes before showing the current ones, so an object shared by two
    // themes ends up visible.
    for (auto& theme : allThemes)
        for (ww::Node* n : theme.showObjs)
            if (n)
                n->SetActive(false);
    for (ww::Node* n : GetCurrentThemeData().showObjs)
        if (n)
            n->SetActive(true);
    if (auto* store = DataManager::Instance()) {
        // A new choice reaches the disk at once; the menu's re-applying of the same theme writes nothing.
        const bool changed = store->GetInt(CURRENT_THEME_KEY, position) != position;
        // The stored value has to be compared before this write; afterwards the two would always
        // be equal.
        store->SetInt(CURRENT_THEME_KEY, position);
        if (changed)
            store->SaveDataInBackground();
    }
    ApplyBackground();
    UpdateTheme.Invoke(position);
}

// Only switches between the menu and playing pictures; the theme index, the store and UpdateTheme
// stay as they are.
void ThemeManager::ChangeTheme(bool mainMenu) {
    backgroundMenu = mainMenu;
    ApplyBackground();
}

void ThemeManager::ApplyBackground() {
    if (!themeImage)
        return;
    // The theme's own picture for this mode comes first, then the manager's picture for the same
    // mode.
    const ThemeData& theme = GetCurrentThemeData();
    const ThemeImage& own = backgroundMenu ? theme.backGroundMenu : theme.backGroundPlaying;
    (own.IsSet() ? own : backgroundMenu ? backGroundMenu : backGroundPlaying).ApplyTo(*themeImage);
}

void ThemeManager::SetThemeHighLightPosition(int themeID, ww::Node* target, ThemeItem* themeItem,
                                             float animationDuration) {
    // The frame stays hidden on its first placement, when no earlier target exists, and so is not
    // seen flying in from wherever it was built.
    if (themeHighLight && prevTargetThemeHighLight)
        themeHighLight->SetActive(true);
    // Has to run before currentTheme changes, as it looks up the row of the theme being left.
    if (ThemeItem* shown = GetCurrentThemeData().themeItem)
        shown->VisibleHighLight(false);
    currentTheme = ValidIndex(themeID, "chosen");
    const int chosen = currentTheme;
    // Runs on arrival. The captured chosen tells whether the row still shows the theme it was
    // pressed for, while ChangeTheme takes whatever theme is current by then.
    auto arrived = [this, target, themeItem, chosen, animationDuration] {
        prevTargetThemeHighLight = target;
        // The row may have scrolled away (and show another theme) while the frame moved.
        if (themeItem && themeItem->GetThemeData() && themeItem->GetThemeData()->themeID == chosen)
            themeItem->VisibleHighLight(true);
        ChangeTheme(currentTheme, 2 * animationDuration);
    };
    if (!themeHighLight || !target) {
        Delay(animationDuration, arrived);
        return;
    }
    // Stops a move still under way, so a quick second choice does not leave two tweens pulling the
    // frame to different rows.
    GetScene().Tweens().KillTarget(*themeHighLight);
    AnimationUtility::Move(*themeHighLight, target->Rect().WorldPosition(), animationDuration, 0.f, arrived);
}
