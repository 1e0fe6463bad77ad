/*
 * Drives a Button through a real Scene with simulated pointer input and checks its clicks, sound,
 * scale and colour. The fixture subscribes counters to the press and click signals, and the tests
 * send pointer events with ticks between them, then compare the counters or the node's look. The
 * last test nests a second button in a scroll view, where a drag has to go to the view instead of
 * the button.
 */
#include "platform/Button.h"

#include <gtest/gtest.h>

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/SoundPlayer.h"

using namespace ww;

namespace {
constexpr float DT = 1.f / 60.f;

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() : scene(MakeServices()) {
        // Covers x from -100 to 100 and y from -50 to 50, so a tap at (10, 10) hits while (300, 0)
        // and (500, 500) miss.
        node.Rect().SetCentered({200, 100}, {0, 0});
        node.AddComponent<Image>();
        clickSub = button.onClick.Subscribe([this] { ++clicks; });
        pressSub = button.onPressDown.Subscribe([this] { ++presses; });
        scene.Tick(DT);
    }
    Services MakeServices() {
        sound.Open(false, nullptr);
        Services s;
        s.sound = &sound;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Tick(DT);
    }
    // Press and release each get their own frame, so the scene sees them one after the other.
    void Tap(Vec2 p) {
        scene.PointerDown(p);
        Frames(1);
        scene.PointerUp(p);
        Frames(1);
    }

    // Must stay above scene: scene's initialiser calls MakeServices, which opens this player and
    // hands out its address.
    SoundPlayer sound;
    Scene scene;
    Node& node = scene.Root().AddChild("button");
    Button& button = node.AddComponent<Button>();
    int clicks = 0, presses = 0;
    Connection clickSub, pressSub;
};
} // namespace

TEST_F(ButtonTest, ATapClicksOnceAndPlaysItsSound) {
    button.clickSound = "button_click";
    Tap({10, 10});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sound.PlayedNames(), (std::vector<std::string>{"button_click"}));
    Tap({500, 500}); // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressingAndDraggingAwayIsNoClick) {
    scene.PointerDown({0, 0});
    Frames(1);
    scene.PointerMove({300, 0});
    Frames(1);
    scene.PointerUp({300, 0});
    Frames(1);
    // The press counts as soon as the pointer goes down; only the click depends on where it is
    // released.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NotInteractableOrInANonInteractableGroupIgnoresPresses) {
    button.interactable = false;
    Tap({0, 0});
    EXPECT_EQ(presses + clicks, 0);
    // Enabled again so that only the group can block the second tap.
    button.interactable = true;
    node.AddComponent<CanvasGroup>().interactable = false;
    Tap({0, 0});
    EXPECT_EQ(presses + clicks, 0);
}

TEST_F(ButtonTest, APressDipsTheScaleAndTheReleaseRestoresIt) {
    // A resting scale other than 1 shows that the dip multiplies the node's own scale and that the
    // release returns to 2, not to 1.
    node.Rect().SetLocalScale(2);
    scene.PointerDown({0, 0});
    Frames(10);
    EXPECT_NEAR(node.Rect().LocalScale().x, 2 * Button::PRESSED_SCALE, 1e-4f);
    scene.PointerUp({0, 0});
    Frames(10);
    EXPECT_EQ(node.Rect().LocalScale(), (Vec2{2, 2}));

    // Hidden mid-press, it comes back at its resting scale.
    scene.PointerDown({0, 0});
    Frames(10);
    node.SetActive(false);
    // No frame runs after SetActive, so hiding the node must itself restore the scale.
    EXPECT_EQ(node.Rect().LocalScale(), (Vec2{2, 2}));
}

TEST_F(ButtonTest, ColourTintShowsThePressOnTheGraphic) {
    button.transition = Button::Transition::ColorTint;
    auto* image = node.GetComponent<Image>();
    scene.PointerDown({0, 0});
    Frames(1);
    EXPECT_EQ(image->color, button.pressedColor);
    scene.PointerUp({0, 0});
    Frames(1);
    EXPECT_EQ(image->color, button.normalColor);
    button.SetInteractable(false);
    // Checked without a tick: SetInteractable applies the colour at once.
    EXPECT_EQ(image->color, button.disabledColor);
}

TEST_F(ButtonTest, AButtonInsideAScrollViewClicksUnlessTheViewTakesTheDrag) {
    Node& view = scene.Root().AddChild("view");
    // Spans y from -700 to -300, clear of the fixture's button around the origin.
    view.Rect().SetCentered({400, 400}, {0, -500});
    auto& scroll = view.AddComponent<ScrollRect>();
    Node& content = view.AddChild("content");
    // Three times the height of the view, which leaves 800 units to scroll.
    content.Rect().SetCentered({400, 1200});
    scroll.content = &content;
    Node& inner = content.AddChild("inner");
    inner.Rect().SetCentered({200, 100});
    inner.AddComponent<Image>();
    int innerClicks = 0;
    Connection c = inner.AddComponent<Button>().onClick.Subscribe([&] { ++innerClicks; });
    Frames(1);
    Vec2 at = inner.Rect().CanvasPosition();
    Tap(at);
    EXPECT_EQ(innerClicks, 1);
    scene.PointerDown(at);
    Frames(1);
    scene.PointerMove(at + Vec2{0, 60});
    Frames(1);
    scene.PointerUp(at + Vec2{0, 60});
    Frames(1);
    EXPECT_EQ(innerClicks, 1);
    // Proves that the view took the drag. The missing click alone would not, since a move of 60
    // also exceeds the button's half height of 50.
    EXPECT_NE(content.Rect().AnchoredPosition().y, 0);
}
