/*
 * Writes a looked-up text into a label, one frame after the start and on each change event. A
 * failed step, be it no manager, no label or no text, leaves the label alone.
 */
#include "services/LocalizationText.h"

#include "platform/Node.h"
#include "platform/Text.h"
#include "services/LocalizationManager.h"

void LocalizationText::Start() {
    // Subscribed before the one-frame wait, so a change in between is not missed.
    connections += LocalizationManagerBase::ChangeLocalizationAction.Subscribe([this] { Refresh(); });
    StartRoutine(StartUp());
}

ww::Routine LocalizationText::StartUp() {
    co_await ww::NextFrame(); // the labels of a new screen are in place by then
    Refresh();
}

ww::Text* LocalizationText::Label() {
    if (!text)
        text = GetNode().GetComponent<ww::Text>();
    return text;
}

void LocalizationText::Refresh() {
    LocalizationManager* manager = LocalizationManager::TryInstance();
    ww::Text* label = Label();
    if (!manager || !label)
        return;
    // An entry whose text is empty counts as missing here too.
    std::string value = manager->SearchLocalization(nameLocalizationId);
    if (!value.empty())
        label->text = std::move(value);
}

std::vector<std::string> LocalizationText::KeysForEditor() const {
    // Stays empty without a manager or a current group.
    std::vector<std::string> keys;
    if (LocalizationManager* manager = LocalizationManager::TryInstance())
        if (const LocalizationGroup* group = manager->GetCurrentLocalizationGroup())
            for (const auto& d : group->localizationDatas)
                keys.push_back(d.key);
    return keys;
}

void LocalizationText::ChooseKey(const std::string& key) {
    nameLocalizationId = key;
    Refresh();
}
