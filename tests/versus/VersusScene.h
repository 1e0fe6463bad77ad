#pragma once
// The game as the app assembles it up to the versus accounts (core, frame, services, theme, statistics,
// wallet, classic board and wheel, the accounts of VersusBuilder), with the bot on the play screen and
// a stand-in for the versus mode: it builds the round's board from the level and scores a word only
// while nobody has completed it, as the real mode does. Displays, the emotions panel and avatar rows
// are test doubles that record what the accounts asked of them (MultiplayerManager::displayCalls).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BaseGameMode.h"
#include "core/CoreManagers.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "core/LevelDataManager.h"
#include "core/LevelsModeData.h"
#include "core/WordData.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "play/ClassicBuilder.h"
#include "play/ExtraWordBuilder.h"
#include "play/LetterSuggestNormalModeObj.h"
#include "play/WordNormalMode.h"
#include "progression/HudBuilder.h"
#include "progression/StatsBuilder.h"
#include "progression/StatsManager.h"
#include "progression/ThemeBuilder.h"
#include "services/ServicesBuilder.h"
#include "support/GameHarness.h"
#include "ui/SceneContext.h"
#include "ui/SceneFrameBuilder.h"
#include "versus/AccountHUD.h"
#include "versus/BotAI.h"
#include "versus/Emotions.h"
#include "versus/MultiplayerManager.h"
#include "versus/VersusBuilder.h"

class StandInVersusMode : public BaseGameMode {
public:
    WordNormalMode* board = nullptr;
    std::vector<LevelData*> playedLevels;

    StandInVersusMode() { gameMode = GameMode::MULTIPLAYER; }
    void SetUp() override {
        BaseGameMode::SetUp();
        LevelData* level = GameManager::Instance()->GetCurrentLevelData();
        playedLevels.push_back(level);
        if (board && level)
            board->SetUpLetterSuggest(*level);
    }
    std::vector<LetterTextBase*> FoundWordMode(WordData& word, const std::vector<LetterTextBase*>&) override {
        if (!board || word.IsCompleted())
            return {};
        auto cells = board->GetLettersFound(word.word);
        return {cells.begin(), cells.end()};
    }
};

struct VersusScene {
    DataManager* data = nullptr;
    GameManager* game = nullptr;
    StatsManager* stats = nullptr;
    MultiplayerManager* manager = nullptr;
    BotAI* bot = nullptr;
    Emotions* emotions = nullptr;
    WordNormalMode* board = nullptr;
    StandInVersusMode* mode = nullptr;
    ww::ScreenNavigator* navigator = nullptr;
    std::unique_ptr<GameHarness> h;

    // What the displays were asked to do, in order: "setup <side> <name>", "emotion <hud node name>",
    // "toggle", "highlight <avatar index> <on|off>".
    std::vector<std::string> calls;

    explicit VersusScene(GameHarnessOptions o = {}) {
        o.build = [this](ww::Scene& scene, ww::Node& root) {
            ww::Node& managers = root.AddChild("managers");
            CoreManagers core = CoreManagers::Add(managers);
            SceneContext context = SceneFrameBuilder::Add(scene, root, managers, core);
            ServicesBuilder::Add(context, std::nullopt);
            ThemeBuilder::Add(context);
            stats = &StatsBuilder::Add(context);
            WalletParts wallet = HudBuilder::AddWallet(context);
            ClassicParts classic = ClassicBuilder::AddClassicMode(context, wallet);
            ExtraWordBuilder::AddExtraWords(context, wallet);
            manager = &VersusBuilder::AddAccounts(context);
            emotions = &managers.AddChild("emotions").AddComponent<Emotions>();
            manager->emotions = emotions;
            bot = &VersusBuilder::AddBot(context.gameNode, classic.board, emotions);
            mode = &managers.AddChild("versusStandIn").AddComponent<StandInVersusMode>();
            mode->board = &classic.board;
            board = &classic.board;
            data = &core.data;
            game = &core.game;
            navigator = &context.navigator;
            LinkDisplays();
            navigator->Show("menu", false, true);
        };
        h = std::make_unique<GameHarness>(o);
        h->Advance(0.5f);
    }

    static GameHarnessOptions WithRecord(const std::string& record) {
        GameHarnessOptions o;
        o.prefStrings["data"] = record;
        return o;
    }

    void LinkDisplays() {
        auto& c = manager->displayCalls;
        c.setup = [this](AccountHUD& hud, const AccountData& a) {
            calls.push_back("setup " + std::string(hud.accountType == AccountType::MY ? "MY " : "BOT ") +
                            a.accountName);
        };
        c.showEmotion = [this](AccountHUD& hud, const std::vector<std::string>&) {
            calls.push_back("emotion " + hud.GetNode().Name());
        };
        c.toggleEmotions = [this](Emotions&) { calls.push_back("toggle"); };
        c.visibleHighLight = [this](AvatarItem&, bool on) {
            calls.push_back(std::string("highlight ") + (on ? "on" : "off"));
        };
    }

    // Starts a versus round on a classic level of the current language, as match preparation does.
    LevelData* PlayRound(int levelId) {
        LevelData* level =
            data ? LevelDataManager::Instance()->GetLevelsNormal()->GetLevelData(levelId) : nullptr;
        game->SetGameMode(GameMode::MULTIPLAYER);
        game->PlayGameSelectedLevel(level);
        h->Advance(0.2f);
        return level;
    }

    // The app away for `seconds`: the real-time clock runs on, the game clock does not.
    void Suspend(float seconds) { h->GetScene().Tick(0.f, seconds); }
};
