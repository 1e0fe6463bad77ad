/*
 * Feeds hand-made SDL events to an SdlBackend and checks what arrives in the Scene: touches on a
 * full-screen Pad, keys, text, wheel, pause and quit. The fixture creates the backend, stretches
 * the Pad over the root and polls once before a test starts. Most input goes in through Feed,
 * which also ticks the scene, while the pause, wheel and quit events go straight to HandleEvent
 * because their effect shows at once. The last test covers the window size and the frame timing.
 */
#include "platform/SdlBackend.h"

#include <gtest/gtest.h>

#include "platform/FontLibrary.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"

using namespace ww;

namespace {
class Pad : public Graphic, public PointerHandler {
public:
    std::vector<Vec2> downs, ups;
    void OnPointerDown(const PointerEventData& e) override { downs.push_back(e.position); }
    void OnPointerUp(const PointerEventData& e) override { ups.push_back(e.position); }
};

// The real window code on SDL's dummy video driver (set for every test) with the software renderer.
struct SdlBackendTest : ::testing::Test {
    // Declared ahead of the backend that is created with them, so they are destroyed after it.
    FontLibrary fonts;
    SpriteLibrary sprites;
    std::unique_ptr<SdlBackend> backend;
    Scene scene;
    Pad* pad = nullptr;
    void SetUp() override {
        std::string error;
        SdlBackend::Settings s;
        // Half the 1080 x 1920 canvas in each direction, so the tests can tell window points from
        // canvas units.
        s.width = 540;
        s.height = 960;
        backend = SdlBackend::Create(s, fonts, sprites, &error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // backend without a null check.
        ASSERT_TRUE(backend) << error;
        Node& n = scene.Root().AddChild("pad");
        n.Rect().SetStretch();
        pad = &n.AddComponent<Pad>();
        backend->PollEvents(scene);
    }
    // The tick after the event puts a press and its release in separate frames.
    void Feed(SDL_Event e) {
        backend->HandleEvent(scene, e);
        scene.Tick(1 / 60.f);
    }
    // SDL gives finger positions as fractions of the window from its top left corner, with y down.
    // The canvas has its origin at the centre and y up, so (0.5, 0.5) becomes (0, 0) and (0, 0)
    // becomes (-540, 960).
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};
} // namespace

TEST_F(SdlBackendTest, OneFingerAtATimeMapsToTheCanvas) {
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)); // a second finger is ignored
    // Lifting the second finger must not end the press of the first, which is still down.
    Feed(Finger(SDL_FINGERUP, 2, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERUP, 1, 0.f, 0.f));
    ASSERT_EQ(pad->downs.size(), 1u);
    EXPECT_EQ(pad->downs[0], (Vec2{0, 0}));
    ASSERT_EQ(pad->ups.size(), 1u);
    EXPECT_EQ(pad->ups[0], (Vec2{-540, 960}));
}

TEST_F(SdlBackendTest, MouseButtonsAreTouchesAndTouchMadeMouseEventsAreIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL can make mouse events out of touches and marks them with this id. Handling both would
    // press twice for one touch.
    e.button.which = SDL_TOUCH_MOUSEID;
    Feed(e);
    EXPECT_TRUE(pad->downs.empty());
    e.button.which = 0;
    // The right edge of the 540 wide window: 540 * 2 - 540 = 540 on the canvas, and y 0 at the top
    // becomes 960.
    e.button.x = 540;
    e.button.y = 0; // window points: the window is half the reference size
    Feed(e);
    e.type = SDL_MOUSEBUTTONUP;
    Feed(e);
    ASSERT_EQ(pad->downs.size(), 1u);
    EXPECT_EQ(pad->downs[0], (Vec2{540, 960}));
    EXPECT_EQ(pad->ups.size(), 1u);
}

