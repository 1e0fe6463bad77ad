#include "app/GameScene.h"

#include <cmath>
#include <string>

#include "app/BoardBuilder.h"
#include "app/HudBuilder.h"
#include "app/PopupBuilder.h"
#include "app/ResultBuilder.h"
#include "app/ThemeBuilder.h"
#include "app/WheelBuilder.h"
#include "core/BaseGameMode.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LevelDataManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "play/ExtraWord.h"
#include "play/LetterObjManager.h"
#include "play/NormalGameMode.h"
#include "play/WordNormalMode.h"
#include "progression/GiftManager.h"
#include "progression/GoldResource.h"
#include "progression/LifeResource.h"
#include "progression/PiggyBankResource.h"
#include "progression/ThemeManager.h"
#include "services/AdvertisementsManager.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"
#include "ui/AdjustActionRectTransformChanged.h"
#include "ui/AnimationUtility.h"
#include "ui/FadeTween.h"
#include "ui/GameScreenObj.h"
#include "ui/ILayoutChangeObserver.h"
#include "ui/MenuScreenObj.h"
#include "ui/PoolsManager.h"
#include "ui/PopupManager.h"
#include "ui/TopUIActive.h"

using PopUpFrameWork::Popup;
using PopUpFrameWork::PopupManager;

