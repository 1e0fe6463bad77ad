#include "core/BaseGameMode.h"

#include "core/GameManager.h"
#include "core/LevelData.h"

void BaseGameMode::Start() {
    connections += GameManager::BackHomeAction.Subscribe([this] { Reset(); });
    if (auto* game = GameManager::Instance()) {
        game->RegisterGameMode(gameMode, *this);
        if (game->hooks.registerLayoutObserver)
            game->hooks.registerLayoutObserver(*this);
    }
    // The start-up reset clears what the scene left on the board; a level the player already started
    // in the first moments (a quick tap on play) must not be wiped by it, whichever mode it is in: the
    // modes share the board's cells.
    Delay(RESET_AFTER_START, [this] {
        auto* game = GameManager::TryInstance();
        if (!setUpSinceStart && !(game && game->GetCurrentGameMode()))
            Reset();
    });
}

void BaseGameMode::NotifyLayoutChange() {
    Delay(LAYOUT_CHANGE_DELAY, [this] { LayoutChangeAction.Invoke(); });
}

void BaseGameMode::SetUp() {
    setUpSinceStart = true;
    auto* game = GameManager::Instance();
    if (game)
        currentLevel = game->GetCurrentLevelData();
    layoutChangeConnection = LayoutChangeAction.Subscribe([this] { LayoutChange(); });
    if (game && game->hooks.showBoosterButtons)
        game->hooks.showBoosterButtons(buttonsBoosterUseInGame);
}

void BaseGameMode::Reset() {
    layoutChangeConnection.Disconnect();
    if (auto* game = GameManager::TryInstance(); game && game->hooks.returnFlyingTiles)
        game->hooks.returnFlyingTiles();
    widthOnRows.clear();
}

WordData* BaseGameMode::SearchWordData(const std::string& selectedWord) {
    return currentLevel ? currentLevel->SearchWordData(selectedWord) : nullptr;
}

ww::Routine BaseGameMode::AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                             std::vector<ww::Vec2> pointsStart) {
    (void)letters;
    (void)pointsStart;
    co_return;
}

void BaseGameMode::PlayAnimFade(ww::Node* animObj, float value, float delay, float animDuration,
                                std::function<void()> callBack) {
    if (!animObj)
        return;
    auto* game = GameManager::TryInstance();
    if (game && game->hooks.playAnimFade)
        game->hooks.playAnimFade(*animObj, value, delay, animDuration, std::move(callBack));
    else if (callBack)
        callBack(); // no tween layer: the fade is skipped, its follow-up still runs
}
