#pragma once
// Builds the house-ads strip: a rounded band at the bottom of the screen, over the popups, holding a
// scrolling list of our other apps (icon, the address's host and an arrow; a press opens the address),
// and the component that shows it while the top popup asks for it. The images are the packaged
// sprites named "adslocal_<integer>".
#include <functional>

namespace ww {
class Node;
}
class AdsLocalPopup;
struct SceneContext;

class AdsLocalBuilder {
public:
    static constexpr int STRIP_SORTING_ORDER = 101; // just above the popups, below the effects
    static constexpr float ROW_HEIGHT = 150;
    static constexpr float STRIP_HEIGHT = 2 * ROW_HEIGHT + 40; // two rows and the band's margin

    // The strip as "houseAds" under parent (a node that fills the canvas), with the packaged images;
    // configure, when given, changes the component's configuration before it loads.
    static AdsLocalPopup& Build(ww::Node& parent, const std::function<void(AdsLocalPopup&)>& configure = {});
    static AdsLocalPopup& Add(SceneContext& context);
};
