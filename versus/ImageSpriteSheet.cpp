/*
 * Steps an image through a list of sprite names on a countdown. RunSpriteSheet shows the first
 * picture and arms the countdown, Update moves on when it runs out, and OnEnable disarms it.
 */
#include "versus/ImageSpriteSheet.h"

#include "platform/Image.h"
#include "platform/Node.h"

ww::Image* ImageSpriteSheet::Target() {
    if (!image)
        image = GetNode().GetComponent<ww::Image>();
    return image;
}

void ImageSpriteSheet::Show(int index) {
    if (ww::Image* target = Target(); target && index >= 0 && index < static_cast<int>(spriteSheet.size()))
        target->sprite = spriteSheet[static_cast<std::size_t>(index)];
}

void ImageSpriteSheet::RunSpriteSheet(const std::vector<std::string>& sheet) {
    if (sheet.empty())
        return;
    spriteSheet = sheet;
    currentSprite = 0;
    Show(0);
    elapsedTime = durationChangeSprite;
    isUpdate = true;
}

void ImageSpriteSheet::OnEnable() {
    isUpdate = false;
}

void ImageSpriteSheet::Update(float dt) {
    const int count = static_cast<int>(spriteSheet.size());
    if (!isUpdate || count < 2)
        return;
    elapsedTime -= dt;
    if (elapsedTime > 0.f)
        return;
    ++currentSprite;
    Show(currentSprite);
    // Adding the duration instead of resetting to it keeps the overrun: at 1 s per picture, a
    // countdown that ended at -0.05 restarts at 0.95.
    elapsedTime += durationChangeSprite;
    // After the last picture the index goes back to 0, so the loop goes on with picture 1.
    if (currentSprite >= count - 1)
        currentSprite = 0;
}
