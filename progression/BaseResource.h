#pragma once
// The common part of the player's counted resources (gold, lives, piggy bank): the value, its labels in
// the heads-up bar, its saved slot, and the reward fly-in in which icons from the shared pool fly from a
// start point to the resource's icon, each adding its share when it lands. Subclasses give the start-up
// step, the limit rule and the achievement feed. It never refuses a change: callers check with
// CanPurchase first. Keep the component on a node that stays active (not on resourceContainer, which
// screens hide): hiding the component's own node would stop the fly-ins in the air.
#include <functional>
#include <string>
#include <vector>

#include "core/MonoHandler.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace ww {
class Button;
class Node;
class ParticleBurst;
class RectTransform;
class Text;
} // namespace ww

class BaseResource : public MonoHandler {
public:
    static constexpr float FLY_SECONDS = 0.6f;
    static constexpr float ICON_STRETCH_SCALE = 1.2f;
    static constexpr float ICON_STRETCH_SECONDS = 0.15f;
    static constexpr float REFUSE_STRETCH_SCALE = 1.2f;
    static constexpr float REFUSE_STRETCH_SECONDS = 0.3f;
    static constexpr float EARN_ICON_SPACING = 0.04f; // the pause before each icon most callers use

    std::string dataName;
    std::string resourceImage; // sprite name of the flying icons; empty: the pooled image keeps its own
    ww::Node* resourceContainer = nullptr;
    ww::RectTransform* startPointEffectResource = nullptr;
    ww::Node* resouceIcon = nullptr; // the icon where the flying icons land (and which pulses)
    ww::ParticleBurst* effectEarnResouce = nullptr;
    std::vector<ww::Text*> showResourceText;
    std::vector<ww::Text*> resourcePopUpEarnText;
    std::vector<ww::Button*> buttonsOpenPopUp;

    float GetResourceValue() const { return resourceValue; }
    const std::string& GetResourceImage() const { return resourceImage; }

    // Adds value (negative to spend): limit rule, labels, the store's slot, achievement, then
    // "goldEarn" when value >= 0 and useSound is set; the record is then saved to disk.
    void UpdateResource(float value, bool useSound);
    // Starts the fly-in on this component and returns at once; target nullptr means
    // startPointEffectResource. The whole reward is saved to disk before the first icon leaves.
    void EarnReward(float reward, int numPool, ww::RectTransform* target, float animDuration);
    ww::Routine ShowResourceReward(float reward, int numPool, ww::RectTransform* target, float animDuration);
    // Every reward still flying in lands at once: the icons in the air and those yet to leave are
    // dropped and their shares added to the value (they were saved when they set off).
    void LandRewards();
    // True when value is at most the current value; otherwise shakes the display. Spends nothing.
    bool CanPurchase(int value);
    void VisibleResourceObj(bool visible);

    // What each icon of a fly-in carries: n - 1 equal whole shares and the rest on the last icon, so the
    // icons add exactly the reward; a reward below 1 is one icon that adds nothing.
    static std::vector<float> Shares(float reward, int numPool);

protected:
    void Start() override;

    // Slot 1: the start-up step (reads the value, wires the buttons, fills the labels).
    virtual void StartUp() = 0;
    // Slot 2: stores the value, rounded down, under dataName.
    virtual void SaveDataResource();
    // Slot 3: the subclass's limit rule.
    virtual void CheckLimitResource() {}
    // Slot 4: feeds the achievement of a change.
    virtual void SetAchievement(float value) { (void)value; }

    void SetValueEarnPopUp(int value);
    void SetActionOpenPopUp(std::function<void()> action);
    static void UpdateUIText(const std::vector<ww::Text*>& texts, const std::string& infor);
    // Every value label shows the value as a whole number.
    void RefreshValueText();
    // The saved value under dataName (defaultValue when absent), brought into [minValue, maxValue]; a
    // value outside is logged and the corrected one saved.
    float ReadSavedValue(int defaultValue, int minValue, int maxValue);
    void CreateEffect(float value, ww::Vec2 position);
    void ActionFinishEffect(ww::Node* image, float value);

    float resourceValue = 0.f;
    // The part of rewards still flying in: saved with the value already, added to it icon by icon.
    float inFlight = 0.f;
    std::vector<ww::Node*> flyingIcons; // pooled icons in the air

private:
    // The change itself: limit rule, labels, the store's slot, achievement, sound.
    void AddValue(float value, bool useSound);
    ww::Connections popupButtonConnections;
};
