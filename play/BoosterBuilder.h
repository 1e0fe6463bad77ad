#pragma once
// Builds the booster buttons of the play screen ("game/boosters/hint", "shuffle", "magic",
// "magnifier"), each a round button of BUTTON_SIZE canvas pixels with its icon, a price tag (coin and
// price) while none is owned and a stock badge ("x2") while some are; the booster manager that runs
// them; and their wiring: the modes choose the buttons shown, the reward dispatcher pays boosters into
// the stocks, hint tiles fly from the button that revealed them and the magnifier's sparks from its
// button. The buttons stand beside the wheel, placed every frame from the wheel's centre and the screen's
// side edges, so they follow the wheel wherever the play screen's layout puts it and stay inside the
// visible canvas at every window shape.
#include "platform/Math.h"

namespace ww {
class Node;
}
struct ClassicParts;
struct SceneContext;
struct WalletParts;
class BoosterManager;
class HintData;

class BoosterBuilder {
public:
    static constexpr float BUTTON_SIZE = 132;
    // Gold prices.
    static constexpr int COST_HINT = 25, COST_SHUFFLE = 10, COST_MAGIC = 60, COST_MAGNIFIER = 40;

    static BoosterManager& AddBoosters(SceneContext& context, const WalletParts& wallet,
                                       const ClassicParts& classic);
    // One booster button under parent, wired into the data's button, badges and labels.
    static ww::Node& BuildButton(ww::Node& parent, const char* name, const char* sprite, HintData& data);
};
