#include "play/SuggestLinks.h"

#include "platform/Button.h"
#include "platform/Node.h"
#include "services/SuggestBuilder.h"
#include "services/SuggestManager.h"
#include "ui/BuildKit.h"
#include "ui/SceneContext.h"

namespace {

using ww::Node;
using ww::Vec2;

// Where a suggestion bubble stands, from the wheel's centre (canvas px, y up): just above the preview
// strip, so the bubble covers neither the wheel's letters nor the booster buttons it points at.
constexpr Vec2 OVER_WHEEL{0, 640};
constexpr Vec2 BELOW_HEADER{0, -230}; // from the free-coins button in the header

// A lock in the button's top-left corner while the booster has not been introduced yet. It is a look
// only: it takes no presses.
Node& AddLockBadge(Node& button) {
    const Vec2 half = button.Rect().Size() * 0.5f;
    Node& badge = kit::Child(button, "locked", {64, 64}, {-half.x * 0.62f, half.y * 0.62f});
    kit::AddImage(badge, ww::Color::FromRgb(0x3B3355).WithAlpha(0.85f), ww::ImageShape::Circle);
    Node& icon = kit::StretchChild(badge, "icon", 14, 12, 14, 14);
    kit::AddSprite(icon, "lock");
    return badge;
}

void LinkFeature(SuggestData& data, Node* feature, Node* anchorParent, Vec2 anchorOffset, bool lockBadge) {
    if (!feature)
        return;
    if (anchorParent) {
        Node& anchor = kit::Child(*anchorParent, "suggestAnchor_" + data.suggestName, {1, 1}, anchorOffset);
        data.windowSuggestPosition = &anchor.Rect();
    }
    data.buttonSuggest = feature->GetComponent<ww::Button>();
    if (lockBadge)
        data.lockedObjs.push_back(&AddLockBadge(*feature));
}

} // namespace

void SuggestLinks::Link(SceneContext& context, SuggestManager& suggestions) {
    auto& entries = suggestions.suggestDatas;
    if (entries.size() <= SuggestBuilder::VERSUS)
        return;
    Node* wheel = context.gameNode.Find("wheel");
    const struct {
        int entry;
        const char* path;
    } boosters[] = {
        {SuggestBuilder::BOOSTER_HINT, "boosters/hint"},
        {SuggestBuilder::BOOSTER_MAGIC, "boosters/magic"},
        {SuggestBuilder::BOOSTER_SHUFFLE, "boosters/shuffle"},
        {SuggestBuilder::BOOSTER_MAGNIFIER, "boosters/magnifier"},
    };
    for (const auto& b : boosters)
        LinkFeature(entries[b.entry], context.gameNode.Find(b.path), wheel, OVER_WHEEL, true);
    LinkFeature(entries[SuggestBuilder::EXTRA_WORDS], context.gameNode.Find("extraWords"), wheel, OVER_WHEEL,
                false);
    Node* freeGold = context.header.Find("gold/plus");
    LinkFeature(entries[SuggestBuilder::FREE_GOLD], freeGold, freeGold, BELOW_HEADER, false);
}
