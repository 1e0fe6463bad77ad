#pragma once
// Plays a sequence of pictures on one image, a picture every durationChangeSprite seconds of game time:
// 0, 1, ..., n-1 and then 1, ..., n-1 over and over (the first picture opens the loop once), until it is
// started again or its component is enabled again (enabling stops it). A sequence of one picture just
// shows it; an empty one is not started. It draws on the image it is given, or on its own node's image.
#include <string>
#include <vector>

#include "core/MonoHandler.h"

namespace ww {
class Image;
}

class ImageSpriteSheet : public MonoHandler {
public:
    float durationChangeSprite = 1.f;
    std::vector<std::string> spriteSheet;
    ww::Image* image = nullptr;

    void RunSpriteSheet(const std::vector<std::string>& sheet);
    bool IsUpdate() const { return isUpdate; }
    int CurrentSprite() const { return currentSprite; }

protected:
    void OnEnable() override;
    void Update(float dt) override;

private:
    ww::Image* Target();
    void Show(int index);

    bool isUpdate = false;
    int currentSprite = 0;
    float elapsedTime = 0.f;
};
