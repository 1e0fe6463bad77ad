#pragma once
// The word combos of the play screen. A streak counts the target words found one after another in a
// level; a level's start, a wrong word and an extra word (which ends in the wrong-word step) put it
// back to 0. After each found word the grades are tried: the first grade, in list order, that has an
// entry for exactly this streak and this word length (in letters) is credited to its combo quest and
// shown; when none has, the last (highest) grade is tried open-ended, with any entry whose streak is
// not above this one and whose length is this word's. A word is credited once at most.
//
// Showing a grade pops its word up over the board with a ring of sparkles that fly out and fade, and
// hides it again after SHOW_SECONDS. The sparkles are tweened on fixed paths, so a combo never draws
// from the game's random numbers and a seeded run plays the same levels with or without combos.
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "progression/AchievementData.h"

namespace ww {
class Node;
class Text;
} // namespace ww
class WordData;

struct ComboData {
    std::string name;
    int correctWordNumber = 0; // the streak
    int wordLength = 0;        // letters of the word just found
};

struct ComboDataGroup {
    std::string name;
    AchievementsType achievementsType = AchievementsType::NONE;
    std::string textSprite; // the text key of the grade's word
    std::vector<ComboData> comboDatas;

    const ComboData* HasComboData(int countCorrect, const WordData& wordData) const;
    const ComboData* LastComboData(int countCorrect, const WordData& wordData) const;
    void AddAchievement() const;
};

class TextShowEffect : public MonoHandler {
public:
    static constexpr float SHOW_SECONDS = 1.3f;
    static constexpr float POP_SECONDS = 0.25f;
    static constexpr float SPARKLE_SECONDS = 0.6f;
    static constexpr float SPARKLE_DISTANCE = 330.f; // canvas pixels

    std::vector<ComboDataGroup> comboDataGroups; // grade order, the highest last
    ww::Node* textEffectObj = nullptr;
    ww::Text* textImage = nullptr;
    std::vector<ww::Node*> effect; // the sparkles, around the word's centre

    int CountSelectCorrect() const { return countSelectCorrect; }
    // The grade shown last ("" before any), for tests and scripts.
    const std::string& LastShownGrade() const { return lastShownGrade; }

    // What the game's events call.
    void OnPlayGame();
    void OnFoundWord(WordData& word);
    void OnSelectedWrong();

protected:
    void OnCreated() override;

private:
    void ShowEffect(const ComboDataGroup& group);

    int countSelectCorrect = 0;
    std::string lastShownGrade;
    ww::Connections connections;
};
