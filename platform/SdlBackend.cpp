/*
 * Opens an SDL window with a renderer and joins it to a Scene: SDL events go in as pointer, key,
 * text, wheel, pause and quit calls, and the scene's drawing comes out on screen. Create returns
 * either a complete object or null, and the destructor undoes whatever start-up had reached.
 * NextFrameTime begins the timing of a frame and Present ends it, so each pass of the loop needs
 * both, in that order. Mouse and touch positions both go through OutputViewport, and three flags
 * for minimised, background and unfocused jointly decide when a pause may end.
 */
#include "platform/SdlBackend.h"

#include <cstdlib>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"

namespace ww {

namespace {
const char* NO_DISPLAY_HINT =
    "No display to open a window on. Run with --headless, or under a virtual display: xvfb-run -a wordwheel";

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
} // namespace

SdlBackend::SdlBackend(FontLibrary& fonts, SpriteLibrary& sprites) : fonts_(fonts), sprites_(sprites) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(const Settings& settings, FontLibrary& fonts,
                                               SpriteLibrary& sprites, std::string* error) {
    // Each failure path leaves through here. Once b exists, returning null also destroys it, and
    // the destructor releases just the parts created so far, which is why the steps below store
    // their result in b at once.
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlBackend> {
        if (error)
            *error = what;
        return nullptr;
    };
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display SDL would quietly fall through to an invisible off-screen window.
    const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
    if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
        return fail(NO_DISPLAY_HINT);
#else
    const bool driverChosen = true;
#endif
    std::unique_ptr<SdlBackend> b(new SdlBackend(fonts, sprites));
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0"); // the mouse stays a mouse
    // With this hint the Android back button arrives as the key SDLK_AC_BACK, which MapKey turns
    // into Escape, rather than closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("cannot start the video system (") + SDL_GetError() + "). " +
                    NO_DISPLAY_HINT);
    // Set only after SDL_InitSubSystem succeeded, so that the destructor's SDL_QuitSubSystem
    // matches a start that took place.
    b->videoInitialised_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver ? driver : "";
    // DISPLAY may name a server that does not answer, and SDL can then still start on one of these
    // windowless drivers, so the driver actually picked is checked as well. Someone who set
    // SDL_VIDEODRIVER to one of them gets it.
    if (!driverChosen && (driverName == "offscreen" || driverName == "dummy"))
        return fail(NO_DISPLAY_HINT);

    b->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_)
        return fail(std::string("cannot open a window (") + SDL_GetError() + "). " + NO_DISPLAY_HINT);
    SDL_SetWindowMinimumSize(b->window_, 180, 320);

    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!settings.softwareRenderer)
        b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!b->sdlRenderer_) {
        if (!settings.softwareRenderer)
            Log::Info(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        // The software renderer's pixels go straight to the window's own surface, not through OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (!b->sdlRenderer_)
        return fail(std::string("cannot draw in the window (") + SDL_GetError() + ")");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(b->sdlRenderer_, &info) == 0) {
        b->rendererName_ = info.name ? info.name : "";
        // vsync is a request that a renderer may not honour, so the flag is read back from what
        // was created.
        b->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(b->sdlRenderer_, SDL_BLENDMODE_BLEND);
    b->renderer_ = std::make_unique<Renderer>(b->sdlRenderer_, fonts, sprites);
    SDL_StartTextInput();
    Log::Info("window: " + driverName + " video, " + b->rendererName_ + " renderer" +
              (b->vsync_ ? ", vsync" : ""));
    // Starts both clocks now, so the first NextFrameTime measures from the end of start-up and not
    // from counter value 0.
    b->lastFrame_ = b->frameStart_ = SDL_GetPerformanceCounter();
    return b;
}

// Takes things down in reverse order of creation: the Renderer goes first because it draws through
// sdlRenderer_, and ReleaseRenderer is called while the SDL renderer still exists. The tests cover
// a start-up that stopped early.
SdlBackend::~SdlBackend() {
    renderer_.reset();
    if (sdlRenderer_) {
        sprites_.ReleaseRenderer(sdlRenderer_);
        SDL_DestroyRenderer(sdlRenderer_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoInitialised_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Gives the size in output pixels, or in window points when the renderer cannot tell. Sizes of 0
// become 1, so code that divides by the viewport's size has something to divide by.
Viewport SdlBackend::OutputViewport() const {
    int w = 0, h = 0;
    if (sdlRenderer_ && SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) == 0 && w > 0 && h > 0)
        return {w, h};
    if (window_)
        SDL_GetWindowSize(window_, &w, &h);
    return {w > 0 ? w : 1, h > 0 ? h : 1};
}

bool SdlBackend::SetOutputSize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0)
        return false;
    SDL_SetWindowSize(window_, width, height);
    return true;
}

// Scales window points to output pixels before the viewport maps them to the canvas. With a window
// 540 points wide and an output of 1080 pixels, sx is 2 and x = 100 becomes pixel 200.
Vec2 SdlBackend::WindowPointToCanvas(float x, float y) const {
    // Mouse positions are in window points; on a high-DPI screen the output has more pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Viewport v = OutputViewport();
    float sx = ww > 0 ? static_cast<float>(v.windowWidth) / ww : 1.f;
    float sy = wh > 0 ? static_cast<float>(v.windowHeight) / wh : 1.f;
    return v.WindowToCanvas({x * sx, y * sy});
}

Vec2 SdlBackend::NormalisedToCanvas(float x, float y) const {
    Viewport v = OutputViewport();
    return v.WindowToCanvas({x * v.windowWidth, y * v.windowHeight});
}

Key SdlBackend::MapKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    default:
        return Key::Unknown;
    }
}