namespace {

const ww::Color WHITE = ww::Color::White();
const ww::Color INK = PopupBuilder::INK;

// Forwards the layout notifier's call to a mode (the core's modes cannot implement the ui interface).
class ModeLayoutObserver : public MonoHandler, public ILayoutChangeObserver {
public:
    BaseGameMode* mode = nullptr;
    void NotifyLayoutChange() override {
        if (mode)
            mode->NotifyLayoutChange();
    }
};

// The play button's second line: the level the button starts, kept current as progress and the
// language change (they load after the menu first shows). The button takes presses only once the
// play controller and the level content have started: a level asked for earlier has no board yet.
class PlayCaption : public MonoHandler {
public:
    ww::Text* label = nullptr;
    ww::Button* button = nullptr;

protected:
    void Update(float) override {
        auto* game = GameManager::TryInstance();
        auto* texts = LocalizationManager::TryInstance();
        auto* levels = LevelDataManager::TryInstance();
        const bool ready = game && game->IsStarted() && levels && levels->IsStarted();
        if (button)
            button->interactable = ready;
        if (auto* group = GetNode().GetComponent<ww::CanvasGroup>())
            group->interactable = ready;
        if (!label || !game || !texts)
            return;
        std::string caption =
            texts->SearchLocalization("level") + " " + std::to_string(game->LastLevel() + 1);
        if (label->text != caption)
            label->text = caption;
    }
};

// The steps that need every manager in place: the first screen, and the language asked for on the
// command line once the texts have loaded.
class GameBoot : public MonoHandler {
public:
    static constexpr float LANGUAGE_DELAY = 0.03f; // the texts load 0.02 s after start
    std::optional<int> language;
    ww::ScreenNavigator* navigator = nullptr;

protected:
    void Start() override {
        if (navigator)
            navigator->Show(MenuScreenObj::SCREEN_ID, false, true);
        if (language)
            Delay(LANGUAGE_DELAY, [lang = *language] {
                if (auto* texts = LocalizationManager::TryInstance())
                    texts->UpdateLocalization(lang);
            });
    }
};

ww::Node& FullScreen(ww::Node& parent, const std::string& name) {
    ww::Node& n = parent.AddChild(name);
    n.Rect().SetStretch();
    return n;
}

// Keeps a kit button's caption in the current language.
void LocalizeCaption(ww::Button& button, const std::string& key) {
    if (ww::Text* caption = PopupBuilder::Caption(button))
        caption->GetNode().AddComponentWith<LocalizationText>(
            [&](LocalizationText& l) { l.nameLocalizationId = key; });
}

// A plain popup wired in the scene: a card with a title, an optional icon, a line of text and a
// primary button (and a secondary one when its caption key is given); the caller wires the buttons.
struct PlainPopup {
    Popup* popup = nullptr;
    ww::Button* primary = nullptr;
    ww::Button* secondary = nullptr;
};

struct PlainPopupText {
    std::string id, titleKey, textKey, primaryKey, secondaryKey, iconSprite;
};

PlainPopup BuildPlainPopup(ww::Node& layer, const PlainPopupText& t) {
    ww::Node& root = PopupBuilder::PopupRoot(layer, t.id);
    PopupBuilder::Shade(root);
    ww::Node& card = PopupBuilder::Card(root, {880, 860}, {0, 40});
    PlainPopup out;
    out.popup = &root.AddComponentWith<Popup>([&](Popup& p) {
        p.popupName = t.id;
        p.closePopupType = PopUpFrameWork::ClosePopupType::Escapebutton;
        p.animType = PopUpFrameWork::AnimType::Zoom;
        p.animDuration = 0.15f;
        p.animContainer = &card.Rect();
    });
    PopupBuilder::Title(card, t.titleKey, t.titleKey);
    PopupBuilder::CloseButton(card, *out.popup);
    if (!t.iconSprite.empty()) {
        ww::Node& icon = card.AddChild("icon");
        icon.Rect().SetCentered({200, 200}, {0, 170});
        auto& img = icon.AddComponent<ww::Image>();
        img.shape = ww::ImageShape::Sprite;
        img.sprite = t.iconSprite;
        img.preserveAspect = true;
        img.raycastTarget = false;
    }
    PopupBuilder::Label(card, "text", t.textKey, 44, INK, {740, 170}, {0, -20}, false, t.textKey);
    const float primaryY = t.secondaryKey.empty() ? -270.f : -220.f;
    out.primary = &PopupBuilder::PrimaryButton(card, "primary", t.primaryKey, {560, 130}, {0, primaryY});
    LocalizeCaption(*out.primary, t.primaryKey);
    if (!t.secondaryKey.empty()) {
        out.secondary =
            &PopupBuilder::SecondaryButton(card, "secondary", t.secondaryKey, {460, 110}, {0, -350});
        LocalizeCaption(*out.secondary, t.secondaryKey);
    }
    return out;
}

// "rateus": the store page, or later.
void BuildRateUs(ww::Node& layer) {
    PlainPopup p = BuildPlainPopup(layer, {"rateus", "rateus", "rateusinfo", "ratenow", "later", "star"});
    Popup* popup = p.popup;
    PopupBuilder::OnClick(*p.primary, [popup] {
        popup->Hide();
        if (auto* game = GameManager::TryInstance())
            game->OnEventRate();
    });
    PopupBuilder::OnClick(*p.secondary, [popup] { popup->Hide(); });
}

// "freemeaning": a rewarded video for one word's meaning. The dictionary that shows the meaning
// comes later; until then a watched video only closes the offer.
void BuildFreeMeaning(ww::Node& layer) {
    PlainPopup p =
        BuildPlainPopup(layer, {"freemeaning", "freemeaning", "dictionary_video", "watch", "", ""});
    Popup* popup = p.popup;
    PopupBuilder::OnClick(*p.primary, [popup] {
        popup->Hide();
        if (auto* ads = AdvertisementsManager::TryInstance())
            ads->ShowRewardVideo([] {
                if (auto* popups = PopupManager::TryInstance(); popups && popups->FindPopup("dictionary"))
                    popups->Show("dictionary");
            });
    });
}

// The header bar: button 0 goes back, button 1 is the home button (the settings popup's place),
// label 0 is the information text in the middle.
void BuildHeader(TopUIActive& header, ww::Node& headerNode, ww::ScreenNavigator& navigator) {
    header.buttonsHeader.assign(6, nullptr);
    auto& home = PopupBuilder::SecondaryButton(headerNode, "home", "", {120, 120}, {-460, 0}, "back");
    PopupBuilder::OnClick(home, [&navigator] {
        if (auto* screen = navigator.CurrentScreen())
            screen->Back();
    });
    header.buttonsHeader[1] = &home.GetNode();
    ww::Text& infor = PopupBuilder::Label(headerNode, "infor", "", 60, WHITE, {260, 110}, {-255, 0}, true);
    infor.wrap = false;
    infor.autoSize = true; // "Livello 1700" must fit beside the back button
    infor.minSize = 28;
    infor.maxSize = 60;
    header.textInfors.push_back(&infor);
    header.ShowButtonsHeader({});
    header.ShowHeaderInfor({});
}

// The main screen: the title over a small wheel of letters and the play button.
void BuildMenu(ww::Scene&, ww::Node& menuNode, GameSceneParts& parts) {
    parts.menu = &menuNode.AddComponent<MenuScreenObj>();
    PopupBuilder::Label(menuNode, "title", "Wordwheel", 150, WHITE, {1000, 200}, {0, 520}, true);

    // A decorative wheel: the letters of the game's name on a translucent disc.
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
        img.gradientTop = PopupBuilder::PRIMARY_TOP;
        img.gradientBottom = PopupBuilder::PRIMARY_BOTTOM;
        img.shadow.enabled = true;
        img.shadow.offset = {0, -8};
        img.shadow.blur = 18;
        img.raycastTarget = false;
        PopupBuilder::Label(tile, "label", std::string(1, letters[i]), 72, WHITE, {130, 130}, {0, 0}, true);
    }

