// The on-screen letter base: its label and centre point.
#include <gtest/gtest.h>

#include "core/LetterTextBase.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"

// Checks a letter component alone in a scene, first with neither label nor centre point, then with
// both assigned by hand. Without a label the getters fall back to defaults instead of failing.
TEST(LetterTextBase, ReadsShowsAndHidesItsLabel) {
    ww::Scene scene;
    auto& node = scene.Root().AddChild("letter");
    auto& letter = node.AddComponent<LetterTextBase>();
    EXPECT_EQ(letter.GetLetter(), "");
    EXPECT_FALSE(letter.CanShowHint());
    EXPECT_EQ(&letter.GetCenterPoint(), &node.Rect()) << "without a centre point the letter's own rectangle";

    auto& label = node.AddChild("text").AddComponent<ww::Text>();
    auto& centre = node.AddChild("centre");
    letter.letterText = &label;
    letter.centerPoint = &centre.Rect();
    // The letter is stored in upper case, also outside ASCII: ñ goes in and Ñ comes out.
    letter.SetLetter("ñ");
    EXPECT_EQ(letter.GetLetter(), "Ñ");
    EXPECT_EQ(letter.GetFontSize(), label.fontSize);
    EXPECT_EQ(&letter.GetCenterPoint(), &centre.Rect());
    EXPECT_TRUE(letter.LetterActiveInHierarchy());
    // Hiding the label also rules out a hint.
    letter.VisibleLetter(false);
    EXPECT_FALSE(letter.LetterActiveInHierarchy());
    EXPECT_FALSE(letter.CanShowHint());
    letter.SetColorLetter(ww::Color::White());
}
