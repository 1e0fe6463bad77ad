/*
 * Builds the node tree of a versus match and wires it to the code that runs it. The matchmaking
 * screen comes first, then the layer over the board with its bar, surrender flag, result card and
 * emotions, then the intro, bot, result logic and mode, and last the header's buttons. Visible
 * pieces are made before the components that drive them, because the setup functions store their
 * addresses. The match logic sits under the managers node, apart from the layer that is switched
 * on and off. Two small components finish the links at Start.
 */
#include "versus/VersusMatchBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "core/MonoHandler.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ParticleBurst.h"
#include "platform/RectTransform.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "play/WordNormalMode.h"
#include "progression/GoldResource.h"
#include "progression/HudBuilder.h"
#include "progression/LifeResource.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/CoverScreen.h"
#include "ui/FadeTween.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/SceneContext.h"
#include "ui/SceneFrameBuilder.h"
#include "ui/ScreenFader.h"
#include "ui/TopUIActive.h"
#include "versus/AccountHUD.h"
#include "versus/AccountHudBuilder.h"
#include "versus/BotAI.h"
#include "versus/Emotions.h"
#include "versus/MultiplayerManager.h"
#include "versus/VersusAnimaton.h"
#include "versus/VersusBotMode.h"
#include "versus/VersusBotScreenObj.h"
#include "versus/VersusBuilder.h"
#include "versus/VersusWin.h"

using ww::Color;
using ww::Node;
using ww::Vec2;

