// The constants that other parts and saved data rely on by value.
#include <gtest/gtest.h>

#include "core/ConstValue.h"
#include "core/DataNameID.h"

TEST(ConstValue, PunctuationAndComboSounds) {
    // 28 ASCII characters and the en dash (three bytes in UTF-8), in the order the quote puzzles use.
    EXPECT_EQ(ConstValue::specialCharacter.size(), 31u);
    // Offsets count bytes, not characters: 19 ASCII characters fill bytes 0 to 18, the en dash
    // takes 19 to 21, and the remaining 9 end at byte 30, giving 31. Inserting or reordering
    // anything before the dash moves it.
    EXPECT_EQ(ConstValue::specialCharacter.substr(19, 3), "\xE2\x80\x93");
    EXPECT_EQ(ConstValue::specialCharacter.back(), '/');
    EXPECT_EQ(ConstValue::SoundName::blocksSelected.front(), "combo_block_1");
    EXPECT_EQ(ConstValue::SoundName::blocksSelected.back(), "combo_block_8");
    // The value is not spelled like the constant's name. It has to stay exactly as it is, since
    // data saved under this key would no longer be found after a correction.
    EXPECT_EQ(DataNameID::startYearCalendar, "starYearCalendar");
}

#include "platform/SoundSynth.h"

// The list is written out by hand, so a new sound name is checked only once it is added here.
TEST(ConstValue, EverySoundNameHasASynthesisedClip) {
    using S = ConstValue::SoundName;
    std::vector<std::string_view> names = {S::arrowCollider,
                                           S::goldEarn,
                                           S::wordWrong,
                                           S::levelPreComplete,
                                           S::wordCorrect,
                                           S::letterRemove,
                                           S::unlockNextLevel,
                                           S::successWheel,
                                           S::levelCompleted,
                                           S::star,
                                           S::wordExtra,
                                           S::buttonBoosterUsed,
                                           S::startGame,
                                           S::countTime,
                                           S::opponentFill,
                                           S::multiplayerReady,
                                           S::timeCountdown,
                                           S::multiplayerLost,
                                           S::multiplayerPreMatch,
                                           S::multiplayerTimerEnd,
                                           S::multiplayerTimerSearching,
                                           S::multiplayerWin};
    // blocksSelected is a sequence rather than a single name, so its combo clips are appended as a
    // range; further entries in it are covered without touching this test.
    names.insert(names.end(), S::blocksSelected.begin(), S::blocksSelected.end());
    for (auto name : names)
        EXPECT_TRUE(ww::SoundSynth::IsKnown(std::string(name))) << name;
}
