#include "services/LocalizationString.h"

#include "services/LocalizationManager.h"

LocalizationString::LocalizationString(std::string name) : nameLocalization(std::move(name)) {
    subscription = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizationString::Refresh() {
    LocalizationManager* manager = LocalizationManager::TryInstance();
    // Strings made while the scene is built come before the table is read: nothing to look up yet
    // (and no key to report missing); the table's arrival refreshes them.
    localizationText = manager && manager->GetCurrentLocalizationGroup()
                           ? manager->SearchLocalization(nameLocalization)
                           : std::string();
}
