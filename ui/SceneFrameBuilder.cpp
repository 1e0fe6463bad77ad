#include "ui/SceneFrameBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/BaseGameMode.h"
#include "core/CoreManagers.h"
#include "core/GameManager.h"
#include "core/MonoHandler.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "ui/AdjustActionRectTransformChanged.h"
#include "ui/AnimationUtility.h"
#include "ui/BuildKit.h"
#include "ui/GameScreenObj.h"
#include "ui/ILayoutChangeObserver.h"
#include "ui/LevelsScreenObj.h"
#include "ui/MenuScreenObj.h"
#include "ui/PoolsManager.h"
#include "ui/PopupKit.h"
#include "ui/PopupManager.h"
#include "ui/SceneContext.h"
#include "ui/ScreenFader.h"
#include "ui/TopUIActive.h"

using PopUpFrameWork::PopupManager;

namespace {

const ww::Color WHITE = ww::Color::White();

// Passes the layout notifier's call on to every play mode that registered for it (the core's modes
// cannot implement the ui interface themselves).
class ModeLayoutObserver : public MonoHandler, public ILayoutChangeObserver {
public:
    void Add(BaseGameMode& mode) {
        for (BaseGameMode* m : modes)
            if (m == &mode)
                return;
        modes.push_back(&mode);
    }
    void NotifyLayoutChange() override {
        for (BaseGameMode* m : modes)
            m->NotifyLayoutChange();
    }

private:
    std::vector<BaseGameMode*> modes;
};

ww::Node& FullScreen(ww::Node& parent, const std::string& name) {
    ww::Node& n = parent.AddChild(name);
    n.Rect().SetStretch();
    return n;
}

// A screen of the portrait game: the reference width, centred, and the canvas' whole height (taller
// screens give it more height; wider ones show the background beside it).
ww::Node& PortraitColumn(ww::Node& parent, const std::string& name) {
    ww::Node& n = parent.AddChild(name);
    n.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    n.Rect().SetPivot({0.5f, 0.5f});
    n.Rect().SetSizeDelta({SceneFrameBuilder::COLUMN_WIDTH, 0});
    n.Rect().SetAnchoredPosition({0, 0});
    return n;
}

// The header bar: button 0 is the back button (the current screen's back key), button 1 the settings
// button (the popup "settings"), in the same place at the left end, since no screen shows both; label
// 0 is the information text beside them.
void BuildHeader(TopUIActive& header, ww::Node& headerNode, ww::ScreenNavigator& navigator,
                 PopupManager& popups) {
    header.buttonsHeader.assign(static_cast<std::size_t>(HeaderButton::MatchOver) + 1, nullptr);
    auto& back = PopupKit::SecondaryButton(headerNode, "back", "", {120, 120}, {-470, 0}, "back");
    PopupKit::OnClick(back, [&navigator] {
        if (auto* screen = navigator.CurrentScreen())
            screen->Back();
    });
    header.buttonsHeader[static_cast<std::size_t>(HeaderButton::Back)] = &back.GetNode();
    auto& settings = PopupKit::SecondaryButton(headerNode, "settings", "", {120, 120}, {-470, 0}, "gear");
    header.onSetting = [&popups] { popups.Show("settings"); };
    TopUIActive* bar = &header;
    PopupKit::OnClick(settings, [bar] { bar->OnEventSetting(); });
    header.buttonsHeader[static_cast<std::size_t>(HeaderButton::Home)] = &settings.GetNode();
    ww::Text& infor =
        PopupKit::Label(headerNode, "infor", "", 60, PopupKit::INK, {260, 110}, {-255, 0}, true);
    infor.wrap = false;
    infor.autoSize = true; // "Livello 1700" must fit beside the back button
    infor.minSize = 28;
    infor.maxSize = 60;
    header.textInfors.push_back(&infor);
    header.ShowButtonsHeader({});
    header.ShowHeaderInfor({});
}

// The main screen's title over a decorative wheel: the letters of the game's name on a translucent
// disc. The modes add their entries below it.
void BuildMenuTitle(ww::Node& menuNode) {
    PopupKit::Label(menuNode, "title", "Wordwheel", 150, PopupKit::INK, {1000, 200}, {0, 520}, true);
    ww::Node& disc = menuNode.AddChild("wheel");
    disc.Rect().SetCentered({560, 560}, {0, 40});
    auto& discImage = disc.AddComponent<ww::Image>();
    discImage.shape = ww::ImageShape::Circle;
    discImage.color = WHITE.WithAlpha(0.22f);
    discImage.raycastTarget = false;
    const std::string letters = "WORDHEL";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const float angle = 2.f * ww::PI * static_cast<float>(i) / static_cast<float>(letters.size());
        ww::Node& tile = disc.AddChild(std::string("letter_") + letters[i]);
        tile.Rect().SetCentered({130, 130}, {std::sin(angle) * 190.f, std::cos(angle) * 190.f});
        auto& img = tile.AddComponent<ww::Image>();
        img.shape = ww::ImageShape::Circle;
        img.gradientTop = PopupKit::PRIMARY_TOP;
        img.gradientBottom = PopupKit::PRIMARY_BOTTOM;
        img.shadow.enabled = true;
        img.shadow.offset = {0, -8};
        img.shadow.blur = 18;
        img.raycastTarget = false;
        PopupKit::Label(tile, "label", std::string(1, letters[i]), 72, WHITE, {130, 130}, {0, 0}, true);
    }
}

