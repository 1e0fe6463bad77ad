// The header bar: which header buttons show for the slots a screen names, and its labels.
#include "ui/TopUIActive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace {

// All cases run on the same header, so each call also has to hide what the previous one showed:
// after classic play leaves slots 1, 2, 3 and 5 active, the menu must bring that down to 1 and 2.
TEST(TopUIActive, ShowsExactlyTheNamedButtonsAtTheirSlots) {
    ww::Scene scene;
    ww::Node& bar = scene.Root().AddChild("header");
    auto& header = bar.AddComponent<TopUIActive>();
    // Slot 4 is a null entry, which ShowButtonsHeader has to pass over without shifting the slots
    // behind it.
    for (int i = 0; i < 8; ++i)
        header.buttonsHeader.push_back(i == 4 ? nullptr : &bar.AddChild("button" + std::to_string(i)));
    using B = HeaderButton;
    // Pairs the buttons a screen asks for with the slot indices that must end up active, in
    // ascending order as the loop below collects them.
    struct Case {
        const char* screen;
        std::vector<HeaderButton> buttons;
        std::vector<int> shown; // slots, as the screens have always counted them
    };
    for (const Case& c : {
             Case{"classic play", {B::Home, B::AllScreens, B::Play, B::PlayMore}, {1, 2, 3, 5}},
             Case{"menu", {B::Home, B::AllScreens}, {1, 2}},
             Case{"chapter list", {B::Back}, {0}},
             Case{"versus match", {B::Match, B::MatchMore}, {6}}, // slot 4 has no button here
             Case{"finished match", {B::MatchOver, B::AllScreens}, {2, 7}},
             Case{"a win", {}, {}},
         }) {
        // An empty list is valid and leaves no button active, as in the last case.
        header.ShowButtonsHeader(c.buttons);
        std::vector<int> shown;
        for (int i = 0; i < 8; ++i)
            if (header.buttonsHeader[static_cast<std::size_t>(i)] &&
                header.buttonsHeader[static_cast<std::size_t>(i)]->ActiveSelf())
                shown.push_back(i);
        EXPECT_EQ(shown, c.shown) << c.screen;
    }
}

// Texts are matched to labels by position. One text for two labels fills label 0 and hides label
// 1, and an empty list then hides label 0 as well.
TEST(TopUIActive, ShowsTheFirstLabelsWithTheTextsAndHidesTheRest) {
    ww::Scene scene;
    ww::Node& bar = scene.Root().AddChild("header");
    auto& header = bar.AddComponent<TopUIActive>();
    for (int i = 0; i < 2; ++i)
        header.textInfors.push_back(&bar.AddChild("label" + std::to_string(i)).AddComponent<ww::Text>());
    header.ShowHeaderInfor({"Level 3"});
    EXPECT_TRUE(header.textInfors[0]->GetNode().ActiveSelf());
    EXPECT_EQ(header.textInfors[0]->text, "Level 3");
    EXPECT_FALSE(header.textInfors[1]->GetNode().ActiveSelf());
    header.ShowHeaderInfor({});
    EXPECT_FALSE(header.textInfors[0]->GetNode().ActiveSelf());
}

} // namespace
