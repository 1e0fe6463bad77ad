#pragma once
// The wallet as the game builds it, over the core managers: the header displays and wallet components
// (HudBuilder), the gift manager, the popups "freegold" and "pigbank", the pools, the popup manager
// and the advertising facade on the harness's scripted ads. A test pre-fills the saved record and
// drives frames; helpers watch a resource's value land icon by icon.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ManualDateTimeSource.h"
#include "platform/Text.h"
#include "progression/BaseResource.h"
#include "progression/GiftManager.h"
#include "progression/GoldResource.h"
#include "progression/HudBuilder.h"
#include "progression/LifeResource.h"
#include "progression/PiggyBankResource.h"
#include "services/AdvertisementsManager.h"
#include "support/FakeAdMediation.h"
#include "tests/core/CoreScene.h"
#include "ui/PoolsManager.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"

using SavedValues = std::vector<std::tuple<std::string, std::string, int, float>>;

struct WalletScene {
    CoreScene core;
    HudParts hud;
    GiftManager* gifts = nullptr;
    PoolsManager* pools = nullptr;
    std::unique_ptr<GameHarness> h;

    // `wire` runs once the scene is built, before any of its components started.
    explicit WalletScene(const SavedValues& saved = {}, CoreSceneOptions o = {}, std::string now = {},
                         std::function<void(WalletScene&)> wire = {}) {
        o.withMode = false;
        GameHarnessOptions opts = coretest::Options(core, o);
        if (!saved.empty())
            opts.prefStrings["data"] = coretest::Record(saved);
        if (!now.empty())
            opts.now = now;
        auto buildCore = opts.build;
        opts.build = [this, buildCore, wire](ww::Scene& scene, ww::Node& root) {
            buildCore(scene, root);
            ww::Node& managers = root.AddChild("managers");
            managers.AddComponent<PopUpFrameWork::PopupManager>();
            pools = &managers.AddChild("pools").AddComponent<PoolsManager>();
            managers.AddChild("ads").AddComponent<AdvertisementsManager>();
            ww::Node& header = root.AddChild("header");
            header.Rect().SetCentered({1080, 160}, {0, 880});
            hud = HudBuilder::Build(scene, header, managers, {}, pools);
            gifts = &HudBuilder::BuildGiftManager(managers, *hud.gold, *hud.life);
            ww::Node& layer = PopupKit::BuildLayer(root);
            HudBuilder::BuildFreeGoldPopup(scene, layer, *hud.gold);
            HudBuilder::BuildPiggyBankPopup(scene, layer, *hud.piggy);
            if (wire)
                wire(*this);
        };
        h = std::make_unique<GameHarness>(opts);
        h->Frames(1);
    }

    float Gold() const { return hud.gold->GetResourceValue(); }
    float Lives() const { return hud.life->GetResourceValue(); }
    float Piggy() const { return hud.piggy->GetResourceValue(); }
    int Saved(const std::string& key) { return core.data->GetInt(key, -12345); }
    std::string Label(const std::string& path) { return h->Find(path)->GetComponent<ww::Text>()->text; }

    // Runs frames for the time and returns each change of the resource's value, in order.
    std::vector<float> Landings(BaseResource& r, float seconds) {
        std::vector<float> steps;
        float last = r.GetResourceValue();
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            h->Frames(1);
            if (r.GetResourceValue() != last)
                steps.push_back(r.GetResourceValue() - last);
            last = r.GetResourceValue();
        }
        return steps;
    }
};
