#pragma once
// The dictionary in a test scene: the save store, the language table, the popup manager and layer,
// the advertising facade and the dictionary with its popups, and a wallet of plain gold (the real one
// lives above this layer) that the purchase popup charges. Everything is owned by the harness.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/DataManager.h"
#include "core/TextCase.h"
#include "platform/Node.h"
#include "platform/Reachability.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/AdvertisementsManager.h"
#include "services/DictionaryBuilder.h"
#include "services/DictionaryPopup.h"
#include "services/DictionaryPurchasePopup.h"
#include "services/DictionaryResponse.h"
#include "services/DictionaryWordManager.h"
#include "services/LocalizationManager.h"
#include "services/OfflineDictionary.h"
#include "support/GameHarness.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"

struct DictionaryScene {
    static constexpr const char* KEY = "abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklm"; // 49

    explicit DictionaryScene(GameHarnessOptions options = {}) {
        ww::Reachability::SetOverride(ww::NetworkReachability::ReachableViaLocalAreaNetwork);
        options.build = [this](ww::Scene&, ww::Node& root) {
            data = &root.AddChild("data").AddComponent<DataManager>();
            root.AddChild("localization").AddComponent<LocalizationManager>();
            popups = &root.AddChild("popupManager").AddComponent<PopUpFrameWork::PopupManager>();
            root.AddChild("advertisements").AddComponent<AdvertisementsManager>();
            ww::Node& layer = PopupKit::BuildLayer(root);
            auto parts = DictionaryBuilder::Add(root, layer);
            manager = &parts.manager;
            popup = &parts.popup;
            purchase = &parts.purchase;
            purchase->canPurchase = [this](int price) { return gold >= price; };
            purchase->charge = [this](int price) { gold -= price; };
        };
        harness = std::make_unique<GameHarness>(options);
        harness->Advance(0.1f); // popups register, texts load
    }
    ~DictionaryScene() { ww::Reachability::SetOverride(std::nullopt); }

    // Frames until the word has an entry, letting the loopback server answer in real time (a few
    // milliseconds; the cap only ends a broken run).
    bool WaitForEntry(const std::string& upper, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (manager->GetWordListInks().contains(upper))
                return true;
            harness->Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return manager->GetWordListInks().contains(upper);
    }
    bool Open(const std::string& id) const {
        auto* p = popups->FindPopup(id);
        return p && p->GetNode().ActiveSelf();
    }
    bool Active(const std::string& path) {
        auto* n = harness->Find(path);
        return n && n->ActiveInHierarchy();
    }
    std::string Meanings() { return popup->inforDictionaryText->text; }
    bool Bought(const std::string& lowerWord) {
        return data->GetBool(std::string(DictionaryWordManager::SAVE_PREFIX) + lowerWord, false);
    }

    std::unique_ptr<GameHarness> harness;
    DataManager* data = nullptr;
    PopUpFrameWork::PopupManager* popups = nullptr;
    DictionaryWordManager* manager = nullptr;
    DictionaryPopup* popup = nullptr;
    DictionaryPurchasePopup* purchase = nullptr;
    int gold = 200;
};
