/*
 * Shows the stored meanings of one word, moving between a loading line, the meanings and a
 * no-meaning notice. OnShowing clears the previous word, renders once and, if the manager has no
 * entry yet, sets isUpdate. Update then renders again each frame until an entry appears or the
 * wait runs out. Entries are looked up by the upper-case word.
 */
#include "services/DictionaryPopup.h"

#include "core/TextCase.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "services/DictionaryWordManager.h"
#include "ui/StringUtility.h"

// UTF-8 continuation bytes (10xxxxxx) add no star, so an unfound "né", bytes 6E C3 A9, gives "**".
// upperCase matters only for a found word.
std::string DictionaryPopup::Masked(const DictionaryOffer& offer, bool upperCase) {
    if (offer.found)
        return upperCase ? TextCase::ToUpper(offer.word) : offer.word;
    std::string stars;
    // One star per letter (a letter is one code point).
    for (const char c : offer.word)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            stars += '*';
    return stars;
}

void DictionaryPopup::OnEnable() {
    Popup::OnEnable();
    // This clears the flag that OnShowing may set, so it must not run after OnShowing.
    isUpdate = false;
}

void DictionaryPopup::ShowGroups(bool shown) {
    for (auto* node : dictionaryObjsShow)
        if (node)
            node->SetActive(shown);
    for (auto* node : dictionaryObjsNotShow)
        if (node)
            node->SetActive(!shown);
}

void DictionaryPopup::OnShowing(const PopUpFrameWork::PopupOffer& offer) {
    const auto* typed = OfferAs<DictionaryOffer>(offer);
    // An offer of another type gives an empty word instead of leaving the previous one.
    wordData = typed ? *typed : DictionaryOffer{};
    // ShowGroups cannot do this, since it turns one group on whenever it turns the other off.
    for (auto* node : dictionaryObjsShow)
        if (node)
            node->SetActive(false);
    for (auto* node : dictionaryObjsNotShow)
        if (node)
            node->SetActive(false);
    if (keyDictionaryText)
        keyDictionaryText->text = Masked(wordData, true);
    if (inforDictionaryText)
        inforDictionaryText->text.clear();
    // Must come before Render, which takes an active loading node as the sign that an answer is
    // still awaited.
    if (loadingObj)
        loadingObj->SetActive(true);
    isUpdate = false;
    elapsedTime = 0;
    Render();
    auto* manager = DictionaryWordManager::TryInstance();
    // A missing manager also starts the wait, which then ends in the no-meaning notice.
    if (!manager || !manager->GetWordListInks().contains(TextCase::ToUpper(wordData.word))) {
        isUpdate = true;
        elapsedTime = 0;
    }
}

// Expects the word already in upper case; without a manager or an entry the result is empty.
std::string DictionaryPopup::MeaningsText(const std::string& upperWord) {
    auto* manager = DictionaryWordManager::TryInstance();
    if (!manager)
        return {};
    auto it = manager->GetWordListInks().find(upperWord);
    if (it == manager->GetWordListInks().end())
        return {};
    std::string text;
    for (const auto& record : it->second) {
        // A stand-in for a failed lookup shows its text alone.
        if (record.statusCode == WordInkData::STATUS_NOT_FOUND || record.statusCode < 0)
            text += record.text + "\n\n";
        else
            text += std::to_string(record.position) + ". " + record.partOfSpeech + " " + record.text + "\n\n";
    }
    if (!it->second.empty())
        text += "\n\n\n\n";
    return text;
}

void DictionaryPopup::Render() {
    const std::string upper = TextCase::ToUpper(wordData.word);
    auto* manager = DictionaryWordManager::TryInstance();
    const std::vector<WordInkData>* entry = nullptr;
    if (manager) {
        auto it = manager->GetWordListInks().find(upper);
        if (it != manager->GetWordListInks().end())
            entry = &it->second;
    }
    std::string text;
    if (entry) {
        if (loadingObj)
            loadingObj->SetActive(false);
        isUpdate = false;
        text = MeaningsText(upper);
    } else if (loadingObj && loadingObj->ActiveSelf()) {
        // Leaving early keeps the no-meaning notice from appearing before the wait is over.
        return;
    }
    // The label shows the meanings as they are, never as markup.
    if (inforDictionaryText)
        inforDictionaryText->text = text;
    // MeaningsText adds line breaks even after an empty record, so white space is removed before
    // the test.
    const bool blank = StringUtility::RemoveWhiteSpace(text).empty();
    // Only the first record's status counts; a negative one hides the meanings although their text
    // was written.
    const bool networkFailure = entry && !entry->empty() && entry->front().statusCode < 0;
    ShowGroups(!blank && !networkFailure);
}

void DictionaryPopup::Update(float dt) {
    Popup::Update(dt);
    if (!isUpdate)
        return;
    elapsedTime += dt;
    // With frames of 0.5 s the entry is looked for five times, and the sixth frame, at 3.0 s,
    // gives up without looking.
    if (elapsedTime < WAIT_SECONDS) {
        Render();
        return;
    }
    isUpdate = false;
    if (loadingObj)
        loadingObj->SetActive(false);
    ShowGroups(false);
}
