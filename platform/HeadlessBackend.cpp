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
    if (target_)
        sprites_.ReleaseRenderer(target_->Get());
}

void HeadlessBackend::PollEvents(Scene& scene) {
    Viewport v = OutputViewport();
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
    if (!Draw(scene, error))
        return false;
    return RenderTarget::SavePng(target_->Get(), width_, height_, pngPath, error);
}

} // namespace ww
