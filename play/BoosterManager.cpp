/*
 * Takes a booster press through three stages: a check that it may start, the payment in
 * UseBooster, and an action that applies the effect. A purchase first puts one booster into the
 * stock, so the hint, wand and magnifier actions can take one out without knowing how it was paid.
 * The wand and the shuffle go on as routines, during which boosterRunning and the game's animating
 * mark refuse further presses. OnPlayGame clears this state for the next level.
 */
#include "play/BoosterManager.h"

#include <string>

#include "core/BaseGameMode.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "platform/Button.h"
#include "platform/Completion.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "play/LetterObjManager.h"
#include "progression/GoldResource.h"
#include "ui/PopupManager.h"

namespace {

// Ties a booster to two save entries: countKey names its stock, usedKey the flag that it has been
// used once.
struct BoosterKeys {
    BoosterType type;
    const char* countKey;
    const char* usedKey;
};

// The save keys of the four boosters; saves of the previous version use the same ones.
constexpr BoosterKeys KEYS[] = {
    {BoosterType::HINT, "hintnumber", "hint"},
    {BoosterType::SHUFFLE, "shufflenumber", "shuffle"},
    {BoosterType::MAGIC, "magicnumber", "magic"},
    {BoosterType::MAGNIFIER, "magnifiernumber", "magnifier"},
};

} // namespace

BoosterManager::BoosterManager() {
    for (const auto& k : KEYS) {
        HintData& d = Data(k.type);
        d.boosterType = k.type;
        d.numberBoosterTemplateName = k.countKey;
        d.hintName = k.usedKey;
    }
}

// Type value 2 gives index 1. NONE and values out of range fall back to the first entry instead of
// reading outside the array, so callers that must tell NONE apart test it beforehand.
HintData& BoosterManager::Data(BoosterType boosterType) {
    const int index = static_cast<int>(boosterType) - 1;
    return hintDatas[static_cast<std::size_t>(index < 0 || index > 3 ? 0 : index)];
}

void BoosterManager::Start() {
    SetInstance();
    StartRoutine(StartUp());
}

ww::Routine BoosterManager::StartUp() {
    co_await ww::Wait(START_DELAY);
    for (HintData& d : hintDatas)
        d.SetUp();
    // Subscribed only after the wait, because OnPlayGame stops the routines and would otherwise be
    // able to end this one before the stocks are set up.
    connections.Add(GameManager::PlayGameAction.Subscribe([this] { OnPlayGame(); }));
    connections.Add(GameManager::SelectedWrongAction.Subscribe([this] { OnSelectedWrong(); }));
    // Set last: CanStartBooster refuses every press until the stocks are ready.
    started = true;
}

// False means either that there is no mode or that the mode's BoosterHint returned false; in both
// cases the callers take nothing from the stock.
bool BoosterManager::Reveal() {
    auto* game = GameManager::TryInstance();
    BaseGameMode* mode = game ? game->GetCurrentGameMode() : nullptr;
    if (!mode)
        return false;
    if (onReveal)
        onReveal(currentBoosterType);
    return mode->BoosterHint();
}

LetterObjManager* BoosterManager::Wheel() const {
    return letterObjManager ? letterObjManager : LetterObjManager::TryInstance();
}

bool BoosterManager::CanStartBooster() const {
    auto* game = GameManager::TryInstance();
    return started && !boosterRunning && game && game->GetCurrentGameMode() && game->GetCurrentLevelData() &&
           !game->IsAnimationPlaying() && !game->IsTriggerWin();
}

bool BoosterManager::HasHiddenLetter() const {
    auto* game = GameManager::TryInstance();
    BaseGameMode* mode = game ? game->GetCurrentGameMode() : nullptr;
    return mode && mode->HasHiddenLetter();
}

