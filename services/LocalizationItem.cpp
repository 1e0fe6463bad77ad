/*
 * Shows one language in a recycled list row and passes a press on to the language manager. Setup
 * links the row and its language object to each other, and Removed or OnDestroy undoes the link,
 * so that the object does not point to a row that has moved on. The widget pointers are optional,
 * and each is checked before use.
 */
#include "services/LocalizationItem.h"

#include <string>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Text.h"

void LocalizationItem::Initialize(LocalizationObj*&) {}

void LocalizationItem::Setup(LocalizationObj*& dataObject, bool) {
    // A pooled row may still be linked to its previous language, so that link is cleared before
    // the pointer is replaced.
    Unlink();
    localizationObj = dataObject;
    if (!localizationObj)
        return;
    if (icon)
        icon->sprite = localizationObj->icon;
    if (nameText)
        nameText->text = localizationObj->name;
    localizationObj->localizationItem = this;
    const LocalizationManager* languages = LocalizationManager::TryInstance();
    VisibleHighLight(languages && localizationObj->localizationId == languages->CurrentLocalization());
}

void LocalizationItem::Removed() {
    Unlink();
    localizationObj = nullptr;
}

void LocalizationItem::OnDestroy() {
    // The language list lives in the manager: only while it is there is the link ours to clear.
    if (LocalizationManager::TryInstance())
        Unlink();
    localizationObj = nullptr;
}

void LocalizationItem::Unlink() {
    // Another row may have taken over the same language since; its link must stay, so only a link
    // to this row is cleared.
    if (localizationObj && localizationObj->localizationItem == this)
        localizationObj->localizationItem = nullptr;
}

void LocalizationItem::VisibleHighLight(bool visible) {
    if (checkObj)
        checkObj->SetActive(visible);
}

void LocalizationItem::OnEventClicked() {
    LocalizationManager* languages = LocalizationManager::TryInstance();
    if (!localizationObj || !languages)
        return;
    ww::Log::Info("localization Item : " + std::to_string(localizationObj->localizationId) + "__" +
                  std::to_string(languages->CurrentLocalization()));
    if (localizationObj->localizationId == languages->CurrentLocalization())
        return;
    VisibleHighLight(true);
    languages->UpdateLocalization(localizationObj->localizationId);
}
