#pragma once
// The backend of play: a real resizable, high-DPI aware window with the 1080 x 1920 canvas scaled to
// fit and letterboxed. It turns the mouse and one finger of a touch screen (further fingers are
// ignored: multi-touch is off) into canvas pointer events, the mouse wheel into Input::Wheel, keys and
// typed text into the scene's key and text input, window size changes into the scene's viewport, minimising
// and the app going to the background into pause, and closing into quit. Frames follow vsync with a 60 fps
// cap as a fallback. Without a display it refuses to start with a message that suggests --headless or Xvfb,
// rather than falling back to an invisible window. It draws with SDL's accelerated renderer where the
// machine has one (OpenGL, Direct3D, Metal...) and with the software renderer otherwise or when the
// settings ask for it; the game's drawing is the same on both (platform/Renderer.h). Audio is the
// SoundPlayer's business, not this class's.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace ww {

class FontLibrary;
class SpriteLibrary;
class Renderer;
enum class Key;

class SdlBackend : public Backend {
public:
    static constexpr float MAX_FRAME_TIME = 0.1f; // longer stalls (a dragged window) count as this much
    static constexpr double FRAME_CAP_SECONDS = 1.0 / 60.0;

    struct Settings {
        int width = 540, height = 960;
        std::string title = "Wordwheel";
        bool vsync = true;
        bool softwareRenderer = false; // skip the accelerated renderer even where there is one
    };

    // Null with a message when no window can be opened.
    static std::unique_ptr<SdlBackend> Create(const Settings& settings, FontLibrary& fonts,
                                              SpriteLibrary& sprites, std::string* error);
    ~SdlBackend() override;

    const char* Name() const override { return "sdl"; }
    bool IsHeadless() const override { return false; }
    void PollEvents(Scene& scene) override;
    float NextFrameTime() override;
    void Render(const Scene& scene) override;
    void Present() override;
    bool Screenshot(const Scene& scene, const std::string& pngPath, std::string* error) override;
    Viewport OutputViewport() const override;
    bool SetOutputSize(int width, int height) override; // resizes the window (in window points)

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* SdlRenderer() const { return sdlRenderer_; }
    const std::string& RendererName() const { return rendererName_; }

    // Handles one SDL event (PollEvents uses it; tests feed made-up events).
    void HandleEvent(Scene& scene, const SDL_Event& event);
    // SDL key code to the scene's key (Escape and the Android back key are the back key).
    static Key MapKey(SDL_Keycode code);

private:
    SdlBackend(FontLibrary& fonts, SpriteLibrary& sprites);
    Vec2 WindowPointToCanvas(float x, float y) const; // window points (not pixels)
    Vec2 NormalisedToCanvas(float x, float y) const;  // touch coordinates in [0, 1]

    FontLibrary& fonts_;
    SpriteLibrary& sprites_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::string rendererName_;
    bool vsync_ = false;
    bool videoInitialised_ = false;
    bool minimised_ = false, background_ = false, unfocused_ = false;
    bool PausedState() const { return minimised_ || background_ || unfocused_; }
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    std::uint64_t lastFrame_ = 0, frameStart_ = 0;
};

} // namespace ww
