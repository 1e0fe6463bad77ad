#include "play/BoosterBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/MonoHandler.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "play/BoosterManager.h"
#include "play/ClassicBuilder.h"
#include "play/LetterObjManager.h"
#include "play/WordNormalMode.h"
#include "progression/GiftManager.h"
#include "progression/HudBuilder.h"
#include "ui/AnimationUtility.h"
#include "ui/BuildKit.h"
#include "ui/SceneContext.h"

using ww::Color;
using ww::ImageShape;
using ww::Node;
using ww::Vec2;

namespace {

constexpr float UNIT = 192.f; // canvas pixels per world unit
constexpr float AREA_FADE_SECONDS = 0.3f;

const Color FACE_TOP = Color::FromRgb(0x8E7CF0);
const Color FACE_BOTTOM = Color::FromRgb(0x5B48C8);
const Color BADGE = Color::FromRgb(0xF2545B);
const Color TAG = Color::FromRgba(0x2B234AE6);

// Where a button stands: on the left (-1) or right (+1) edge of the screen, dy canvas pixels above the
// wheel's centre.
struct Slot {
    Node* button;
    float side;
    float dy;
};

// Places the buttons beside the wheel every frame: x from the screen's side edges, y from the wheel's
// centre, kept inside the visible canvas.
class BoosterButtonsLayout : public MonoHandler {
public:
    static constexpr float EDGE_MARGIN = 36; // canvas pixels between a button and the screen's edge
    Node* wheel = nullptr;
    std::vector<Slot> slots;

protected:
    void Update(float) override {
        if (!wheel)
            return;
        const ww::Rect screen = GetRect().WorldRect();
        const Vec2 centre = wheel->Rect().WorldPosition();
        const float half = (BoosterBuilder::BUTTON_SIZE / 2 + EDGE_MARGIN) / UNIT;
        for (const Slot& s : slots) {
            const float x = s.side < 0 ? screen.x + half : screen.x + screen.w - half;
            const float y = std::clamp(centre.y + s.dy / UNIT, screen.y + half, screen.y + screen.h - half);
            s.button->Rect().SetWorldPosition({x, y});
        }
    }
};

// A short bounce and wobble that draws the eye to a button.
void PlayAttention(Node& button) {
    if (!button.ActiveInHierarchy())
        return;
    AnimationUtility::StretchAnimation(button, 1.2f, 1.f, 0.18f, 0.f);
    AnimationUtility::ShakeRotation(button, 0.6f, 14.f, 8, 0.f, 0.f);
}

} // namespace

Node& BoosterBuilder::BuildButton(Node& parent, const char* name, const char* sprite, HintData& data) {
    const float size = BUTTON_SIZE;
    Node& root = kit::Child(parent, name, {size, size});
    auto& face = kit::AddGradient(root, FACE_TOP, FACE_BOTTOM, ImageShape::Circle, 0, true);
    face.outlineWidth = 5;
    face.outlineColor = Color::White();
    kit::SoftShadow(face, {0, -8}, 20, HudBuilder::SHADOW_TINT.WithAlpha(0.3f));
    Node& icon = kit::StretchChild(root, "icon", size * 0.2f, size * 0.2f, size * 0.2f, size * 0.2f);
    kit::AddSprite(icon, sprite);

    // The stock badge: "x2" on a red pill at the upper right.
    Node& owned = kit::Child(root, "owned", {74, 50}, {size * 0.36f, size * 0.38f});
    auto& ownedBack = kit::AddImage(owned, BADGE, ImageShape::RoundedRect, 25);
    ownedBack.outlineWidth = 4;
    ownedBack.outlineColor = Color::White();
    Node& ownedLabel = kit::StretchChild(owned, "text", 6, 4, 6, 4);
    data.ownedText = &kit::AddText(ownedLabel, "", {.size = 34, .color = Color::White(), .minSize = 20});

    // The price tag: a coin and the price on a dark pill across the bottom.
    Node& buy = kit::Child(root, "buy", {124, 52}, {0, -size * 0.46f});
    auto& buyBack = kit::AddImage(buy, TAG, ImageShape::RoundedRect, 26);
    buyBack.outlineWidth = 3;
    buyBack.outlineColor = HudBuilder::GOLD_TEXT;
    Node& coin = kit::Child(buy, "coin", {38, 38}, {-36, 0});
    kit::AddSprite(coin, "coin");
    Node& price = kit::Child(buy, "text", {72, 46}, {16, 0});
    data.buyText = &kit::AddText(price, "", {.size = 34, .color = HudBuilder::GOLD_TEXT, .minSize = 20});

    data.button = &root.AddComponent<ww::Button>();
    data.buttonGroup = &root.AddComponent<ww::CanvasGroup>();
    data.buyBoosterObj = &buy;
    data.boosterOwnedObj = &owned;
    data.RefeshBoosterObject();
    return root;
}

