/*
 * Assembles the node trees of the two dictionary popups, connects their labels and buttons to the
 * popup components, and picks which popup to open for a set of pressed words. Add has to run
 * first: OpenForWords finds the dictionary manager and the popup manager through their instances
 * and returns quietly when either is missing. Both popups are shown with the same DictionaryOffer
 * type, so the choice between them changes only the popup id.
 */
#include "services/DictionaryBuilder.h"

#include "core/WordData.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "services/DictionaryPopup.h"
#include "services/DictionaryPurchasePopup.h"
#include "services/DictionaryWordManager.h"
#include "services/LocalizedKit.h"
#include "ui/Popup.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"

using ww::Node;
using ww::Text;

namespace {
// The card is as tall as a 9:16 canvas allows with room for the header; every label shrinks to fit.
constexpr ww::Vec2 MEANINGS_CARD{940, 1380};
constexpr ww::Vec2 PURCHASE_CARD{880, 1000};

// The order matters: the card comes before the component, whose animContainer points at the card's
// rectangle, and the component before the close button, which needs the popup. The label pointers
// can therefore be filled in only at the end.
DictionaryPopup& BuildDictionaryPopup(Node& layer) {
    Node& root = PopupKit::PopupRoot(layer, DictionaryPopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, MEANINGS_CARD, {0, -20});
    auto& popup = root.AddComponentWith<DictionaryPopup>([&](DictionaryPopup& p) {
        p.popupName = DictionaryPopup::POPUP_ID;
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animDuration = 0.15f;
        p.animContainer = &card.Rect();
    });
    LocalizedKit::Title(card, "dictionary", "Dictionary");
    PopupKit::CloseButton(card, popup);
    // Created empty; the popup writes the word and its meanings on each showing.
    Text& word = PopupKit::Label(card, "word", "", 64, PopupKit::INK, {820, 100}, {0, 470}, true);
    Text& meanings = PopupKit::Label(card, "meanings", "", 40, PopupKit::INK, {820, 960}, {0, -110});
    meanings.richText = false; // a meaning is shown as written, never read as markup
    meanings.alignment = ww::Alignment::UpperLeft;
    meanings.autoSize = true;
    meanings.minSize = 22;
    meanings.maxSize = 40;
    // This notice and the loading line share the card's centre and would overlap if both were
    // active. The popup turns the loading line off before it shows this one.
    Text& none = LocalizedKit::Label(card, "nomeaning", "", 44, PopupKit::INK_SOFT, {760, 300}, {0, 0}, false,
                                     "nomeaning");
    Text& loading = LocalizedKit::Label(card, "loading", "", 44, PopupKit::INK_SOFT, {760, 120}, {0, 0},
                                        false, "loading");
    popup.keyDictionaryText = &word;
    popup.inforDictionaryText = &meanings;
    popup.dictionaryObjsShow = {&meanings.GetNode()};
    popup.dictionaryObjsNotShow = {&none.GetNode()};
    popup.loadingObj = &loading.GetNode();
    // Hidden from the start, so neither the meanings nor the notice appears before the popup has
    // looked for an entry.
    meanings.GetNode().SetActive(false);
    none.GetNode().SetActive(false);
    return popup;
}

DictionaryPurchasePopup& BuildPurchasePopup(Node& layer) {
    Node& root = PopupKit::PopupRoot(layer, DictionaryPurchasePopup::POPUP_ID);
    PopupKit::Shade(root);
    Node& card = PopupKit::Card(root, PURCHASE_CARD, {0, 0});
    auto& popup = root.AddComponentWith<DictionaryPurchasePopup>([&](DictionaryPurchasePopup& p) {
        p.popupName = DictionaryPurchasePopup::POPUP_ID;
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animDuration = 0.15f;
        p.animContainer = &card.Rect();
    });
    LocalizedKit::Title(card, "dictionary", "Dictionary");
    // The kit's close button hides the popup; closing also offers the video once more.
    ww::Button& close = PopupKit::CloseButton(card, popup);
    // OfferFreeMeaning is used rather than OnEventClose, which would hide the popup a second time.
    PopupKit::OnClick(close, [&popup] { popup.OfferFreeMeaning(); });
    Text& infor = PopupKit::Label(card, "infor", "", 48, PopupKit::INK, {760, 200}, {0, 250});
    // The text contains the word itself, which must appear as plain characters.
    infor.richText = false;
    ww::Button& buy = PopupKit::PrimaryButton(card, "buy", "", {520, 130}, {0, 50}, "coin");
    Text& videoText = PopupKit::Label(card, "videoText", "", 40, PopupKit::INK_SOFT, {760, 170}, {0, -150});
    videoText.richText = false;
    ww::Button& watch = PopupKit::SecondaryButton(card, "watch", "", {460, 120}, {0, -340}, "play");
    LocalizedKit::Caption(watch, "watch");
    popup.inforText = &infor;
    // The buy button is made without a caption; the popup writes the price into this label on each
    // showing.
    popup.costText = PopupKit::Caption(buy);
    popup.dictionaryWatchVideoText = &videoText;
    // The handlers hold the popup by reference, so it must live as long as the buttons; both sit
    // under the same root node.
    PopupKit::OnClick(buy, [&popup] { popup.OnEventBuy(); });
    PopupKit::OnClick(watch, [&popup] { popup.OnEventWatchVideo(); });
    return popup;
}
} // namespace

// The returned references are how the caller reaches the purchase popup to set canPurchase and
// charge. Until canPurchase is set, the buy button does nothing.
DictionaryParts DictionaryBuilder::Add(Node& managers, Node& popupLayer) {
    auto& manager = managers.AddChild("dictionary").AddComponent<DictionaryWordManager>();
    auto& popup = BuildDictionaryPopup(popupLayer);
    auto& purchase = BuildPurchasePopup(popupLayer);
    return {manager, popup, purchase};
}

void DictionaryBuilder::OpenForWords(const std::vector<WordData*>& words) {
    auto* manager = DictionaryWordManager::TryInstance();
    auto* popups = PopUpFrameWork::PopupManager::TryInstance();
    if (!manager || !popups || words.empty())
        return;
    WordData* notBought = nullptr;
    for (auto* word : words) {
        if (!word)
            continue;
        // The loop goes on after an unbought word is found, because the remaining words still need
        // their lookup. With A bought and B and C not, all three are looked up and B is offered.
        manager->GetWord(word->word);
        // Used here as a question: false marks the word as not bought. Once one is found, the
        // later words are no longer asked about.
        if (!notBought && !manager->PurchaseWordDictionary(word->word))
            notBought = word;
    }
    WordData* shown = notBought ? notBought : words.front();
    // The loop only skips null entries, so the front one can still be null here.
    if (!shown)
        return;
    DictionaryOffer offer{shown->word, shown->IsCompleted()};
    popups->Show(notBought ? DictionaryPurchasePopup::POPUP_ID : DictionaryPopup::POPUP_ID, offer);
}