    auto& play = PopupBuilder::PrimaryButton(menuNode, "play", "Play", {620, 170}, {0, -430});
    LocalizeCaption(play, "play");
    if (ww::Text* caption = PopupBuilder::Caption(play)) {
        caption->GetNode().Rect().SetCentered({620, 90}, {0, 22});
        caption->fontSize = 64;
    }
    ww::Text& levelLine =
        PopupBuilder::Label(play.GetNode(), "level", "", 38, WHITE.WithAlpha(0.9f), {600, 50}, {0, -42});
    play.GetNode().AddComponent<ww::CanvasGroup>().interactable = false;
    play.GetNode().AddComponentWith<PlayCaption>([&](PlayCaption& c) {
        c.label = &levelLine;
        c.button = &play;
    });
    MenuScreenObj* menu = parts.menu;
    PopupBuilder::OnClick(play, [menu] { menu->OnEventPlay(); });

    FadeTween* piggyFade = parts.classic ? parts.classic->piggyFadeTween : nullptr;
    menu->onShown = [piggyFade] {
        if (piggyFade)
            piggyFade->SetValueCanvas(1.f);
        if (auto* theme = ThemeManager::TryInstance())
            theme->ChangeTheme(true);
        if (auto* header = TopUIActive::TryInstance())
            header->ShowButtonsHeader({}); // no settings popup yet: nothing for the home button to do here
        if (auto* gold = GoldResource::FromGame())
            gold->VisibleResourceObj(true);
        // The menu shows the lives with their clock until the versus screens, which spend them, exist.
        if (auto* game = GameManager::TryInstance())
            if (auto* lives = dynamic_cast<LifeResource*>(game->LifeResource()))
                lives->VisibleResourceObj(true);
    };
}

} // namespace

