#pragma once
// Builds the daily lucky wheel: the popup "gift" with its disc of prize slots and rim pegs (trigger
// colliders), the pointer, the rim lights, the spin buttons and the countdown label, and fills the
// gift manager's gift list. It only builds and wires; the popup and the gift manager do the work.
#include <vector>

#include "progression/DailyGiftData.h"

namespace ww {
class Node;
}
struct SceneContext;
class DailyGiftPopup;
class GiftManager;

class GiftWheelBuilder {
public:
    static constexpr int SLOTS = 8;
    static constexpr float DISC_SIZE = 820;
    static constexpr float SLOT_RADIUS = 330; // the slot's collider box, across the rim under the pointer
    static constexpr float PEG_RADIUS = 372;
    static constexpr float POINTER_PIVOT = 462; // above the disc's centre; the tip dips to about 360
    static constexpr float LIGHT_RADIUS = 432;
    static constexpr int LIGHTS = 16;

    // The gifts the wheel draws its slots from.
    static std::vector<DailyGiftData> DefaultGifts();

    // The popup under the popup layer, the gift list on gifts; openOnStart lets the daily check open
    // the wheel shortly after start-up (automation runs leave it off).
    static DailyGiftPopup& AddGiftWheel(SceneContext& context, GiftManager& gifts, bool openOnStart);
};
