/*
 * Caches one looked-up text: the constructor and the change event both go through Refresh, which
 * overwrites the cached value even with an empty one.
 */
#include "services/LocalizationString.h"

#include "services/LocalizationManager.h"

LocalizationString::LocalizationString(std::string name) : nameLocalization(std::move(name)) {
    subscription = LocalizationManagerBase::ChangeLocalizationAction.Subscribe([this] { Refresh(); });
    Refresh();
}

void LocalizationString::Refresh() {
    LocalizationManager* manager = LocalizationManager::TryInstance();
    localizationText = manager ? manager->SearchLocalization(nameLocalization) : std::string();
}