GameSceneParts GameScene::Build(ww::Scene& scene, ww::Node& root, const GameSceneOptions& options) {
    GameSceneParts parts;

    // Managers first: the save store loads the record when it is created.
    ww::Node& managers = root.AddChild("managers");
    parts.data = &managers.AddChild("dataManager").AddComponent<DataManager>();
    parts.localization =
        &managers.AddChild("localization").AddComponentWith<LocalizationManager>([&](LocalizationManager& l) {
            if (options.language)
                l.languageFirstOpenApp = *options.language;
        });
    managers.AddChild("levelDataManager").AddComponent<LevelDataManager>();
    parts.popups = &managers.AddChild("popupManager").AddComponent<PopupManager>();
    managers.AddChild("advertisements").AddComponent<AdvertisementsManager>();
    managers.AddChild("layout").AddComponent<AdjustActionRectTransformChanged>();
    parts.navigator = &managers.AddChild("navigator").AddComponent<ww::ScreenNavigator>();

    // The shared background, repainted by the theme for the menu and the play screen.
    ww::Node& background = root.AddChild("background");
    background.Rect().SetStretch(-8, -8, -8, -8); // past the canvas edge: no feathered border shows
    auto& backgroundImage = background.AddComponent<ww::Image>();
    backgroundImage.raycastTarget = false;
    ThemeBuilder::MenuBackground().ApplyTo(backgroundImage);
    parts.theme = &ThemeBuilder::Build(scene, managers, &backgroundImage);

    // Screens, the header above them, the effects layer and the popups on top.
    ww::Node& menuNode = FullScreen(root, "menu");
    ww::Node& gameNode = FullScreen(root, "game");
    ww::Node& headerNode = root.AddChild("header");
    headerNode.Rect().SetAnchors({0, 1}, {1, 1});
    headerNode.Rect().SetPivot({0.5f, 0.5f}); // local y 0 is the middle of the bar
    headerNode.Rect().SetSizeDelta({0, HEADER_HEIGHT});
    headerNode.Rect().SetAnchoredPosition({0, -HEADER_HEIGHT / 2});
    ww::Node& effects = FullScreen(root, "effects");
    effects.AddComponent<ww::Canvas>().sortingOrder = PopupBuilder::LAYER_SORTING_ORDER + 50;
    ww::Node& popupLayer = PopupBuilder::BuildLayer(scene, root);

    auto& pools = managers.AddChild("poolsManager").AddComponentWith<PoolsManager>([&](PoolsManager& p) {
        p.poolContainer = &effects;
    });

    // The play controller and its links.
    ww::Node& gameManagerNode = managers.AddChild("gameManager");
    parts.game = &gameManagerNode.AddComponentWith<GameManager>(
        [&](GameManager& g) { g.screenNavigator = parts.navigator; });
    parts.gifts = &HudBuilder::BuildGiftManager(scene, managers);

    // The play screen: board in the upper half, strip and wheel in the lower part, result on top.
    parts.gameScreen = &gameNode.AddComponent<GameScreenObj>();
    const ww::Rect boardArea{-BOARD_WIDTH / 2, BOARD_BOTTOM, BOARD_WIDTH, BOARD_TOP - BOARD_BOTTOM};
    BoardParts board = BoardBuilder::Build(scene, gameNode, boardArea);
    parts.board = board.wordNormalMode;
    WheelLayout wheelLayout;
    WheelParts wheel = WheelBuilder::Build(scene, gameNode, wheelLayout, &pools);
    parts.wheel = wheel.manager;
    ww::Node& flying = FullScreen(gameNode, "flying"); // flying letters pass over board and strip
    pools.letterShowObjContainer = &flying;
    pools.effectFoundLetter.create = BoardBuilder::BuildFoundLetterEffect;
    ResultLayer result = ResultBuilder::Build(scene, gameNode);

    // The mode lives for the run (it registers when it starts), so it stays off the screen's node.
    ww::Node& classicNode = managers.AddChild("classicMode");
    parts.classic = &classicNode.AddComponentWith<NormalGameMode>([&](NormalGameMode& m) {
        m.wordNormalMode = board.wordNormalMode;
        m.resultObj = result.resultObj;
        m.normalModeAnimation = result.normalModeAnimation;
        m.progressItemWin = result.progressItemWin;
        m.pointEarnReward = result.pointEarnReward;
        m.onLevelFailed = [nav = parts.navigator](const std::string&) {
            if (nav)
                nav->Show(MenuScreenObj::SCREEN_ID, true);
        };
    });
    auto& observer = classicNode.AddComponent<ModeLayoutObserver>();
    observer.mode = parts.classic;

    // The header bar, the wallet and the extra words.
    parts.header = &headerNode.AddComponent<TopUIActive>();
    HudLayout hudLayout;
    hudLayout.piggyPosition = {50, 0}; // clear of the level's name on the left
    HudParts hud = HudBuilder::Build(scene, headerNode, managers, hudLayout, &pools);
    parts.gold = hud.gold;
    parts.lives = hud.life;
    parts.piggy = hud.piggy;
    parts.game->goldResource = hud.gold;
    parts.game->lifeResource = hud.life;
    parts.game->topUIActive = parts.header;
    parts.extraWord = &gameManagerNode.AddComponent<ExtraWord>();
    parts.game->extraWord = parts.extraWord;
    HudBuilder::BuildExtraWordButton(scene, gameNode, *parts.extraWord, EXTRA_WORDS_POSITION);
    parts.classic->piggyBankResource = hud.piggy;
    if (hud.piggyDisplay) {
        // The piggy bank stays out of the way during play and shows while a win fills it.
        auto* group = hud.piggyDisplay->GetComponent<ww::CanvasGroup>();
        if (!group)
            group = &hud.piggyDisplay->AddComponent<ww::CanvasGroup>();
        parts.classic->piggyFadeTween = &hud.piggyDisplay->AddComponentWith<FadeTween>([&](FadeTween& f) {
            f.target = group;
            f.value = 1.f;
            f.animDuration = 0.3f;
        });
    }
    BuildHeader(*parts.header, headerNode, *parts.navigator);
    HudBuilder::BuildFreeGoldPopup(scene, popupLayer, *hud.gold);
    HudBuilder::BuildPiggyBankPopup(scene, popupLayer, *hud.piggy);
    HudBuilder::BuildExtraWordPopup(scene, popupLayer, parts.extraWord);

    // The menu.
    BuildMenu(scene, menuNode, parts);

    // Popups not built by the feature builders.
    PopupBuilder::BuildMessage(scene, popupLayer);
    PopupBuilder::BuildReward(scene, popupLayer);
    ResultBuilder::BuildWinPopup(scene, popupLayer);
    BuildRateUs(popupLayer);
    BuildFreeMeaning(popupLayer);

    // Optional links the core leaves open.
    GameHooks& hooks = parts.game->hooks;
    hooks.closeAllPopups = [] {
        if (auto* p = PopupManager::TryInstance())
            p->HideAllPopUpActive();
    };
    hooks.deselectLetters = [](const std::vector<LetterTextBase*>& letters) {
        LetterObjManager::DeselectLetters(letters);
    };
    hooks.returnFlyingTiles = [] {
        if (auto* p = PoolsManager::TryInstance())
            p->ResetLetterShow();
    };
    hooks.registerLayoutObserver = [&observer](BaseGameMode& mode) {
        if (auto* notifier = AdjustActionRectTransformChanged::TryInstance()) {
            observer.mode = &mode;
            notifier->AddLayoutChangeObserver(observer);
        }
    };
    hooks.playAnimFade = [](ww::Node& obj, float value, float delay, float duration,
                            std::function<void()> callBack) {
        auto* group = obj.GetComponent<ww::CanvasGroup>();
        if (!group)
            group = &obj.AddComponent<ww::CanvasGroup>();
        AnimationUtility::Fade(*group, value, duration, delay, std::move(callBack));
    };
    parts.gameScreen->visibleBanner = [](bool visible) {
        if (auto* ads = AdvertisementsManager::TryInstance())
            ads->VisibleBanner(visible);
    };
    parts.gameScreen->onShown = [lives = hud.life] {
        if (auto* theme = ThemeManager::TryInstance())
            theme->ChangeTheme(false);
        if (lives)
            lives->VisibleResourceObj(false); // the level's name takes its place
    };

    parts.navigator->Register(*parts.menu);
    parts.navigator->Register(*parts.gameScreen);
    menuNode.SetActive(false);
    gameNode.SetActive(false);
    managers.AddComponentWith<GameBoot>([&](GameBoot& b) {
        b.language = options.language;
        b.navigator = parts.navigator;
    });
    return parts;
}
