#pragma once
// What the play controller needs of the extra-word tracker, which lives in a later layer and derives
// from this class: whether a selection is an extra word of the current language, whether it is newly
// collected, and the effects that follow. Recognising the word is done here, from the level content's
// lists; collecting, saving and the effects belong to the tracker.
#include <string>
#include <vector>

#include "core/MonoHandler.h"

class LetterTextBase;
class WordData;

class ExtraWordBase : public MonoHandler {
public:
    // False when a target word is given; otherwise whether the current language's extra-word list
    // holds the selection upper-cased.
    virtual bool IsExtraWord(const WordData* wordData, const std::string& selectedWord) const;
    // True when the word was not collected before (it is then collected and saved).
    virtual bool FoundExtraWord(const std::string& extraWord) = 0;
    // The found animation on the selected wheel letters.
    virtual void ShowEffect(const std::vector<LetterTextBase*>& letters) = 0;
    virtual void CheckEarnRewardExtraWord() = 0;
    // The extra-words button's pulse for a word collected before.
    virtual void PulseExtraWordPoint() = 0;
};
