#pragma once
// The extra-word tracker: collects every distinct extra word the player forms (words of the current
// language's list that are not on the board), saves the collection under "extraWordsData" after every
// change, lights the indicator on the extra-words button once MAX_EXTRA_WORD_FOUND_EARN_GOLD words are
// held, flies the selected letters to that button, and pays the collection as gold when claimed. The
// collection is shared by every language and mode and only a claim empties it. It never decides
// whether a selection is a target word: the play controller asks it only for selections that are not.
#include <string>
#include <vector>

#include "core/ExtraWordBase.h"
#include "platform/Routine.h"

namespace ww {
class Node;
}
class GoldResource;

class ExtraWord : public ExtraWordBase {
public:
    static constexpr float INDICATOR_DELAY = 0.04f;
    static constexpr float TILE_START_SCALE = 0.8f;
    static constexpr float TILE_SIZE_RATIO = 1.05f;
    static constexpr float TILE_FLY_SECONDS = 0.3f;
    static constexpr float TILE_SPACING = 0.04f;
    static constexpr float ARRIVAL_PULSE_SCALE = 1.3f;
    static constexpr float ARRIVAL_PULSE_SECONDS = 0.15f;
    static constexpr float REPEAT_PULSE_SCALE = 1.2f;
    static constexpr float REPEAT_PULSE_SECONDS = 0.3f;
    static constexpr int REWARD_ICONS = 3;
    static constexpr float REWARD_ICON_SPACING = 0.04f;

    int MAX_EXTRA_WORD_FOUND_EARN_GOLD = 10;
    int GOLD_REWARD_EXTRA_WORD = 30;
    ww::Node* wheelExtraWord = nullptr;   // the indicator; optional
    ww::Node* extraWordPoint = nullptr;   // the extra-words button: letters land and gold starts there
    GoldResource* goldResource = nullptr; // where the claims pay (none: nothing is paid)

    ww::Node* GetExtraWordPoint() const { return extraWordPoint; }
    const std::vector<std::string>& GetExtraWordsFound() const { return extraWordsFound; }
    // Gold paid per collected word (GOLD_REWARD_EXTRA_WORD / MAX_EXTRA_WORD_FOUND_EARN_GOLD, rounded down).
    int GoldPerWord() const;
    bool CanClaim() const;

    bool FoundExtraWord(const std::string& extraWord) override;
    void ShowEffect(const std::vector<LetterTextBase*>& letters) override;
    void CheckEarnRewardExtraWord() override;
    void PulseExtraWordPoint() override;
    // Pays the collection (doubled or not) as gold flying from the button and empties it; nothing
    // happens when no gold wallet is there to receive it.
    void ExtraWordReward(bool doubleReward);

protected:
    void Start() override;

private:
    ww::Routine AnimationFoundExtraWord(std::vector<LetterTextBase*> letters);
    void SaveWords();

    std::vector<std::string> extraWordsFound;
};
