#include "services/LocalizationManager.h"

#include "core/DataManager.h"
#include "core/DataNameID.h"
#include "platform/DataFiles.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "ui/StringUtility.h"

LocalizationManager* LocalizationManager::Instance() {
    return dynamic_cast<LocalizationManager*>(LocalizationManagerBase::Instance());
}

LocalizationManager* LocalizationManager::TryInstance() {
    return dynamic_cast<LocalizationManager*>(LocalizationManagerBase::TryInstance());
}

void LocalizationManager::LoadTable() {
    if (localizationGroups.empty())
        LoadPackagedTable();
    if (localizations.empty()) {
        for (std::size_t i = 0; i < localizationGroups.size(); ++i) {
            LocalizationObj obj;
            obj.localizationId = static_cast<int>(i);
            const LocalizationGroup& g = localizationGroups[i];
            obj.name = g.localizationName;
            for (const auto& d : g.localizationDatas)
                if (StringUtility::CompareString(d.key, LANGUAGE_NAME_KEY)) {
                    obj.name = StringUtility::RemoveWhiteSpace(d.localization);
                    break;
                }
            obj.icon = "flag_" + StringUtility::ToLower(g.localizationName);
            localizations.push_back(std::move(obj));
        }
    }
    languageCount = static_cast<int>(localizations.size());
}

bool LocalizationManager::ReadPackagedTable(const ww::DataFiles& files, const std::string& path,
                                            LocalizationJson& out, std::string& error) {
    const auto text = files.ReadText(path, LocalizationJson::MAX_FILE_BYTES, &error);
    if (!error.empty()) {
        error = "refused: it is " + error;
        return false;
    }
    if (!text) {
        error = "not found";
        return false;
    }
    return LocalizationJson::FromJson(*text, out, error);
}

void LocalizationManager::LoadPackagedTable() {
    ww::DataFiles* files = GetServices().files;
    if (!files) {
        ww::Log::Warn("[LocalizationManager] no packaged files: the language table is empty");
        return;
    }
    if (!files->Exists(pathLocalization)) {
        ww::Log::Warn("[LocalizationManager] language table " + pathLocalization + " not found");
        return;
    }
    std::string error;
    LocalizationJson table;
    if (!ReadPackagedTable(*files, pathLocalization, table, error)) {
        ww::Log::Error("[LocalizationManager] language table " + pathLocalization + ": " + error);
        return;
    }
    localizationGroups = std::move(table.localizationGroups);
}

void LocalizationManager::Start() {
    // The scene builder configures the component after adding it, so the table is read here, before
    // the start-up step and before any other component's lookups (which follow the first change).
    LoadTable();
    StartRoutine(StartUp());
}

ww::Routine LocalizationManager::StartUp() {
    co_await ww::Wait(0.02f); // the save store has loaded by then
    int saved = languageFirstOpenApp;
    DataManager* data = DataManager::Instance();
    if (data)
        saved = data->GetInt(std::string(DataNameID::currentLanguage), languageFirstOpenApp);
    const int index = ClampLanguage(saved);
    if (index != saved) {
        // UpdateLocalization saves the language used: the record holding the saved one is kept first.
        const std::string kept = data ? data->KeepBrokenValue(std::string(DataNameID::currentLanguage)) : "";
        ww::Log::Warn("[LocalizationManager] saved language " + std::to_string(saved) +
                      " is not playable; using " + std::to_string(index) +
                      (kept.empty() ? "" : " (the saved record is kept under \"" + kept + "\")"));
    }
    currentLocalization = index;
    UpdateLocalization(index);
}

int LocalizationManager::ClampLanguage(int index) const {
    // A saved index outside the list (a language was removed, or the record was edited) would select
    // no level sequence and no texts: fall back to the first-run language, then to the first one.
    // Without any language (the table could not be read) there is nothing to judge the index by: it
    // is kept, so that the player's choice survives until the table is back.
    const int count = static_cast<int>(localizations.size());
    if (count == 0 || (index >= 0 && index < count))
        return index;
    if (languageFirstOpenApp >= 0 && languageFirstOpenApp < count)
        return languageFirstOpenApp;
    return 0;
}

const LocalizationGroup* LocalizationManager::GetCurrentLocalizationGroup() const {
    if (currentLocalization < 0 || currentLocalization >= static_cast<int>(localizationGroups.size()))
        return nullptr;
    return &localizationGroups[static_cast<std::size_t>(currentLocalization)];
}

std::string LocalizationManager::SearchLocalization(const std::string& key) const {
    if (const LocalizationGroup* group = GetCurrentLocalizationGroup()) {
        const std::string wanted = StringUtility::ToLower(key);
        const std::vector<LocalizationData>& entries = group->localizationDatas;
        if (indexedEntries_ != entries.data() || indexedCount_ != entries.size()) {
            keyIndex_.clear();
            for (std::size_t i = 0; i < entries.size(); ++i)
                keyIndex_.emplace(StringUtility::ToLower(entries[i].key), i);
            indexedEntries_ = entries.data();
            indexedCount_ = entries.size();
        }
        if (const auto it = keyIndex_.find(wanted);
            it != keyIndex_.end() && it->second < entries.size() && StringUtility::ToLower(entries[it->second].key) == wanted)
            return StringUtility::RemoveWhiteSpace(entries[it->second].localization);
        for (const auto& d : entries)
            if (StringUtility::ToLower(d.key) == wanted) {
                indexedEntries_ = nullptr; // the index was made for other entries at the same place
                return StringUtility::RemoveWhiteSpace(d.localization);
            }
    }
    ww::Log::Info("Not Found Localization Key :  " + StringUtility::CreateTextColor(key, {1, 0, 0, 1}));
    return {};
}

void LocalizationManager::UpdateLocalization(int index) {
    index = ClampLanguage(index);
    if (currentLocalization >= 0 && currentLocalization < static_cast<int>(localizations.size()))
        if (ILocalizationItem* row =
                localizations[static_cast<std::size_t>(currentLocalization)].localizationItem)
            row->VisibleHighLight(false);
    if (DataManager* data = DataManager::Instance())
        data->SetInt(std::string(DataNameID::currentLanguage), index);
    currentLocalization = index;
    ChangeLocalizationAction.Invoke();
}

bool LocalizationManager::IsEnglish() const {
    const LocalizationGroup* g = GetCurrentLocalizationGroup();
    return g && g->localizationName == "ENGLISH";
}
