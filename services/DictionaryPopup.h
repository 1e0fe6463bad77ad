#pragma once
// The popup "dictionary": a word (masked with one "*" per letter until it is found) and its meanings,
// numbered, each with its part of speech. While the answer is under way it shows the loading line and
// looks again every frame; after WAIT_SECONDS without an answer it gives up and shows that no meaning
// can be shown (a later answer still fills the cache for the next opening). It only shows what the
// dictionary manager has; it never asks the network itself.
#include <string>
#include <vector>

#include "services/DictionaryOffer.h"
#include "ui/Popup.h"

namespace ww {
class Node;
class Text;
} // namespace ww

class DictionaryPopup : public PopUpFrameWork::Popup {
public:
    static constexpr const char* POPUP_ID = "dictionary";
    static constexpr float WAIT_SECONDS = 3.f;

    ww::Text* keyDictionaryText = nullptr;
    ww::Text* inforDictionaryText = nullptr;
    std::vector<ww::Node*> dictionaryObjsShow;
    std::vector<ww::Node*> dictionaryObjsNotShow;
    ww::Node* loadingObj = nullptr;

    void OnShowing(const PopUpFrameWork::PopupOffer& offer) override;
    bool IsUpdate() const { return isUpdate; }
    const DictionaryOffer& WordShown() const { return wordData; }
    // "1. (noun) text\n\n..." for the entry, as the meanings label shows it.
    static std::string MeaningsText(const std::string& upperWord);
    static std::string Masked(const DictionaryOffer& offer, bool upperCase);

protected:
    void OnEnable() override;
    void Update(float dt) override;

private:
    void Render();
    void ShowGroups(bool shown);

    DictionaryOffer wordData;
    float elapsedTime = 0;
    bool isUpdate = false;
};