// Calls boosterAction once, before returning, with whether the booster is paid for. With an empty
// stock and a cost of 25, the stock goes to 1, the gold falls by 25, and an action that consumes
// brings the stock back to 0. An action that stops early leaves the bought booster in the stock.
void BoosterManager::UseBooster(BoosterType boosterType, const std::function<void()>& buyAchievementAction,
                                const std::function<void(bool)>& boosterAction) {
    currentBoosterType = boosterType;
    HintData& d = Data(boosterType);
    const bool owned = d.CanUseBooster();
    auto* data = DataManager::Instance();
    // Marked before the payment, so a press refused for lack of gold also sets the flag; it is
    // written to the save only the first time.
    if (data && !data->GetBool(d.hintName, false)) {
        data->SetBool(d.hintName, true);
        data->SaveDataInBackground();
    }
    if (!owned) {
        // CanPurchase shakes the gold display when the gold does not suffice.
        if (!goldResource || !goldResource->CanPurchase(d.cost)) {
            if (auto* popups = PopUpFrameWork::PopupManager::TryInstance())
                popups->Show(FREE_GOLD_POPUP);
            boosterAction(false);
            return;
        }
        // The stock first, then the gold: each step saves, so a game closed in between owes nothing.
        AddBooster(boosterType, 1);
        if (buyAchievementAction)
            buyAchievementAction();
        goldResource->UpdateResource(static_cast<float>(-d.cost), false);
    }
    boosterAction(true);
}

void BoosterManager::OnEventBoosterHint() {
    // Checked before UseBooster, which may spend gold at once.
    if (!CanStartBooster() || !HasHiddenLetter())
        return;
    UseBooster(BoosterType::HINT, {}, [this](bool ok) {
        if (!ok)
            return;
        // False: the last hidden letter went up and the mode finished the level itself; it is free.
        if (!Reveal())
            return;
        Delay(HINT_WIN_CHECK_DELAY, [] {
            if (auto* g = GameManager::TryInstance())
                g->WinGame(true);
        });
        SetAchievement(ACHIEVEMENT_USE_HINT);
        AddBooster(BoosterType::HINT, -1);
    });
}

void BoosterManager::OnEventBoosterMagic() {
    if (!CanStartBooster() || !HasHiddenLetter())
        return;
    UseBooster(BoosterType::MAGIC, {}, [this](bool ok) {
        if (!ok)
            return;
        // Not tested for null below: Reveal returns true only when it found a game with a mode.
        auto* game = GameManager::TryInstance();
        isMagnifierActive = Reveal();
        // The first reveal was the level's last letter: the mode won the level and the wand is free.
        if (!isMagnifierActive)
            return;
        boosterRunning = true;
        VisibleButtons(false);
        game->SetAnimationPlaying(true);
        SetAchievement(ACHIEVEMENT_USE_MAGIC_WAND);
        AddBooster(BoosterType::MAGIC, -1);
        StartRoutine(BoosterMagnifier());
    });
}

// With three letters, reveals fall at 0, 0.1 and 0.2 s; the pass at 0.3 s finds the count reached
// and waits once more, so the buttons return at 0.4 s. Reveal keeps using the wand's button, since
// boosterRunning keeps other presses from changing currentBoosterType.
ww::Routine BoosterManager::BoosterMagnifier() {
    int revealed = 1; // the first reveal happened on the press
    for (;;) {
        co_await ww::Wait(WAND_STEP);
        if (revealed >= numberBlockShowMagnifier) {
            co_await ww::Wait(WAND_STEP);
            break;
        }
        if (!Reveal()) {
            co_await ww::Wait(WAND_STEP);
            break;
        }
        ++revealed;
    }
    boosterRunning = false;
    VisibleButtons(true);
    // A wand that revealed the level's last letter leaves the animating mark to the win.
    if (auto* game = GameManager::TryInstance(); game && !game->IsTriggerWin())
        game->SetAnimationPlaying(false);
}

void BoosterManager::OnEventBoosterMagnifier() {
    HintData& d = Data(BoosterType::MAGNIFIER);
    if (!CanStartBooster() || d.onlyUseInLevel)
        return;
    UseBooster(BoosterType::MAGNIFIER, {}, [this, &d](bool ok) {
        if (!ok)
            return;
        LetterObjManager* wheel = Wheel();
        if (!wheel || !wheel->BoosterMagic())
            return;
        // Locks the magnifier until OnPlayGame clears the flag; VisibleButtons skips a locked
        // button, so a later wand or shuffle does not enable it again.
        d.onlyUseInLevel = true;
        d.SetInteractable(false);
        SetAchievement(ACHIEVEMENT_USE_MAGNIFIER);
        AddBooster(BoosterType::MAGNIFIER, -1);
    });
}