void SdlBackend::HandleEvent(Scene& scene, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        scene.Quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        scene.SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        // Leaving one of the three states does not end the pause if another still holds. A window
        // both minimised and unfocused stays paused after RESTORED, since unfocused_ remains true
        // until FOCUS_GAINED.
        scene.SetPaused(PausedState());
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            scene.SetViewport(OutputViewport());
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            scene.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            scene.SetPaused(PausedState());
            break;
        // A window without focus is an app in the background: the game pauses (and saves) as a phone
        // app does when the player switches away, and resumes when the player comes back.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            scene.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            scene.SetPaused(PausedState());
            break;
        case SDL_WINDOWEVENT_CLOSE:
            scene.Quit();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes up from touches are dropped, as the finger events already
        // report them. A press is also refused while a finger is down, so the scene sees one
        // pointer at a time.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
            break;
        mouseDown_ = true;
        scene.PointerDown(
            WindowPointToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_)
            break;
        scene.PointerMove(
            WindowPointToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        // A release counts only if its press was passed on; the button going up after a press
        // refused because of a finger sends no PointerUp.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
            break;
        mouseDown_ = false;
        scene.PointerUp(WindowPointToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_FINGERDOWN:
        if (fingerDown_ || mouseDown_)
            break; // one finger at a time
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        scene.PointerDown(NormalisedToCanvas(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_)
            scene.PointerMove(NormalisedToCanvas(e.tfinger.x, e.tfinger.y));
        break;
    case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
            fingerDown_ = false;
            scene.PointerUp(NormalisedToCanvas(e.tfinger.x, e.tfinger.y));
        }
        break;
    case SDL_KEYDOWN: {
        Key k = MapKey(e.key.keysym.sym);
        // Holding Escape acts once, so one long press cannot close several things in turn; the
        // other mapped keys do repeat, which lets a held Backspace go on deleting.
        if (k == Key::Unknown || (e.key.repeat && k == Key::Escape))
            break;
        scene.KeyPress(k);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            break;
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        scene.GetInput().Wheel.Invoke(Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip);
        break;
    }
    case SDL_TEXTINPUT:
        scene.TextInput(e.text.text);
        break;
    default:
        break;
    }
}

void SdlBackend::PollEvents(Scene& scene) {
    // Compares sizes on each poll besides listening for window events, so the viewport is up to
    // date before the first pointer position is handed over.
    Viewport v = OutputViewport();
    if (scene.GetViewport().windowWidth != v.windowWidth ||
        scene.GetViewport().windowHeight != v.windowHeight)
        scene.SetViewport(v);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(scene, e);
}

float SdlBackend::NextFrameTime() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    double seconds =
        static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = frameStart_ = now;
    // The excess is cut, not carried over, as lastFrame_ already holds the real time: after a
    // stall of 3 seconds this frame counts as 0.1 and the next is measured afresh.
    if (seconds > MAX_FRAME_TIME)
        seconds = MAX_FRAME_TIME;
    return static_cast<float>(seconds);
}

void SdlBackend::Render(const Scene& scene) {
    renderer_->Draw(scene, clearColor);
}

void SdlBackend::Present() {
    SDL_RenderPresent(sdlRenderer_);
    // The cap also covers drivers that report vsync but return at once (virtual displays), and a
    // minimised window that is not drawn at all.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // Measured from frameStart_, which NextFrameTime sets, so work done since then counts. With 10
    // ms spent of the 16.67 ms, 6.67 ms are left and the cast makes the wait 6; less than 1 ms
    // left means no wait.
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / freq;
    if (spent < FRAME_CAP_SECONDS) {
        Uint32 ms = static_cast<Uint32>((FRAME_CAP_SECONDS - spent) * 1000.0);
        if (ms > 0)
            SDL_Delay(ms);
    }
}

bool SdlBackend::Screenshot(const Scene& scene, const std::string& pngPath, std::string* error) {
    // Draws the scene afresh and reads the pixels back without presenting, because after a present
    // the back buffer's contents are no longer defined.
    renderer_->Draw(scene, clearColor);
    Viewport v = OutputViewport();
    return RenderTarget::SavePng(sdlRenderer_, v.windowWidth, v.windowHeight, pngPath, error);
}

} // namespace ww
