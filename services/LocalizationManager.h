#pragma once
// The language table of the running game: the current language index, key-to-text lookup in that
// language, and the change event (ChangeLocalizationAction of the base) that every localized text and
// the play controller follow. The table comes from the scene configuration or, when none is configured,
// from the packaged file at pathLocalization, read when the component starts. It owns the table and
// the language list; it never shows anything itself and does not own the language list's rows.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/LocalizationManagerBase.h"
#include "platform/Routine.h"
#include "services/LocalizationJson.h"

namespace ww {
class DataFiles;
}

// What the language list's row widget offers the manager: its check mark.
class ILocalizationItem {
public:
    virtual ~ILocalizationItem() = default;
    virtual void VisibleHighLight(bool visible) = 0;
};

// One row of the language list.
struct LocalizationObj {
    std::string name;                              // display name
    std::string icon;                              // sprite name of the flag
    int localizationId = 0;                        // the language index this row selects
    ILocalizationItem* localizationItem = nullptr; // the row showing it, while on screen; not owned
};

class LocalizationManager : public LocalizationManagerBase {
public:
    // The key under which each language names itself in its own group; used to build the language
    // list when the scene configures none.
    static constexpr const char* LANGUAGE_NAME_KEY = "languagename";

    static constexpr const char* PACKAGED_TABLE = "localization.json";

    std::string pathLocalization = PACKAGED_TABLE;
    int languageFirstOpenApp = 0;
    std::vector<LocalizationObj> localizations;
    std::vector<LocalizationGroup> localizationGroups;

    // Reads the packaged language table at `path`: false with the reason in `error` when the file
    // is missing, too large or no language table. The app uses it to check --lang before the game.
    static bool ReadPackagedTable(const ww::DataFiles& files, const std::string& path, LocalizationJson& out,
                                  std::string& error);

    static LocalizationManager* Instance();
    static LocalizationManager* TryInstance();

    std::vector<LocalizationObj>& GetLocalizations() { return localizations; }
    // nullptr when the table holds no group.
    const LocalizationGroup* GetCurrentLocalizationGroup() const;
    // The text of `key` (letter case ignored) in the current language, trailing white space cut; the
    // empty string, with a diagnostic line, when it is missing.
    std::string SearchLocalization(const std::string& key) const;
    // Makes `index` the current language, saves it and raises ChangeLocalizationAction.
    void UpdateLocalization(int index);
    // Whether the current language's group is the one named "ENGLISH" (the dictionary needs it).
    bool IsEnglish() const;

protected:
    void Start() override;

private:
    ww::Routine StartUp();
    void LoadTable();
    void LoadPackagedTable();
    int ClampLanguage(int index) const;

    // Where each key (lowercased) first stands in the group last searched: a lookup made every frame
    // (a season's countdown) no longer lowercases the whole table. Made again when the group's entries
    // are not the ones it was made for; a hit is checked against the entry, a miss searched the long way.
    mutable const LocalizationData* indexedEntries_ = nullptr;
    mutable std::size_t indexedCount_ = 0;
    mutable std::unordered_map<std::string, std::size_t> keyIndex_;
};