void BoosterManager::OnEventBoosterShuffle() {
    if (!CanStartBooster())
        return;
    VisibleButtons(false);
    // The shuffle runs whatever the payment said and never takes from its stock: a stock only makes a
    // purchase unnecessary.
    UseBooster(BoosterType::SHUFFLE, {}, [this](bool) {
        boosterRunning = true;
        if (auto* game = GameManager::TryInstance())
            game->SetAnimationPlaying(true);
        VisibleButtons(false);
        // The manager comes in as a parameter, not a capture: the coroutine keeps its parameters,
        // while the captures would be gone with this temporary lambda at the first suspension.
        StartRoutine([](BoosterManager& self) -> ww::Routine {
            if (LetterObjManager* wheel = self.Wheel()) {
                ww::Completion<> landed;
                wheel->BoosterShuffle(landed.Callback());
                // Resumes when the wheel calls the callback; without a wheel the routine goes
                // straight to the cleanup below.
                co_await landed;
            }
            self.boosterRunning = false;
            if (auto* game = GameManager::TryInstance(); game && !game->IsTriggerWin())
                game->SetAnimationPlaying(false);
            self.VisibleButtons(true);
        }(*this));
    });
}

void BoosterManager::AddBooster(BoosterType boosterType, int value) {
    // Data would map NONE to the first booster and change the wrong stock.
    if (boosterType == BoosterType::NONE) {
        ww::Log::Warn("[BoosterManager] No booster of type NONE to add to.");
        return;
    }
    Data(boosterType).AddBooster(value);
}

ww::RectTransform* BoosterManager::GetBoosterTarget(BoosterType boosterType) {
    if (boosterType == BoosterType::NONE)
        return nullptr;
    HintData& d = Data(boosterType);
    return d.button ? &d.button->GetNode().Rect() : nullptr;
}

void BoosterManager::VisibleButtons(bool visible) {
    for (HintData& d : hintDatas)
        if (!d.onlyUseInLevel)
            d.SetInteractable(visible);
}

// Indexes out of range and entries without a button are skipped, and an empty list leaves every
// button hidden. Whether a button takes presses is not touched here.
void BoosterManager::VisibleButtonsBooster(const std::vector<int>& objs) {
    for (HintData& d : hintDatas)
        if (d.button)
            d.button->GetNode().SetActive(false);
    for (int i : objs)
        if (i >= 0 && i < static_cast<int>(hintDatas.size()) && hintDatas[static_cast<std::size_t>(i)].button)
            hintDatas[static_cast<std::size_t>(i)].button->GetNode().SetActive(true);
}

void BoosterManager::OnPlayGame() {
    // A wand or shuffle of the level before ends with it.
    StopRoutines();
    // A stopped routine never reaches its own cleanup, so the flag and the buttons are reset here.
    boosterRunning = false;
    for (HintData& d : hintDatas) {
        d.onlyUseInLevel = false;
        d.SetInteractable(true);
    }
    animationBoosterIndex = 0;
    countSelectWrong = 0;
}

void BoosterManager::OnSelectedWrong() {
    // The first and second wrong words only count; the third resets the count and plays one
    // animation.
    if (++countSelectWrong < WRONG_WORDS_FOR_ATTENTION)
        return;
    countSelectWrong = 0;
    if (boosterAnimation.empty())
        return;
    // Both the index and the list are public, so the index is brought back into range before use.
    if (animationBoosterIndex < 0 || animationBoosterIndex >= static_cast<int>(boosterAnimation.size()))
        animationBoosterIndex = 0;
    if (auto& play = boosterAnimation[static_cast<std::size_t>(animationBoosterIndex)])
        play();
    // Moves on even when the entry was empty; four animations play as 0, 1, 2, 3 and then 0 again.
    animationBoosterIndex = (animationBoosterIndex + 1) % static_cast<int>(boosterAnimation.size());
}

void BoosterManager::SetAchievement(int type) {
    auto* game = GameManager::TryInstance();
    if (game && game->hooks.setAchievement)
        game->hooks.setAchievement(type, 1);
}
