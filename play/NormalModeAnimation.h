#pragma once
// The result animations of a classic win: the crown that drops in, the "level clear" or "chapter
// clear" banner, the pulse of the chapter bar and of the key, and, when a chapter is done, the chest
// that the key opens. It only moves what the scene gave it and calls back when each part is over; it
// never pays rewards or advances progress.
#include <functional>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"

namespace ww {
class Animator;
class Graphic;
class Image;
class Node;
class ParticleBurst;
} // namespace ww

class NormalModeAnimation : public MonoHandler {
public:
    static constexpr const char* CLIP_BEGIN = "chapter_complete_begin";
    static constexpr const char* CLIP_CHAPTER = "chapter_complete";

    ww::Animator* chapterClearAnimation = nullptr;
    ww::ParticleBurst* effectLight = nullptr;
    ww::ParticleBurst* effectReward = nullptr;
    std::vector<ww::Graphic*> graphics; // back to full opacity at every reset
    ww::Node* centerObj = nullptr;
    ww::Node* bannerlevelClear = nullptr;
    ww::Node* bannerChapterClear = nullptr;
    ww::Image* crownWin = nullptr;
    ww::Node* pointCrownMoveA = nullptr;
    ww::Node* pointCrownMoveB = nullptr;
    ww::Node* pointCrownMoveC = nullptr;
    ww::Node* treasureHead = nullptr;
    ww::Node* pointTreasureHeadStart = nullptr;
    ww::Node* pointEffectReward = nullptr;
    ww::Node* keyWinObj = nullptr;
    ww::Node* pointKeyWinStart = nullptr;
    std::function<void()> finishAction;

    void PlayStartWinAnimation(bool chapterComplete, std::function<void()> callBack);
    void KeyAnimation(bool chapterComplete, std::function<void()> callBack);
    // The end of the chapter-clear clip: runs the waiting callback once.
    void PlayAnimationChapterClear();
    // The result as it stands once both parts are over: the crown in place, the banner and the centre
    // group at full size, the key at rest; the effects and clips still under way end. No callback runs.
    void FinishAnimation(bool chapterComplete);
    // Everything back where a new result starts from.
    void ResetAnimation();

protected:
    void Start() override;

private:
    // Whatever a result still has going ends: its tasks, its waiting callback, the clip, the effects
    // and the crown's tweens. Both the reset and the finish start here.
    void StopResult();

    ww::Connections connections;
};