BoosterManager& BoosterBuilder::AddBoosters(SceneContext& context, const WalletParts& wallet,
                                            const ClassicParts& classic) {
    auto& manager = context.managers.AddChild("boosters").AddComponentWith<BoosterManager>([&](BoosterManager& m) {
        m.goldResource = &wallet.gold;
        m.letterObjManager = &classic.wheel;
    });
    manager.Data(BoosterType::HINT).cost = COST_HINT;
    manager.Data(BoosterType::SHUFFLE).cost = COST_SHUFFLE;
    manager.Data(BoosterType::MAGIC).cost = COST_MAGIC;
    manager.Data(BoosterType::MAGNIFIER).cost = COST_MAGNIFIER;

    Node& area = kit::StretchChild(context.gameNode, "boosters");
    // The buttons step aside for the result of a won level and come back with the next level.
    auto& areaGroup = area.AddComponent<ww::CanvasGroup>();
    kit::Keep(area, GameManager::WinGameAction.Subscribe([&areaGroup] {
        areaGroup.interactable = false;
        AnimationUtility::Fade(areaGroup, 0.f, AREA_FADE_SECONDS, 0.f);
    }));
    kit::Keep(area, GameManager::PlayGameAction.Subscribe([&areaGroup] {
        areaGroup.interactable = true;
        AnimationUtility::Fade(areaGroup, 1.f, AREA_FADE_SECONDS, 0.f);
    }));
    struct Entry {
        BoosterType type;
        const char* name;
        const char* sprite;
        float side, dy;
    };
    // Hint and wand on the right, shuffle and magnifier on the left above the extra-words button.
    const Entry entries[] = {
        {BoosterType::HINT, "hint", "booster_hint", 1, -270},
        {BoosterType::MAGIC, "magic", "booster_magic", 1, -40},
        {BoosterType::SHUFFLE, "shuffle", "booster_shuffle", -1, -40},
        {BoosterType::MAGNIFIER, "magnifier", "booster_magnifier", -1, 190},
    };
    auto& layout = area.AddComponent<BoosterButtonsLayout>();
    layout.wheel = &classic.wheel.GetNode();
    BoosterManager* m = &manager;
    for (const Entry& e : entries) {
        HintData& data = manager.Data(e.type);
        Node& button = BuildButton(area, e.name, e.sprite, data);
        layout.slots.push_back({&button, e.side, e.dy});
        manager.boosterAnimation.push_back([&button] { PlayAttention(button); });
    }
    manager.Data(BoosterType::HINT).boosterEvent = [m] { m->OnEventBoosterHint(); };
    manager.Data(BoosterType::SHUFFLE).boosterEvent = [m] { m->OnEventBoosterShuffle(); };
    manager.Data(BoosterType::MAGIC).boosterEvent = [m] { m->OnEventBoosterMagic(); };
    manager.Data(BoosterType::MAGNIFIER).boosterEvent = [m] { m->OnEventBoosterMagnifier(); };

    // Hint tiles fly from the button of the booster that revealed them.
    WordNormalMode* board = &classic.board;
    board->hintButtonTarget = manager.GetBoosterTarget(BoosterType::HINT);
    manager.onReveal = [board, m](BoosterType type) { board->hintButtonTarget = m->GetBoosterTarget(type); };
    classic.wheel.magnifierTarget = [m] {
        return m->GetBoosterTarget(BoosterType::MAGNIFIER)->WorldPosition();
    };
    context.game.hooks.showBoosterButtons = [m](const std::vector<BoosterType>& types) {
        std::vector<int> indexes;
        for (BoosterType t : types)
            indexes.push_back(static_cast<int>(t) - 1);
        m->VisibleButtonsBooster(indexes);
    };
    wallet.gifts.addBooster = [m](BoosterType type, int amount) { m->AddBooster(type, amount); };
    // Until a mode asks for its boosters, none shows.
    m->VisibleButtonsBooster({});
    return manager;
}