namespace {

// The versus palette: deep violet panels with warm orange for the player and teal for the opponent.
constexpr Color PANEL_TOP = Color::FromRgba(0x3A2C6EE6);
// The last two hex digits are the alpha: E6 is 230 of 255, about 0.9.
constexpr Color PANEL_BOTTOM = Color::FromRgba(0x241A4DE6);
constexpr Color CLOCK_INK = Color::FromRgb(0x3B3355);
constexpr Color GOLD_TEXT = Color::FromRgb(0xFFE7A6);
// Shared by the intro overlay and the result panel. D8 is 216 of 255, about 0.85, and EB is 235,
// about 0.92, so a little of the play screen shows through.
constexpr Color SHADE_TOP = Color::FromRgba(0x1E1640D8);
constexpr Color SHADE_BOTTOM = Color::FromRgba(0x0E0A24EB);
constexpr Color CARD_TOP = Color::FromRgb(0xFFFBF4);
constexpr Color CARD_BOTTOM = Color::FromRgb(0xF6EAF9);
constexpr Color NOTICE = Color::FromRgb(0xC2334F);
constexpr Color MY_INK = Color::FromRgb(0xC44D12);  // 4.9:1 on the score's white pill
constexpr Color BOT_INK = Color::FromRgb(0x137560); // 5.6:1 on it
// Both are heights above the bottom edge, which holds only once AddVersusMatch has moved the
// panel's anchors there.
constexpr float EMOTIONS_PLAYING_Y = 360, EMOTIONS_WIN_Y = 170;
// The score and both crowns are placed from this value too, so the whole row moves together.
constexpr float RESULT_AVATAR_Y = 200; // the result's avatars' centres on its card

// The versus layer shows only while a versus level is played.
class VersusLayerSwitch : public MonoHandler {
public:
    // The layer and the game must be set before Start, as Show uses them unchecked. The piggy fade
    // may be null.
    Node* layer = nullptr;
    GameManager* game = nullptr;
    FadeTween* piggy = nullptr; // the piggy bank makes way for the versus bar

protected:
    // The first Show settles the layer for the mode already in force; the subscription then
    // repeats it at each PlayGameAction.
    void Start() override {
        Show();
        // The lambda holds this, so the connection is kept as a member and lives no longer than
        // the component.
        connection = GameManager::PlayGameAction.Subscribe([this] { Show(); });
    }

private:
    void Show() {
        const bool versus = game->GetGameMode() == GameMode::MULTIPLAYER;
        layer->SetActive(versus);
        // Only the hiding is done here: in other modes the bank's fade is left as it stands.
        if (versus && piggy)
            piggy->SetValueCanvas(0.f);
    }
    ww::Connection connection;
};

// The versus manager is the model's; its emotions panel is this play screen's.
class VersusLinks : public MonoHandler {
public:
    Emotions* emotions = nullptr;

protected:
    // The first panel linked stays: a manager that already has one is left alone, and without a
    // manager nothing happens.
    void Start() override {
        if (auto* manager = MultiplayerManager::TryInstance(); manager && !manager->emotions)
            manager->emotions = emotions;
    }
};

// A display built for a position stands with its avatar's centre there: what the display's own
// layout puts between its pivot and its avatar is taken back (nothing when they coincide).
AccountHUD& Placed(AccountHUD& hud) {
    Node& root = hud.GetNode();
    // A display without an avatar child keeps the position it was built with.
    Node* avatar = root.Find("avatar");
    if (!avatar)
        return hud;
    const ww::RectTransform& r = root.Rect();
    const ww::RectTransform& a = avatar->Rect();
    const float height = r.SizeDelta().y;
    // Height of the avatar's anchored point above the root's pivot. For example, with a root 400
    // high, its pivot at 0.5 and an avatar hung at -140 from the top anchor (1.0), this is -140 +
    // 0.5 * 400 = 60. This takes the avatar's own pivot to be its centre.
    const float offset = a.AnchoredPosition().y + (a.AnchorMin().y - r.Pivot().y) * height;
    // Only y is corrected. With the offset of 60, a display asked for at y = 30 moves to -30,
    // which brings its avatar to 30.
    root.Rect().SetAnchoredPosition({r.AnchoredPosition().x, r.AnchoredPosition().y - offset});
    return hud;
}

// A small node with no picture, used for its position alone: flights, bursts and rewards take
// their start or end from its Rect.
Node& Point(Node& parent, const std::string& name, Vec2 position) {
    return kit::Child(parent, name, {10, 10}, position);
}

// Four markers at one height, running from right to left. At x = 760 the intro's picture, 440
// wide, has its left edge at 540, which is just past the side of a 1080-wide bar. The two centre
// points lie only 100 apart, against 710 for each outer stretch.
VersusAnimationStartGameData Path(Node& parent, const std::string& prefix, float y) {
    VersusAnimationStartGameData d;
    d.startPoint = &Point(parent, prefix + "_start", {760, y}).Rect();
    d.centerAPoint = &Point(parent, prefix + "_a", {50, y}).Rect();
    d.centerBPoint = &Point(parent, prefix + "_b", {-50, y}).Rect();
    d.endPoint = &Point(parent, prefix + "_end", {-760, y}).Rect();
    return d;
}

// Returns the text inside the pill, as only the digits change later. The insets leave it 112 by 96
// of the pill's 124 by 104.
ww::Text& Score(Node& parent, const std::string& name, Vec2 position, Color color) {
    Node& n = kit::Child(parent, name, {124, 104}, position);
    auto& pill = kit::AddImage(n, Color::White().WithAlpha(0.94f), ww::ImageShape::RoundedRect, 40);
    kit::SoftShadow(pill, {0, -6}, 14, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    return kit::AddText(kit::StretchChild(n, "value", 6, 4, 6, 4), "0",
                        {.size = 76, .color = color, .minSize = 36});
}

// Sets up a burst without starting it; the result logic decides when it plays. The angles reach 60
// to either side of 90 and gravity pulls towards negative y, so the particles leave upwards in a
// fan and then fall. The result panel makes two of these and changes only the shape of the second.
ww::ParticleBurst& Confetti(Node& parent, const std::string& name) {
    Node& n = kit::Child(parent, name, {10, 10});
    auto& c = n.AddComponent<ww::ParticleBurst>();
    c.burstCount = 60;
    c.particleShape = ww::ParticleShape::Star;
    c.speedMin = 250;
    c.speedMax = 800;
    c.angleMin = 30;
    c.angleMax = 150;
    c.lifetimeMin = 1.4f;
    c.lifetimeMax = 2.4f;
    c.sizeMin = 16;
    c.sizeMax = 34;
    c.gravity = {0, -700};
    c.drag = 0.5f;
    c.startColor = Color::FromRgb(0xFFF0A0);
    c.endColor = Color::FromRgb(0xFF9EC4).WithAlpha(0.2f);
    return c;
}

// The matchmaking screen.
VersusBotScreenObj& BuildScreen(SceneContext& context, const WalletParts& wallet, Node*& screenOut) {
    Node& screenNode = context.root.AddChild(VersusBotScreenObj::SCREEN_ID);
    // Both x anchors sit at the middle and the y anchors span the parent, so the size below means
    // a fixed column width and, with its 0, the parent's full height.
    screenNode.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    screenNode.Rect().SetPivot({0.5f, 0.5f});
    screenNode.Rect().SetSizeDelta({SceneFrameBuilder::COLUMN_WIDTH, 0});
    auto& group = screenNode.AddComponent<ww::CanvasGroup>();
    auto& screen = screenNode.AddComponent<VersusBotScreenObj>();

    Node& title = kit::Child(screenNode, "title", {900, 160}, {0, 600});
    kit::PinToTop(title);
    LocalizedKit::Localize(
        kit::AddText(title, "Versus", {.size = 120, .color = PopupKit::INK, .minSize = 60}), "versus");

    // The two sides on a violet stage, the emblem between them.
    Node& stage = kit::Child(screenNode, "stage", {1000, 620}, {0, 120});
    auto& panel = kit::AddGradient(stage, PANEL_TOP, PANEL_BOTTOM, ww::ImageShape::RoundedRect, 60);
    panel.outlineWidth = 3;
    panel.outlineColor = Color::White().WithAlpha(0.25f);
    kit::SoftShadow(panel, {0, -14}, 30, PopupKit::SHADOW_TINT.WithAlpha(0.35f));
    AccountHudParts me;
    me.nodeName = "myAccount";
    me.avatarSize = 280;
    me.position = {-250, 30};
    me.opensAvatars = true;
    AccountHUD& myAccount = Placed(AccountHudBuilder::Build(stage, AccountType::MY, me));
    // Copied so that both sides keep the same size; only the name, the side and the tap on the
    // avatar differ. A field added to the player's parts above reaches the opponent as well unless
    // it is reset here.
    AccountHudParts bot = me;
    bot.nodeName = "botAccount";
    bot.position = {250, 30};
    bot.opensAvatars = false;
    AccountHUD& botAccount = Placed(AccountHudBuilder::Build(stage, AccountType::BOT, bot));
    Node& vs = kit::Child(stage, "vs", {190, 190}, {0, 30});
    kit::AddSprite(vs, "versus_vs");

    // Play, with the match's cost in lives on its right end.
    auto& play = PopupKit::PrimaryButton(screenNode, "play", "Play", {640, 170}, {0, -500});
    kit::PinToBottom(play.GetNode());
    LocalizedKit::Caption(play, "play");
    Node& cost = kit::Child(play.GetNode(), "cost", {110, 110}, {250, 0});
    kit::AddSprite(cost, "heart");
    Node& costLabel = kit::StretchChild(cost, "value", 0, 8, 0, 0);
    auto& costText = kit::AddText(costLabel, "1", {.size = 48, .color = Color::White()});
    // Lies at the same (250, 0) as the cost heart, so that the flying heart can set out from
    // there. Move both together.
    Node& lifeStart = Point(play.GetNode(), "lifeStart", {250, 0});
    // A child of the screen and not of the button, since its way leads from the button to the
    // wallet. It stays hidden until it is needed.
    Node& lifeFly = kit::Child(screenNode, "lifeEffect", {110, 110});
    kit::AddSprite(lifeFly, "heart");
    lifeFly.SetActive(false);

    screen.lifeStartPoint = &lifeStart.Rect();
    // The wallet's icon may be missing, and then the end point is null.
    screen.lifeEndPoint = wallet.lives.resouceIcon ? &wallet.lives.resouceIcon->Rect() : nullptr;
    screen.lifeCostText = &costText;
    screen.minLevel = VersusMatchBuilder::MIN_LEVEL;
    screen.maxLevel = VersusMatchBuilder::MAX_LEVEL;
    screen.buttonPlayVersus = &play;
    screen.botAvatarIcon = AccountHUD::SEARCH_AVATAR;
    screen.vsObject = &vs;
    screen.myAccount = &myAccount;
    screen.botAccount = &botAccount;
    screen.lifeResource = &wallet.lives;
    screen.goldResource = &wallet.gold;
    screen.lifeEffect = &lifeFly;
    // A copied pointer goes into the click handler, so it refers to the component itself and to
    // nothing local to this function.
    VersusBotScreenObj* s = &screen;
    PopupKit::OnClick(play, [s] { s->OnEventPlayVersus(); });

    // Pointers to the parts are taken out here because the lambda below outlives this call, and
    // the wallet struct itself need not.
    LifeResource* lives = &wallet.lives;
    FadeTween* piggyFade = wallet.piggyDisplay.GetComponent<FadeTween>();
    // Runs at each showing and not just once: VersusWin::Result hides the lives and shows the
    // gold, so a return from a match has to bring the lives back. Keep ties the subscription to
    // the screen's node.
    kit::Keep(screenNode, screen.onShown.Subscribe([lives, piggyFade] {
        lives->VisibleResourceObj(true);
        if (piggyFade)
            piggyFade->SetValueCanvas(0.f);
    }));
    context.navigator.Register(screen);
    // The fader is optional: without one the screen is still registered with the navigator, just
    // not faded.
    if (ScreenFader* fader = ScreenFader::TryInstance())
        fader->AddScreen(VersusBotScreenObj::SCREEN_ID, group);
    // The screen starts hidden and appears when the navigator is asked for SCREEN_ID.
    screenNode.SetActive(false);
    screenOut = &screenNode;
    return screen;
}

// The round intro: an overlay that holds the flying countdown and the round's title.
VersusAnimaton& BuildIntro(Node& layer, ww::Node& managers) {
    // The negative insets let the shade reach 8 past the layer on each side, so no strip of the
    // board shows at the edges.
    Node& overlay = kit::StretchChild(layer, "intro", -8, -8, -8, -8);
    kit::AddGradient(overlay, SHADE_TOP, SHADE_BOTTOM, ww::ImageShape::Rect, 0, true);
    overlay.AddComponent<CoverScreen>();
    // This group fades the overlay and its children only, which is why the flying items hang from
    // the layer instead.
    auto& fade = overlay.AddComponent<ww::CanvasGroup>();
    // The flying items stand over the overlay, not in it: the round-end text flies once it has faded.
    Node& centre = kit::Child(layer, "introCentre", {10, 10}, {0, 80});
    // The picture is switched off at the start, while the label below is merely empty; neither
    // shows before the intro begins.
    Node& image = kit::Child(centre, "image", {440, 440});
    auto& picture = kit::AddSprite(image, "versus_burst");
    image.SetActive(false);
    Node& label = kit::Child(centre, "label", {1000, 260});
    auto& text = kit::AddText(label, "", {.size = 190, .color = Color::White(), .minSize = 60});
    VersusAnimaton* intro = nullptr;
    intro = &managers.AddChild("versusAnimaton").AddComponentWith<VersusAnimaton>([&](VersusAnimaton& a) {
        a.imageCountDown = &picture;
        a.numCountDownText = &text;
        a.fadeTweenStartGame = &fade;
        // One sprite for each of the three counts, all the same picture. The loop below makes as
        // many paths, so a longer countdown needs both changed.
        a.countDownNumberSprites = {"versus_burst", "versus_burst", "versus_burst"};
        // Each pass adds a path for the text and one for the picture, which makes 3 * 2 * 4 = 24
        // markers, from "text0_start" to "image2_end". With y = 0 they all run through the height
        // of the centre node.
        for (int i = 0; i < 3; ++i) {
            a.textAnimationStartGameDatas.push_back(Path(centre, "text" + std::to_string(i), 0));
            a.imageAnimationStartGameDatas.push_back(Path(centre, "image" + std::to_string(i), 0));
        }
    });
    return *intro;
}

} // namespace

VersusMatchParts VersusMatchBuilder::AddVersusMatch(SceneContext& context, const WalletParts& wallet,
                                                    WordNormalMode& board) {
    // BuildScreen fills this in through its reference parameter; the return at the end relies on
    // it.
    Node* screenNode = nullptr;
    VersusBotScreenObj& screen = BuildScreen(context, wallet, screenNode);

    // The play screen's versus layer, over the board and the wheel.
    Node& layer = kit::StretchChild(context.gameNode, "versus");

    // The bar where the header's labels stand: the player, the clock, the opponent.
    Node& bar = kit::Child(layer, "bar", {1080, SceneFrameBuilder::HEADER_HEIGHT}, {0, BAR_Y});
    kit::PinToTop(bar);
    AccountHudParts me;
    me.nodeName = "myAccount";
    me.avatarSize = 124;
    me.position = {-330, 0};
    me.name = false;
    me.emotionBubble = true;
    AccountHUD& myAccount = Placed(AccountHudBuilder::Build(bar, AccountType::MY, me));
    // Starts from the player's parts, so size, hidden name and emotion bubble match. The bubble is
    // put on the left because this avatar stands at the right end of the bar and its free side is
    // towards the middle.
    AccountHudParts other = me;
    other.nodeName = "botAccount";
    other.position = {330, 0};
    other.bubbleOnLeft = true;
    AccountHUD& botAccount = Placed(AccountHudBuilder::Build(bar, AccountType::BOT, other));
    // The spacing is tight. A pill 124 wide at 192 covers 130 to 254, between the clock, which
    // ends at 125, and the avatar, which begins at 330 - 62 = 268. Widening any of the three means
    // moving its neighbours.
    ww::Text& myScore = Score(bar, "myScore", {-192, 0}, MY_INK);
    ww::Text& botScore = Score(bar, "botScore", {192, 0}, BOT_INK);
    // Raised by 22 to make room for the reward below it: the clock covers -26 to 70 and the reward
    // -83 to -29.
    Node& clock = kit::Child(bar, "clock", {250, 96}, {0, 22});
    auto& pill = kit::AddImage(clock, Color::White().WithAlpha(0.94f), ww::ImageShape::RoundedRect, 48);
    kit::SoftShadow(pill, {0, -6}, 14, PopupKit::SHADOW_TINT.WithAlpha(0.3f));
    kit::AddSprite(kit::Child(clock, "icon", {62, 62}, {-84, 2}), "versus_clock");
    Node& clockLabel = kit::Child(clock, "time", {160, 80}, {28, 0});
    auto& clockText = kit::AddText(clockLabel, "02:00", {.size = 56, .color = CLOCK_INK, .minSize = 30});
    Node& reward = kit::Child(bar, "reward", {170, 54}, {0, -56});
    kit::AddImage(reward, PANEL_BOTTOM, ww::ImageShape::RoundedRect, 27);
    kit::AddSprite(kit::Child(reward, "coin", {42, 42}, {-50, 0}), "coin");
    Node& rewardLabel = kit::Child(reward, "value", {100, 50}, {20, 0});
    auto& rewardText = kit::AddText(rewardLabel, "30",
                                    {.size = 42, .color = GOLD_TEXT, .alignment = ww::Alignment::MiddleLeft});

    // The surrender flag where the lowest right booster stands in other modes.
    Node& surrenderNode = kit::Child(layer, "surrender", {150, 150}, {430, -790});
    kit::PinToBottom(surrenderNode);
    kit::AddGradient(surrenderNode, PopupKit::PRIMARY_TOP, PopupKit::PRIMARY_BOTTOM, ww::ImageShape::Circle,
                     0, true);
    auto& surrender = surrenderNode.AddComponent<ww::Button>();
    kit::AddSprite(kit::Child(surrenderNode, "icon", {86, 86}), "versus_flag");
    // Shifted 10 to the left of the flag to stay clear of the side: its centre is at 430 - 10 =
    // 420, so it covers 325 to 515.
    Node& surrenderCaption = kit::Child(surrenderNode, "caption", {190, 58}, {-10, -104});
    kit::AddImage(surrenderCaption, PANEL_BOTTOM, ww::ImageShape::RoundedRect, 29);
    LocalizedKit::Localize(kit::AddText(kit::StretchChild(surrenderCaption, "label", 12, 4, 12, 4), "Give up",
                                        {.size = 36, .color = Color::White(), .minSize = 20}),
                           "surrender");

    // The result panel.
    Node& result = kit::StretchChild(layer, "result", -8, -8, -8, -8);
    kit::AddGradient(result, SHADE_TOP, SHADE_BOTTOM, ww::ImageShape::Rect, 0, true);
    result.AddComponent<CoverScreen>();
    Node& card = kit::Child(result, "card", {980, 1280}, {0, 20});
    auto& cardImage = kit::AddGradient(card, CARD_TOP, CARD_BOTTOM, ww::ImageShape::RoundedRect, 60);
    kit::SoftShadow(cardImage, {0, -14}, 34, PopupKit::SHADOW_TINT.WithAlpha(0.35f));
    Node& outcome = kit::Child(card, "outcome", {860, 150}, {0, 510});
    auto& outcomeText = kit::AddText(outcome, "", {.size = 104, .color = PopupKit::INK, .minSize = 50});
    Node& score = kit::Child(card, "score", {300, 150}, {0, RESULT_AVATAR_Y});
    auto& scoreText = kit::AddText(score, "0-0", {.size = 120, .color = PopupKit::INK, .minSize = 60});
    AccountHudParts rme;
    rme.nodeName = "myAccount";
    rme.avatarSize = 220;
    rme.expBar = true;
    rme.position = {-270, RESULT_AVATAR_Y};
    AccountHUD& resultMy = Placed(AccountHudBuilder::Build(card, AccountType::MY, rme));
    // Built afresh and not copied from the player's parts, so the experience bar stays with the
    // player alone.
    AccountHudParts rbot;
    rbot.nodeName = "botAccount";
    rbot.avatarSize = 220;
    rbot.position = {270, RESULT_AVATAR_Y};
    AccountHUD& resultBot = Placed(AccountHudBuilder::Build(card, AccountType::BOT, rbot));
    // The avatar's top edge is at 200 + 110 = 310, and a crown 110 high centred at 370 begins at
    // 315, just above it. Both crowns start hidden; VersusWin::Result shows the winner's after a
    // delay and neither on a draw.
    Node& myCrown = kit::Child(card, "myWin", {150, 110}, {-270, RESULT_AVATAR_Y + 170});
    kit::AddSprite(myCrown, "crown");
    myCrown.SetActive(false);
    Node& botCrown = kit::Child(card, "botWin", {150, 110}, {270, RESULT_AVATAR_Y + 170});
    kit::AddSprite(botCrown, "crown");
    botCrown.SetActive(false);
    // The winner's life and gold gifts are given this point as their place on the card.
    Node& goldPoint = Point(card, "goldPoint", {0, -200});
    auto& rematch = PopupKit::PrimaryButton(card, "rematch", "Rematch", {620, 150}, {0, -360});
    LocalizedKit::Caption(rematch, "rematch");
    // Stands on the rematch button's spot and is slightly larger, 640 by 160 against 620 by 150,
    // so that it covers the button once it is shown.
    Node& notice = kit::Child(card, "rematchGone", {640, 160}, {0, -360});
    kit::AddImage(notice, NOTICE, ww::ImageShape::RoundedRect, 80);
    LocalizedKit::Localize(kit::AddText(kit::StretchChild(notice, "label", 24, 8, 24, 8),
                                        "Your opponent has left",
                                        {.size = 44, .color = Color::White(), .minSize = 22}),
                           "opponentleft");
    // Hidden by scale and not by SetActive, because VersusWin shows and hides the notice through
    // its scale.
    notice.Rect().SetLocalScale(0.f);
    auto& newMatch = PopupKit::SecondaryButton(card, "newMatch", "New match", {620, 150}, {0, -530});
    LocalizedKit::Caption(newMatch, "newmatch");
    auto& confetti = Confetti(result, "confetti");
    // The same burst with round particles; it is handed over apart from the confetti so that each
    // can be stopped by itself.
    auto& glow = Confetti(result, "effectWin");
    glow.particleShape = ww::ParticleShape::Circle;
    // Places on the two players' sides. VersusWin::Award moves the confetti to the winner's point
    // before playing it.
    Node& myPoint = Point(result, "myWinPoint", {-270, 500});
    Node& botPoint = Point(result, "botWinPoint", {270, 500});
    result.SetActive(false);

    // The emotions, over the result too: the player may still tease the opponent there.
    // Its places are kept from the bottom edge: where the left boosters stand in a round, lower on
    // the result.
    Emotions& emotions =
        AccountHudBuilder::BuildEmotions(layer, {-440, EMOTIONS_PLAYING_Y}, {-440, EMOTIONS_WIN_Y});
    // Changing the anchors changes what the position is measured from, so the position is written
    // again after them: 360 now means above the bottom edge.
    emotions.GetNode().Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
    emotions.GetNode().Rect().SetAnchoredPosition({-440, EMOTIONS_PLAYING_Y});

    // Built after the result and the emotions, so the intro's overlay and flying items come last
    // among the layer's children.
    VersusAnimaton& intro = BuildIntro(layer, context.managers);
    BotAI& bot = VersusBuilder::AddBot(context.managers, board, &emotions);

    auto& win = context.managers.AddChild("versusWin").AddComponentWith<VersusWin>([&](VersusWin& w) {
        // These are the result card's own displays, not the bar's: the experience bar that grows
        // at the award exists only here.
        w.myAccount = &resultMy;
        w.botAccount = &resultBot;
        w.buttonReMatch = &rematch;
        // The rematch button is left out on purpose. VersusWin enables everything in this list
        // without conditions, while a rematch depends on the bot's answer.
        w.buttons = {&newMatch};
        w.boardReMatch = &notice;
        w.effConfetti = &confetti;
        w.effectWin = &glow;
        w.myWinEffectPoint = &myPoint.Rect();
        w.botWinEffectPoint = &botPoint.Rect();
        w.pointEarnGold = &goldPoint.Rect();
        w.myAccountWinAnimation = &myCrown;
        w.botAccountWinAnimation = &botCrown;
        w.resultText = &outcomeText;
        w.scoreResultText = &scoreText;
        w.navigator = &context.navigator;
        w.lifeResource = &wallet.lives;
        w.goldResource = &wallet.gold;
    });
    VersusWin* w = &win;
    PopupKit::OnClick(rematch, [w] { w->OnEventReMatch(); });
    PopupKit::OnClick(newMatch, [w] { w->OnEventNewMatch(); });

    GameManager* game = &context.game;
    ww::ScreenNavigator* navigator = &context.navigator;
    // Made after the bot, the intro and the result logic, as it points at all three.
    auto& mode =
        context.managers.AddChild("versusMode").AddComponentWith<VersusBotMode>([&](VersusBotMode& m) {
            m.myAccountScoreText = &myScore;
            m.botAccountScoreText = &botScore;
            m.myAccount = &myAccount;
            m.botAccount = &botAccount;
            m.botAI = &bot;
            m.resultObj = &result;
            m.wordNormalMode = &board;
            m.timeCountDownText = &clockText;
            m.goldRewardText = &rewardText;
            m.versusAnimaton = &intro;
            m.versusWin = &win;
            m.showObjs = {&surrenderNode, &emotions.GetNode()};
            m.goldResource = &wallet.gold;
            m.lifeResource = &wallet.lives;
            // Leaving a match for the menu ends the level through the play screen's hiding.
            m.backHomeEvent = [navigator] { navigator->Show(VersusBotScreenObj::MENU_SCREEN, true); };
        });
    VersusBotMode* m = &mode;
    PopupKit::OnClick(surrender, [m] { m->OnEventSurrender(); });

    // The header's match buttons: the settings (where home leaves the match) during a round, home
    // once the match is over.
    TopUIActive& header = context.topBar;
    // Settings and home share one place in the header, so only one of them may be shown at a time.
    // Both are switched off below.
    auto& settings =
        PopupKit::SecondaryButton(context.header, "matchSettings", "", {120, 120}, {-470, 0}, "gear");
    // header is a reference, so the lambda refers to the top bar itself and stays valid after this
    // function returns, for as long as the bar exists.
    PopupKit::OnClick(settings, [&header] { header.OnEventSetting(); });
    auto& home = PopupKit::SecondaryButton(context.header, "matchHome", "", {120, 120}, {-470, 0}, "back");
    PopupKit::OnClick(home, [navigator] { navigator->Show(VersusBotScreenObj::MENU_SCREEN, true); });
    // Testing the MatchOver index covers Match as well only while Match comes before it in
    // HeaderButton. With a shorter list neither button is entered.
    if (header.buttonsHeader.size() > static_cast<std::size_t>(HeaderButton::MatchOver)) {
        header.buttonsHeader[static_cast<std::size_t>(HeaderButton::Match)] = &settings.GetNode();
        header.buttonsHeader[static_cast<std::size_t>(HeaderButton::MatchOver)] = &home.GetNode();
    }
    settings.GetNode().SetActive(false);
    home.GetNode().SetActive(false);

    // Sits on the managers node, outside the layer, so that switching the layer off does not
    // switch off the component that has to turn it on again.
    context.managers.AddComponentWith<VersusLayerSwitch>([&](VersusLayerSwitch& s) {
        s.layer = &layer;
        s.game = game;
        s.piggy = wallet.piggyDisplay.GetComponent<FadeTween>();
    });
    context.managers.AddComponentWith<VersusLinks>([&](VersusLinks& l) { l.emotions = &emotions; });
    layer.SetActive(false);
    (void)context.popups;
    // The struct holds references to components and nodes that live in the scene, so it must not
    // be used after those are destroyed.
    return {mode, bot, screen, intro, win, *screenNode, layer};
}
