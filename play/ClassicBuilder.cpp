#include "play/ClassicBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "core/LevelDataManager.h"
#include "core/MonoHandler.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Node.h"
#include "platform/ScreenNavigator.h"
#include "platform/Text.h"
#include "platform/Viewport.h"
#include "play/BoardBuilder.h"
#include "play/LetterObjManager.h"
#include "play/NormalGameMode.h"
#include "play/ResultBuilder.h"
#include "play/WheelBuilder.h"
#include "play/WordNormalMode.h"
#include "progression/HudBuilder.h"
#include "progression/PiggyBankResource.h"
#include "services/LocalizationManager.h"
#include "services/LocalizedKit.h"
#include "ui/BuildKit.h"
#include "ui/FadeTween.h"
#include "ui/MenuScreenObj.h"
#include "ui/PoolsManager.h"
#include "ui/Popup.h"
#include "ui/PopupKit.h"
#include "ui/SceneContext.h"

namespace {

const ww::Color WHITE = ww::Color::White();

// The play button's second line: the level the button starts, kept current as progress and the
// language change (they load after the menu first shows). The button takes presses only once the
// play controller and the level content have started: a level asked for earlier has no board yet.
class PlayCaption : public MonoHandler {
public:
    ww::Text* label = nullptr;
    ww::Button* button = nullptr;
    GameManager* game = nullptr;
    LevelDataManager* levels = nullptr;

protected:
    void Update(float) override {
        const bool ready = game->IsStarted() && levels->IsStarted();
        button->interactable = ready;
        if (auto* group = GetNode().GetComponent<ww::CanvasGroup>())
            group->interactable = ready;
        auto* texts = LocalizationManager::TryInstance();
        if (!texts)
            return;
        std::string caption =
            texts->SearchLocalization("level") + " " + std::to_string(game->LastLevel() + 1);
        if (label->text != caption)
            label->text = caption;
    }
};

// The main screen's way into classic play.
void BuildPlayButton(SceneContext& context) {
    auto& play = PopupKit::PrimaryButton(context.menuNode, "play", "Play", {620, 170}, {0, -430});
    LocalizedKit::Caption(play, "play");
    if (ww::Text* caption = PopupKit::Caption(play)) {
        caption->GetNode().Rect().SetCentered({620, 90}, {0, 22});
        caption->fontSize = 64;
    }
    ww::Text& levelLine =
        PopupKit::Label(play.GetNode(), "level", "", 38, WHITE.WithAlpha(0.9f), {600, 50}, {0, -42});
    play.GetNode().AddComponent<ww::CanvasGroup>().interactable = false;
    play.GetNode().AddComponentWith<PlayCaption>([&](PlayCaption& c) {
        c.label = &levelLine;
        c.button = &play;
        c.game = &context.game;
        c.levels = &context.levels;
    });
    MenuScreenObj* menu = &context.menu;
    PopupKit::OnClick(play, [menu] { menu->OnEventPlay(); });
}

// "rateus": the store page, or later.
void BuildRateUs(ww::Node& layer, GameManager& game) {
    auto p =
        LocalizedKit::BuildPlainPopup(layer, {"rateus", "rateus", "rateusinfo", "ratenow", "later", "star"});
    PopUpFrameWork::Popup* popup = p.popup;
    PopupKit::OnClick(*p.primary, [popup, &game] {
        popup->Hide();
        game.OnEventRate();
    });
    PopupKit::OnClick(*p.secondary, [popup] { popup->Hide(); });
}

// The piggy bank's counter fades out while a level is played and in while a win fills it.
FadeTween& AddPiggyFade(ww::Node& piggyDisplay) {
    auto* group = piggyDisplay.GetComponent<ww::CanvasGroup>();
    if (!group)
        group = &piggyDisplay.AddComponent<ww::CanvasGroup>();
    return piggyDisplay.AddComponentWith<FadeTween>([&](FadeTween& f) {
        f.target = group;
        f.value = 1.f;
        f.animDuration = 0.3f;
    });
}

} // namespace

ClassicParts ClassicBuilder::AddClassicMode(SceneContext& context, const WalletParts& wallet) {
    // The play screen: board in the upper half, strip and wheel in the lower part, result on top. The
    // strip and the wheel keep their distance to the bottom edge and the board spans what lies between
    // them and the header, so a taller screen gives its extra height to the board.
    ww::Node& gameNode = context.gameNode;
    const ww::Rect boardArea{-BOARD_WIDTH / 2, BOARD_BOTTOM, BOARD_WIDTH, BOARD_TOP - BOARD_BOTTOM};
    BoardParts board = BoardBuilder::Build(context.scene, gameNode, boardArea);
    constexpr float half = ww::CANVAS_HEIGHT / 2;
    kit::StretchVertically(*board.board, BOARD_WIDTH, 0, half + BOARD_BOTTOM, half - BOARD_TOP);
    WheelParts wheel = WheelBuilder::Build(context.scene, gameNode, WheelLayout{}, &context.pools);
    kit::PinToBottom(*wheel.wheel);
    kit::PinToBottom(*wheel.preview);
    ww::Node& flying = kit::StretchChild(gameNode, "flying"); // flying letters pass over board and strip
    context.pools.letterShowObjContainer = &flying;
    context.pools.effectFoundLetter.create = BoardBuilder::BuildFoundLetterEffect;
    ResultLayer result = ResultBuilder::Build(context.scene, gameNode);

    FadeTween& piggyFade = AddPiggyFade(wallet.piggyDisplay);
    // The mode lives for the run (it registers when it starts), so it stays off the screen's node.
    auto& mode =
        context.managers.AddChild("classicMode").AddComponentWith<NormalGameMode>([&](NormalGameMode& m) {
            m.wordNormalMode = board.wordNormalMode;
            m.resultObj = result.resultObj;
            m.normalModeAnimation = result.normalModeAnimation;
            m.progressItemWin = result.progressItemWin;
            m.pointEarnReward = result.pointEarnReward;
            m.piggyBankResource = &wallet.piggy;
            m.piggyFadeTween = &piggyFade;
            m.onLevelFailed = [nav = &context.navigator](const std::string&) {
                nav->Show(MenuScreenObj::SCREEN_ID, true);
            };
        });
    context.game.hooks.deselectLetters = [](const std::vector<LetterTextBase*>& letters) {
        LetterObjManager::DeselectLetters(letters);
    };
    kit::Keep(mode.GetNode(),
              context.menu.onShown.Subscribe([&piggyFade] { piggyFade.SetValueCanvas(1.f); }));

    BuildPlayButton(context);
    ResultBuilder::BuildWinPopup(context.scene, context.popupLayer);
    BuildRateUs(context.popupLayer, context.game);
    return {mode, *board.wordNormalMode, *wheel.manager};
}
