// The constants that other parts and saved data rely on by value.
#include <gtest/gtest.h>

#include "core/ConstValue.h"
#include "core/DataNameID.h"

TEST(ConstValue, PunctuationAndComboSounds) {
    // 28 ASCII characters and the en dash (three bytes in UTF-8), in the order the quote puzzles use.
    EXPECT_EQ(ConstValue::specialCharacter.size(), 31u);
    EXPECT_EQ(ConstValue::specialCharacter.substr(19, 3), "\xE2\x80\x93");
    EXPECT_EQ(ConstValue::specialCharacter.back(), '/');
    EXPECT_EQ(ConstValue::SoundName::blocksSelected.front(), "combo_block_1");
    EXPECT_EQ(ConstValue::SoundName::blocksSelected.back(), "combo_block_8");
    EXPECT_EQ(DataNameID::startYearCalendar, "starYearCalendar");
}
