/*
 * Drives a text field through the scene's pointer, text and key input and checks focus, editing,
 * the length limit, the caret and the end of an edit. The fixture builds one field and subscribes
 * to its two events, whose texts pile up in vectors the tests compare. The input helpers run one
 * frame after their event, so checks see the state that frame leaves.
 */
#include "platform/InputField.h"

#include <gtest/gtest.h>

#include "platform/FontLibrary.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"

using namespace ww;

namespace {

class InputFieldTest : public ::testing::Test {
protected:
    FontLibrary fonts;
    // The scene holds a pointer to the font library, so the library is declared first and
    // destroyed last.
    Scene scene{Services{.fonts = &fonts}};
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
    Connection c1, c2;

    void SetUp() override {
        Node& n = scene.Root().AddChild("name");
        // Click presses at {0, 0}, which has to land on this centred rectangle.
        n.Rect().SetCentered({600, 100});
        n.AddComponent<Image>();
        field = &n.AddComponent<InputField>();
        field->placeholder = "Your name";
        c1 = field->ValueChanged.Subscribe([this](const std::string& s) { changes.push_back(s); });
        c2 = field->EndEdit.Subscribe([this](const std::string& s) { ends.push_back(s); });
        scene.Tick(1.f / 60);
    }
    void Click() {
        scene.PointerDown({0, 0});
        scene.PointerUp({0, 0});
        scene.Tick(1.f / 60);
    }
    void Type(const std::string& s) {
        scene.TextInput(s);
        scene.Tick(1.f / 60);
    }
    void Press(Key k) {
        scene.KeyPress(k);
        scene.Tick(1.f / 60);
    }
};

TEST_F(InputFieldTest, ClickFocusesTypingEditsEnterEnds) {
    ASSERT_NE(field->Label(), nullptr);
    EXPECT_EQ(field->Label()->text, "Your name") << "placeholder while empty";
    Type("ignored");
    EXPECT_EQ(field->text, "") << "no typing before focus";
    Click();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(scene.KeyboardFocus(), field);
    Type("Zoë");
    Type("\x01\n"); // control characters are dropped
    EXPECT_EQ(field->text, "Zoë");
    EXPECT_EQ(field->Label()->text, "Zoë");
    Press(Key::Backspace);
    EXPECT_EQ(field->text, "Zo") << "one code point (two bytes) removed";
    Press(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(scene.KeyboardFocus(), nullptr);
    // The text typed before focus, the control characters and Enter add no entry here.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zo"}));
    EXPECT_EQ(ends, std::vector<std::string>{"Zo"});
}

TEST_F(InputFieldTest, CharacterLimitCountsCodePoints) {
    field->characterLimit = 3;
    Click();
    Type("ñé");
    Type("ßü");
    // Two of the three places are taken, so of the next two letters only the first fits.
    EXPECT_EQ(field->text, "ñéß");
    field->SetText("abcdef");
    EXPECT_EQ(field->text, "abc");
    EXPECT_EQ(InputField::CodePointCount("ñéß"), 3u);
}

TEST_F(InputFieldTest, CaretBlinksOnlyWhileFocusedAndFocusLossEndsEdit) {
    EXPECT_FALSE(field->CaretVisible());
    Click();
    EXPECT_TRUE(field->CaretVisible());
    bool sawHidden = false;
    // Sixty frames make one second; the flag gathers any hidden frame, so the exact blink moment
    // stays open.
    for (int i = 0; i < 60; ++i) {
        scene.Tick(1.f / 60);
        sawHidden |= !field->CaretVisible();
    }
    EXPECT_TRUE(sawHidden);
    Type("x");
    // No frame runs before the checks: losing focus ends the edit within this call.
    scene.SetKeyboardFocus(nullptr); // something else took the keyboard
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"x"});
    // Destroying a focused field gives the focus back.
    Click();
    field->GetNode().Destroy();
    scene.Tick(1.f / 60);
    EXPECT_EQ(scene.KeyboardFocus(), nullptr);
}

} // namespace