// The play controller's optional links that this layer fills.
void LinkController(GameManager& game, PopupManager& popups, PoolsManager& pools,
                    AdjustActionRectTransformChanged& notifier, ModeLayoutObserver& observer) {
    GameHooks& hooks = game.hooks;
    hooks.closeAllPopups = [&popups] { popups.HideAllPopUpActive(); };
    hooks.returnFlyingTiles = [&pools] { pools.ResetLetterShow(); };
    notifier.AddLayoutChangeObserver(observer);
    hooks.registerLayoutObserver = [&observer](BaseGameMode& mode) { observer.Add(mode); };
    hooks.playAnimFade = [](ww::Node& obj, float value, float delay, float duration,
                            std::function<void()> callBack) {
        auto* group = obj.GetComponent<ww::CanvasGroup>();
        if (!group)
            group = &obj.AddComponent<ww::CanvasGroup>();
        AnimationUtility::Fade(*group, value, duration, delay, std::move(callBack));
    };
}

} // namespace

SceneContext SceneFrameBuilder::Add(ww::Scene& scene, ww::Node& root, ww::Node& managers,
                                    const CoreManagers& core) {
    auto& popups = managers.AddChild("popupManager").AddComponent<PopupManager>();
    auto& layout = managers.AddChild("layout").AddComponent<AdjustActionRectTransformChanged>();
    auto& navigator = managers.AddChild("navigator").AddComponent<ww::ScreenNavigator>();
    core.game.screenNavigator = &navigator;

    // The shared background over the whole window (the theme repaints it for the menu and the play
    // screen), the screens and the header above them in the portrait column, and the effects layer and
    // the popups over the whole window on top.
    ww::Node& backgroundNode = root.AddChild("background");
    backgroundNode.Rect().SetStretch(-8, -8, -8, -8); // past the canvas edge: no feathered border shows
    auto& background = backgroundNode.AddComponent<ww::Image>();
    background.raycastTarget = false;
    ww::Node& menuNode = PortraitColumn(root, "menu");
    ww::Node& gameNode = PortraitColumn(root, "game");
    ww::Node& levelsNode = PortraitColumn(root, "levels");
    ww::Node& headerNode = root.AddChild("header");
    headerNode.Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    headerNode.Rect().SetPivot({0.5f, 0.5f}); // local y 0 is the middle of the bar
    headerNode.Rect().SetSizeDelta({COLUMN_WIDTH, HEADER_HEIGHT});
    headerNode.Rect().SetAnchoredPosition({0, -HEADER_HEIGHT / 2});
    ww::Node& effects = FullScreen(root, "effects");
    effects.AddComponent<ww::Canvas>().sortingOrder = PopupKit::LAYER_SORTING_ORDER + 50;
    ww::Node& popupLayer = PopupKit::BuildLayer(root);

    auto& pools = managers.AddChild("poolsManager").AddComponentWith<PoolsManager>([&](PoolsManager& p) {
        p.poolContainer = &effects;
    });

    auto& menu = menuNode.AddComponent<MenuScreenObj>();
    BuildMenuTitle(menuNode);
    auto& gameScreen = gameNode.AddComponent<GameScreenObj>();
    auto& topBar = headerNode.AddComponent<TopUIActive>();
    BuildHeader(topBar, headerNode, navigator, popups);
    auto& levelsScreen = levelsNode.AddComponent<LevelsScreenObj>();
    PopupKit::BuildMessage(popupLayer);

    auto& observer = managers.AddChild("modeLayout").AddComponent<ModeLayoutObserver>();
    LinkController(core.game, popups, pools, layout, observer);

    navigator.Register(menu);
    navigator.Register(gameScreen);
    navigator.Register(levelsScreen);
    auto& fader = managers.AddChild("screenFader").AddComponentWith<ScreenFader>([&](ScreenFader& f) {
        f.navigator = &navigator;
    });
    fader.AddScreen(MenuScreenObj::SCREEN_ID, menuNode.AddComponent<ww::CanvasGroup>());
    fader.AddScreen(GameScreenObj::SCREEN_ID, gameNode.AddComponent<ww::CanvasGroup>());
    fader.AddScreen(LevelsScreenObj::SCREEN_ID, levelsNode.AddComponent<ww::CanvasGroup>());
    menuNode.SetActive(false);
    gameNode.SetActive(false);
    levelsNode.SetActive(false);
    return SceneContext{scene,      root,         managers,   menuNode,  gameNode,    levelsNode,
                        headerNode, effects,      popupLayer, background, core.data,  core.levels,
                        core.game,  navigator,    popups,     pools,     topBar,      menu,
                        gameScreen, levelsScreen};
}
