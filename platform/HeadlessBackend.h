#pragma once
// The backend without a window or an audio device: every frame is exactly 1/60 s and drawing goes to
// an off-screen RGB surface of the chosen size (software renderer), so runs are deterministic and need
// no display. The surface is made on the first draw; frames that nobody looks at cost no drawing
// unless renderEveryFrame is set.
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace ww {

class FontLibrary;
class SpriteLibrary;
class RenderTarget;
class Renderer;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height, FontLibrary& fonts, SpriteLibrary& sprites);
    ~HeadlessBackend() override;

    const char* Name() const override { return "headless"; }
    bool IsHeadless() const override { return true; }
    void PollEvents(Scene& scene) override;
    float NextFrameTime() override { return FIXED_STEP; }
    void Render(const Scene& scene) override;
    void Present() override {}
    bool Screenshot(const Scene& scene, const std::string& pngPath, std::string* error) override;
    Viewport OutputViewport() const override { return {width_, height_}; }
    // The surface is made again at the new size on the next draw.
    bool SetOutputSize(int width, int height) override;

    // Draw every frame (benchmarks measure drawing); off by default.
    bool renderEveryFrame = false;
    // The drawing surface, made on demand; null with a message when it cannot be made.
    RenderTarget* Target(std::string* error = nullptr);
    // The renderer of the last drawn frame (its statistics); null before the first.
    const Renderer* GetRenderer() const { return renderer_.get(); }
    Renderer* GetRenderer() { return renderer_.get(); }

private:
    bool Draw(const Scene& scene, std::string* error);

    int width_, height_;
    FontLibrary& fonts_;
    SpriteLibrary& sprites_;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace ww