TEST_F(SdlBackendTest, KeysTextPauseAndQuitReachTheScene) {
    EXPECT_EQ(SdlBackend::MapKey(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(SdlBackend::MapKey(SDLK_AC_BACK), Key::Escape);
    EXPECT_EQ(SdlBackend::MapKey(SDLK_RETURN), Key::Enter);
    EXPECT_EQ(SdlBackend::MapKey(SDLK_BACKSPACE), Key::Backspace);
    EXPECT_EQ(SdlBackend::MapKey(SDLK_LEFT), Key::Left);
    // Letters have no key of their own here; typed characters arrive through the text event.
    EXPECT_EQ(SdlBackend::MapKey(SDLK_a), Key::Unknown);

    std::vector<Key> keys;
    std::string text;
    auto c1 = scene.GetInput().KeyDown.Subscribe([&](Key k) { keys.push_back(k); });
    auto c2 = scene.GetInput().Text.Subscribe([&](const std::string& s) { text += s; });
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    Feed(e);
    e.key.repeat = 1; // a held back key goes back once
    Feed(e);
    e.key.keysym.sym = SDLK_BACKSPACE;
    Feed(e);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The text is UTF-8, so this one character takes more than one byte and must arrive whole.
    SDL_strlcpy(t.text.text, "é", sizeof(t.text.text));
    Feed(t);
    EXPECT_EQ(keys, (std::vector<Key>{Key::Escape, Key::Backspace}));
    EXPECT_EQ(text, "é");

    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;
    backend->HandleEvent(scene, w);
    EXPECT_TRUE(scene.IsPaused());
    SDL_Event bg{};
    // Two reasons to pause now hold, minimised and in the background. Each needs its own opposite
    // event, so restoring the window leaves the second in force.
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    backend->HandleEvent(scene, bg);
    w.window.event = SDL_WINDOWEVENT_RESTORED;
    backend->HandleEvent(scene, w);
    EXPECT_TRUE(scene.IsPaused()); // still in the background
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    backend->HandleEvent(scene, bg);
    EXPECT_FALSE(scene.IsPaused());
    // Switching to another window pauses as a phone app going to the background does.
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    backend->HandleEvent(scene, w);
    EXPECT_TRUE(scene.IsPaused());
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;
    backend->HandleEvent(scene, w);
    // Focus and minimising are also tracked apart: regaining focus ends one pause reason and
    // leaves the other.
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    backend->HandleEvent(scene, w);
    EXPECT_TRUE(scene.IsPaused()) << "still minimised";
    w.window.event = SDL_WINDOWEVENT_RESTORED;
    backend->HandleEvent(scene, w);
    EXPECT_FALSE(scene.IsPaused());

    std::vector<Vec2> wheel;
    auto c3 = scene.GetInput().Wheel.Subscribe([&](Vec2 v) { wheel.push_back(v); });
    SDL_Event mw{};
    mw.type = SDL_MOUSEWHEEL;
    mw.wheel.preciseY = 2.f;
    mw.wheel.direction = SDL_MOUSEWHEEL_FLIPPED; // natural scrolling: the notches are turned around
    backend->HandleEvent(scene, mw);
    EXPECT_EQ(wheel, (std::vector<Vec2>{{0.f, -2.f}}));

    SDL_Event q{};
    q.type = SDL_QUIT;
    backend->HandleEvent(scene, q);
    EXPECT_TRUE(scene.QuitRequested());
}

TEST_F(SdlBackendTest, ViewportFollowsTheOutputAndFramesAreCapped) {
    EXPECT_EQ(scene.GetViewport().windowWidth, 540);
    EXPECT_EQ(scene.GetViewport().windowHeight, 960);
    SDL_SetWindowSize(backend->Window(), 600, 600);
    backend->PollEvents(scene);
    // Compared with what the backend reports rather than with 600, so the test holds whatever size
    // the video driver grants.
    EXPECT_EQ(scene.GetViewport().windowWidth, backend->OutputViewport().windowWidth);
    // This first call sets the starting point, so the next one measures just the frame rendered in
    // between.
    backend->NextFrameTime();
    backend->Render(scene);
    backend->Present();
    float dt = backend->NextFrameTime();
    // A quick frame is held back to about 16.7 ms; the 2 ms of slack allows for timer precision.
    EXPECT_GE(dt, 1 / 60.f - 0.002f);
    EXPECT_LE(dt, SdlBackend::MAX_FRAME_TIME);
}
