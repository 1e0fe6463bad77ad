#include "play/TutorialBuilder.h"

#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "play/ClassicBuilder.h"
#include "play/LetterObjManager.h"
#include "play/NormalGameMode.h"
#include "play/TutorialManager.h"
#include "ui/BuildKit.h"
#include "ui/SceneContext.h"

namespace {

// In the hand's 64-unit art the fingertip is at (25, 4) from the top-left corner; the sprite is moved
// so that the tip is the node's pivot, a little below the letter's centre.
constexpr float TIP_X = 25.f / 64.f, TIP_Y = 4.f / 64.f;
constexpr float TIP_BELOW_CENTRE = 18.f; // canvas px: the letter stays readable above the finger

ww::Node& BuildHand(ww::Node& parent, float size) {
    ww::Node& hand = kit::Child(parent, "tutorialHand", {1, 1});
    auto& group = hand.AddComponent<ww::CanvasGroup>();
    group.blocksRaycasts = false; // the wheel under it keeps every touch
    group.interactable = false;
    const ww::Vec2 offset{size * (0.5f - TIP_X), -size * (0.5f - TIP_Y) - TIP_BELOW_CENTRE};
    ww::Node& shadow = kit::Child(hand, "shadow", {size, size}, offset + ww::Vec2{6, -8});
    kit::AddSprite(shadow, "tutorial_hand", ww::Color::Black().WithAlpha(0.22f));
    ww::Node& image = kit::Child(hand, "image", {size, size}, offset);
    kit::AddSprite(image, "tutorial_hand");
    hand.SetActive(false);
    return hand;
}

} // namespace

TutorialManager& TutorialBuilder::AddTutorial(SceneContext& context, ClassicParts& classic) {
    ww::Node& hand = BuildHand(context.gameNode, HAND_SIZE);
    LetterObjManager* wheel = &classic.wheel;
    auto& tutorial =
        context.managers.AddChild("tutorial").AddComponentWith<TutorialManager>([&](TutorialManager& t) {
            t.handObj = &hand;
            t.handGroup = hand.GetComponent<ww::CanvasGroup>();
            t.playerSelecting = [wheel] { return !wheel->lettersSelect.empty(); };
            });
    TutorialManager* t = &tutorial;
    classic.mode.startTutorial = [t](const std::vector<LetterTextBase*>& letters) { t->Setup(letters); };
    classic.mode.nextTutorial = [t] { t->NextTutorial(); };
    wheel->tutorialFingerDown = [t] { t->Clicked(true); };
    wheel->tutorialFingerUp = [t] { t->Clicked(false); };
    return tutorial;
}
