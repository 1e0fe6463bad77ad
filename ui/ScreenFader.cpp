#include "ui/ScreenFader.h"

#include "core/GameManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/TweenEngine.h"
#include "ui/AnimationUtility.h"

void ScreenFader::Start() {
    if (navigator)
        connections +=
            navigator->ScreenChanged.Subscribe([this](const std::string& screenId) { FadeIn(screenId); });
    // A level that follows another on the play screen changes no screen, but it is a new picture too.
    connections += GameManager::PlayGameAction.Subscribe([this] { FadeIn(GameManager::GAME_SCREEN); });
}

void ScreenFader::AddScreen(const std::string& screenId, ww::CanvasGroup& group) {
    groups[screenId] = &group;
}

ww::CanvasGroup* ScreenFader::GroupOf(const std::string& screenId) const {
    auto it = groups.find(screenId);
    return it == groups.end() ? nullptr : it->second;
}

void ScreenFader::FadeIn(const std::string& screenId) {
    // Whatever fade-out was under way (of this screen or another) is over, and its follow-up with it.
    for (auto& [id, group] : groups)
        if (group) {
            GetScene().Tweens().KillTarget(*group);
            group->alpha = 1.f;
        }
    ww::CanvasGroup* group = GroupOf(screenId);
    if (!group)
        return;
    group->alpha = 0.f;
    AnimationUtility::Fade(*group, 1.f, FADE_IN_SECONDS, 0.f);
}

bool ScreenFader::FadeOut(std::function<void()> then) {
    ww::CanvasGroup* group = navigator ? GroupOf(navigator->CurrentScreenId()) : nullptr;
    if (!group)
        return false;
    GetScene().Tweens().KillTarget(*group);
    AnimationUtility::Fade(*group, 0.f, FADE_OUT_SECONDS, 0.f, std::move(then));
    return true;
}
