#pragma once
// The game as the app assembles it up to the daily calendar (core, frame, services, theme, statistics,
// wallet, classic mode, extra words, calendar), with a stand-in for the quote mode: it takes the
// level the calendar starts and, when a test calls Win(), leaves for the calendar as the real mode
// does after a win (screen "calendar", then CalendarManager::WinGame). Tests pre-fill the saved record
// and set the clock by the harness options.
#include <memory>
#include <string>
#include <vector>

#include "core/BaseGameMode.h"
#include "core/CoreManagers.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "daily/CalendarBuilder.h"
#include "daily/CalendarManager.h"
#include "daily/CalendarScreenObj.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "play/ClassicBuilder.h"
#include "play/ExtraWordBuilder.h"
#include "progression/GoldResource.h"
#include "progression/HudBuilder.h"
#include "progression/StatsBuilder.h"
#include "progression/StatsManager.h"
#include "progression/ThemeBuilder.h"
#include "services/ServicesBuilder.h"
#include "support/GameHarness.h"
#include "ui/SceneContext.h"
#include "ui/SceneFrameBuilder.h"

class StandInQuoteMode : public BaseGameMode {
public:
    std::vector<int> playedLevels; // level ids in the order they were started
    StandInQuoteMode() { gameMode = GameMode::DAILY; }
    std::vector<LetterTextBase*> FoundWordMode(WordData&, const std::vector<LetterTextBase*>&) override {
        return {};
    }
    void SetUp() override {
        BaseGameMode::SetUp();
        if (LevelData* level = GameManager::Instance()->GetCurrentLevelData())
            playedLevels.push_back(level->ID);
    }
    void Win() {
        GameManager::Instance()->screenNavigator->Show(CalendarScreenObj::SCREEN_ID);
        CalendarManager::Instance()->WinGame();
    }
};

struct DailyScene {
    DataManager* data = nullptr;
    GameManager* game = nullptr;
    CalendarManager* calendar = nullptr;
    CalendarScreenObj* screen = nullptr;
    StandInQuoteMode* quote = nullptr;
    StatsManager* stats = nullptr;
    GoldResource* gold = nullptr;
    ww::ScreenNavigator* navigator = nullptr;
    std::unique_ptr<GameHarness> h;

    explicit DailyScene(GameHarnessOptions o = {}, bool withQuoteMode = true) {
        o.build = [this, withQuoteMode](ww::Scene& scene, ww::Node& root) {
            ww::Node& managers = root.AddChild("managers");
            CoreManagers core = CoreManagers::Add(managers);
            SceneContext context = SceneFrameBuilder::Add(scene, root, managers, core);
            ServicesBuilder::Add(context, std::nullopt);
            ThemeBuilder::Add(context);
            stats = &StatsBuilder::Add(context);
            WalletParts wallet = HudBuilder::AddWallet(context);
            ClassicBuilder::AddClassicMode(context, wallet);
            ExtraWordBuilder::AddExtraWords(context, wallet);
            CalendarParts parts = CalendarBuilder::AddCalendar(context, wallet);
            if (withQuoteMode)
                quote = &managers.AddChild("quoteStandIn").AddComponent<StandInQuoteMode>();
            data = &core.data;
            game = &core.game;
            calendar = parts.manager;
            screen = parts.screen;
            gold = &wallet.gold;
            navigator = &context.navigator;
            navigator->Show("menu", false, true);
        };
        h = std::make_unique<GameHarness>(o);
        h->Advance(0.5f);
    }

    static GameHarnessOptions At(const std::string& now, const std::string& record = {}) {
        GameHarnessOptions o;
        o.now = now;
        if (!record.empty())
            o.prefStrings["data"] = record;
        return o;
    }

    void OpenCalendar() {
        navigator->Show(CalendarScreenObj::SCREEN_ID);
        h->Advance(0.3f);
    }
    std::string Label(const std::string& path) {
        ww::Node* n = h->Find(path);
        auto* t = n ? n->GetComponent<ww::Text>() : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }
};
