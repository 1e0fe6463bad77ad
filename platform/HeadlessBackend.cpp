/*
 * Draws scenes into an off-screen surface that Target makes when it is first needed. Render and
 * Screenshot both go through Draw, which asks Target for the surface before using the renderer.
 * The two are made together and dropped together on a size change, the renderer first because it
 * was built on the target's handle.
 */
#include "platform/HeadlessBackend.h"

#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"

namespace ww {

HeadlessBackend::HeadlessBackend(int width, int height, FontLibrary& fonts, SpriteLibrary& sprites)
    : width_(width), height_(height), fonts_(fonts), sprites_(sprites) {}

HeadlessBackend::~HeadlessBackend() {
    renderer_.reset();
    // The sprite library is told while the handle still exists; target_ itself is destroyed after
    // this body.
    if (target_)
        sprites_.ReleaseRenderer(target_->Get());
}

bool HeadlessBackend::SetOutputSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return false;
    if (width == width_ && height == height_)
        return true;
    renderer_.reset();
    if (target_)
        sprites_.ReleaseRenderer(target_->Get());
    target_.reset();
    width_ = width;
    height_ = height;
    return true;
}

void HeadlessBackend::PollEvents(Scene& scene) {
    Viewport v = OutputViewport();
    // The scene learns of a new output size here, at the next poll, and only when it differs.
    if (scene.GetViewport().windowWidth != v.windowWidth ||
        scene.GetViewport().windowHeight != v.windowHeight)
        scene.SetViewport(v);
}

RenderTarget* HeadlessBackend::Target(std::string* error) {
    if (!target_) {
        target_ = RenderTarget::CreateSurface(width_, height_, error);
        if (!target_)
            return nullptr;
        renderer_ = std::make_unique<Renderer>(target_->Get(), fonts_, sprites_);
    }
    return target_.get();
}

bool HeadlessBackend::Draw(const Scene& scene, std::string* error) {
    if (!Target(error))
        return false;
    renderer_->Draw(scene, clearColor);
    return true;
}

void HeadlessBackend::Render(const Scene& scene) {
    if (renderEveryFrame)
        Draw(scene, nullptr);
}

bool HeadlessBackend::Screenshot(const Scene& scene, const std::string& pngPath, std::string* error) {
    // Draws the scene itself, so a screenshot works with renderEveryFrame off.
    if (!Draw(scene, error))
        return false;
    return RenderTarget::SavePng(target_->Get(), width_, height_, pngPath, error);
}

} // namespace ww
