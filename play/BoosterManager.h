#pragma once
// The four boosters of a level: it keeps their stocks (HintData, indexed by type - 1), shows the
// buttons the current mode offers, pays for a booster from the stock or with gold on the spot (the
// free-gold popup when the gold is short), runs the booster against the current mode (hint, magic
// wand) or the letter wheel (shuffle, magnifier), and draws attention to the buttons after every third
// wrong word. Every change of a stock and every "used" flag reaches the disk at once.
//
// It refuses, taking nothing, a booster pressed while the level is not being played: during the
// wheel's intro, while a wand or a shuffle still runs, once the level is won, and a hint or wand when
// the board has no hidden letter left. It never judges words nor declares a win on its own: after a
// hint it only asks the play controller to check.
//
// Timing: the wand reveals one letter every WAND_STEP seconds (at 0, 0.1 and 0.2 s for three) and
// gives the buttons back one step after its last reveal; the hint asks for the win check
// HINT_WIN_CHECK_DELAY after its reveal.
#include <array>
#include <functional>
#include <vector>

#include "core/BoosterType.h"
#include "core/SingletonComponent.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "play/HintData.h"

namespace ww {
class RectTransform;
}
class GoldResource;
class LetterObjManager;

class BoosterManager : public SingletonComponent<BoosterManager> {
public:
    static constexpr float START_DELAY = 0.04f;
    static constexpr float HINT_WIN_CHECK_DELAY = 0.02f;
    static constexpr float WAND_STEP = 0.1f;
    static constexpr int WRONG_WORDS_FOR_ATTENTION = 3;
    // Achievement types fed by consumed boosters.
    static constexpr int ACHIEVEMENT_USE_HINT = 1;
    static constexpr int ACHIEVEMENT_USE_MAGIC_WAND = 2;
    static constexpr int ACHIEVEMENT_USE_MAGNIFIER = 3;
    static constexpr const char* FREE_GOLD_POPUP = "freegold";

    int numberBlockShowMagnifier = 3;
    std::array<HintData, 4> hintDatas;
    // The attention animations of the buttons, played in turn.
    std::vector<std::function<void()>> boosterAnimation;
    int animationBoosterIndex = 0;
    int countSelectWrong = 0;
    bool isMagnifierActive = false;

    // Links set by the scene builder.
    GoldResource* goldResource = nullptr;
    LetterObjManager* letterObjManager = nullptr; // the wheel (its scene instance when not set)
    // Told which booster's button the next reveals fly from, before the mode reveals.
    std::function<void(BoosterType)> onReveal;

    BoosterManager();

    void OnEventBoosterHint();
    void OnEventBoosterShuffle();
    void OnEventBoosterMagic();
    void OnEventBoosterMagnifier();

    // Adds value (negative to consume) to the stock of the type, saves it and refreshes its button.
    void AddBooster(BoosterType boosterType, int value);
    // The booster's button, where effects that fly from it start; nullptr for NONE.
    ww::RectTransform* GetBoosterTarget(BoosterType boosterType);
    // Every button not locked for the level takes presses, or none does.
    void VisibleButtons(bool visible);
    // Hides every button, then shows those at the given indexes (type - 1).
    void VisibleButtonsBooster(const std::vector<int>& objs);
    BoosterType CurrentBoosterType() const { return currentBoosterType; }
    HintData& Data(BoosterType boosterType);
    // A wand or a shuffle is under way.
    bool IsBoosterRunning() const { return boosterRunning; }
    bool IsStarted() const { return started; }

protected:
    void Start() override;

private:
    ww::Routine StartUp();
    // Whether a booster may start now: a level in play, its intro over, not won, no booster running.
    bool CanStartBooster() const;
    // Whether the board still hides a letter for a hint or a wand.
    bool HasHiddenLetter() const;
    void UseBooster(BoosterType boosterType, const std::function<void()>& buyAchievementAction,
                    const std::function<void(bool)>& boosterAction);
    ww::Routine BoosterMagnifier();
    void OnPlayGame();
    void OnSelectedWrong();
    void SetAchievement(int type);
    LetterObjManager* Wheel() const;
    // The current mode's hint reveal, flying from the button of the booster in use.
    bool Reveal();

    BoosterType currentBoosterType = BoosterType::NONE;
    bool boosterRunning = false;
    bool started = false;
    ww::Connections connections;
};
