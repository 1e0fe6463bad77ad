#pragma once
// The contract of a way to play. A mode is a scene component that registers with the play controller
// under its GameMode value when it starts; the controller talks to the mode in play only through these
// operations. A mode builds and animates its own board and must not start levels or declare wins by
// itself other than through the controller.
#include <functional>
#include <string>
#include <vector>

#include "core/BoosterType.h"
#include "core/GameMode.h"
#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace ww {
class Node;
}
class LetterTextBase;
class LevelData;
class WordData;

class BaseGameMode : public MonoHandler {
public:
    static constexpr float LAYOUT_CHANGE_DELAY = 0.04f;
    static constexpr float RESET_AFTER_START = 0.1f;

    GameMode gameMode = GameMode::NONE;
    bool canBackScreen = true;
    bool showDictionary = true;
    std::vector<BoosterType> buttonsBoosterUseInGame;
    std::vector<float> widthOnRows;
    ww::Event<> LayoutChangeAction;
    LevelData* currentLevel = nullptr;

    bool CanBackScreen() const { return canBackScreen; }
    bool IsShowDictionary() const { return showDictionary; }

    // Layout observer entry: runs LayoutChangeAction 0.04 s later. Not to be replaced.
    void NotifyLayoutChange();

    // If the word is new on the board, its cells in reading order (the found-word animation fills
    // them); an empty list when it was complete already.
    virtual std::vector<LetterTextBase*> FoundWordMode(WordData& wordData,
                                                       const std::vector<LetterTextBase*>& lettersSelect) = 0;
    virtual void LayoutChange() {}
    virtual void SetUp();
    virtual void Reset();
    virtual WordData* SearchWordData(const std::string& selectedWord);
    virtual ww::Routine AnimationFoundWord(std::vector<LetterTextBase*> letters,
                                           std::vector<ww::Vec2> pointsStart);
    virtual void Result() {}
    // Steps of the mode's own win routine, awaited by it in this order: the advertisement that
    // follows a win, then what the win shows and pays before the next button may come.
    virtual ww::Routine ShowAds() { co_return; }
    virtual ww::Routine ShowWinReward() { co_return; }
    // Whether hidden cells remain after the hint.
    virtual bool BoosterHint() { return false; }
    // Whether a hint would still find a hidden letter; a mode that cannot tell answers true and leaves
    // the answer to BoosterHint.
    virtual bool HasHiddenLetter() const { return true; }
    virtual void LetterSuggestSelect(WordData* wordData) { (void)wordData; }

protected:
    // The mode's start-up; modes do their own preparation first, then call this.
    void Start() override;
    void PlayAnimFade(ww::Node* animObj, float value, float delay, float animDuration,
                      std::function<void()> callBack);

private:
    ww::Connections connections;
    ww::Connection layoutChangeConnection;
    bool setUpSinceStart = false;
};
