#include "daily/QuoteBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "core/MonoHandler.h"
#include "daily/ButtonObj.h"
#include "daily/LetterSuggestQuoteModeObj.h"
#include "daily/QuoteGameMode.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Viewport.h"
#include "play/BoardBuilder.h"
#include "play/ClassicBuilder.h"
#include "ui/BuildKit.h"
#include "ui/CoverScreen.h"
#include "ui/PoolsManager.h"
#include "ui/SceneContext.h"

namespace {

const ww::Color WHITE = ww::Color::White();
const ww::Color INK = ww::Color::FromRgb(0x3B2F2A);      // found letters and plain words
const ww::Color INK_SOFT = ww::Color::FromRgb(0x6B5A50); // plain words read quieter than found ones
const ww::Color HINT = ww::Color::FromRgb(0xA4440F);     // letters a hint opened, the title
const ww::Color LINE = ww::Color::FromRgb(0xCDBFAF);     // the underline of a hidden letter
const ww::Color LINE_SELECTED = ww::Color::FromRgb(0xE8833A);
const ww::Color BADGE = ww::Color::FromRgb(0xA9480C); // white figures on it read at 5.8:1
const ww::Color CARD = ww::Color::FromRgba(0xFFF9F1F0);
const ww::Color CARD_BOTTOM = ww::Color::FromRgba(0xF6EBDDF0);
const ww::Color SHADOW{0.25f, 0.14f, 0.05f, 0.22f};
// The shade of the result, as the classic result's.
const ww::Color SHADE_TOP = ww::Color::FromRgb(0x272B63).WithAlpha(0.72f);
const ww::Color SHADE_BOTTOM = ww::Color::FromRgb(0x10122E).WithAlpha(0.86f);

// The quote area and the classic board share the play screen: a daily level shows the one, every
// other level the other.
class QuoteScreenSwitch : public MonoHandler {
public:
    ww::Node* quote = nullptr;
    ww::Node* result = nullptr;
    ww::Node* shade = nullptr;
    ww::Node* board = nullptr;
    GameManager* game = nullptr;

protected:
    void Start() override {
        Show();
        connection = GameManager::PlayGameAction.Subscribe([this] { Show(); });
    }

private:
    void Show() {
        const bool daily = game->GetGameMode() == GameMode::DAILY;
        quote->SetActive(daily);
        if (!daily) {
            result->SetActive(false);
            shade->SetActive(false);
        }
        if (board)
            board->SetActive(!daily);
    }
    ww::Connection connection;
};

} // namespace

ww::Node& QuoteBuilder::BuildText(ww::Node& parent) {
    // The word's own width is what the rows are made of; its label reaches a little past it on both
    // sides, as glyphs drawn in a small window take a little more room than measured.
    ww::Node& node = kit::Child(parent, "text" + std::to_string(parent.ChildCount()), {10, ROW_HEIGHT});
    ww::Node& label = kit::StretchChild(node, "label", -LABEL_SLACK, 0, -LABEL_SLACK, 0);
    kit::AddText(label, "", {.size = LETTER_SIZE, .color = INK_SOFT, .fit = false, .wrap = false});
    return node;
}

LetterSuggestQuoteModeObj& QuoteBuilder::BuildCell(ww::Node& parent) {
    ww::Node& cell = kit::Child(parent, "cell" + std::to_string(parent.ChildCount()), {40, ROW_HEIGHT});
    ww::Node& label = kit::StretchChild(cell, "label", -LABEL_SLACK, 0, -LABEL_SLACK, 0);
    auto& text = kit::AddText(label, "", {.size = LETTER_SIZE, .color = INK, .fit = false, .wrap = false});

    // The underline of a hidden letter: along the cell's foot, a little in from its sides.
    ww::Node& line = cell.AddChild("line");
    line.Rect().SetAnchors({0, 0}, {1, 0});
    line.Rect().SetPivot({0.5f, 0});
    line.Rect().SetSizeDelta({-8, 9});
    line.Rect().SetAnchoredPosition({0, 2});
    auto& lineImage = kit::AddImage(line, LINE, ww::ImageShape::RoundedRect, 4);

    // The word's letter count, a small badge over the last cell's upper right corner.
    ww::Node& hint = cell.AddChild("hint");
    hint.Rect().SetAnchors({1, 1}, {1, 1});
    hint.Rect().SetSizeDelta({46, 46});
    hint.Rect().SetAnchoredPosition({14, -4});
    kit::AddImage(hint, BADGE, ww::ImageShape::Circle);
    ww::Node& num = kit::StretchChild(hint, "num");
    auto& numText = kit::AddText(num, "", {.size = 30, .color = WHITE, .minSize = 16});
    hint.SetActive(false);

    return cell.AddComponentWith<LetterSuggestQuoteModeObj>([&](LetterSuggestQuoteModeObj& c) {
        c.letterText = &text;
        c.lineImage = &lineImage;
        c.hintObj = &hint;
        c.numText = &numText;
        c.colorLineNormal = LINE;
        c.colorLineSelected = LINE_SELECTED;
        c.colorTextFound = INK;
        c.colorTextHint = HINT;
    });
}

ButtonObj& QuoteBuilder::BuildButton(ww::Node& parent) {
    ww::Node& node = kit::Child(parent, "button" + std::to_string(parent.ChildCount()), {100, BUTTON_HEIGHT});
    auto& image = kit::AddImage(node, WHITE.WithAlpha(ButtonObj::HIDDEN_ALPHA), ww::ImageShape::RoundedRect, 20,
                                true);
    auto& button = node.AddComponent<ww::Button>();
    button.transition = ww::Button::Transition::None;
    return node.AddComponentWith<ButtonObj>([&](ButtonObj& b) {
        b.button = &button;
        b.buttonImage = &image;
    });
}

QuoteParts QuoteBuilder::AddQuoteMode(SceneContext& context) {
    ww::Node& gameNode = context.gameNode;
    // Where the classic board stands, growing with a taller screen in the same way.
    constexpr float top = ClassicBuilder::BOARD_TOP, bottom = ClassicBuilder::BOARD_BOTTOM;
    constexpr float areaWidth = ClassicBuilder::BOARD_WIDTH;
    ww::Node& area = kit::Child(gameNode, "quote", {areaWidth, top - bottom}, {0, (top + bottom) / 2});
    constexpr float half = ww::CANVAS_HEIGHT / 2;
    kit::StretchVertically(area, areaWidth, 0, half + bottom, half - top);
    auto& fade = area.AddComponent<ww::CanvasGroup>();
    fade.interactable = true;

    ww::Node& backdrop = kit::StretchChild(area, "backdrop");
    auto& card = kit::AddGradient(backdrop, CARD, CARD_BOTTOM, ww::ImageShape::RoundedRect, 48);
    card.outlineWidth = 2;
    card.outlineColor = WHITE.WithAlpha(0.6f);
    kit::SoftShadow(card, {0, -10}, 28, SHADOW);
    backdrop.SetActive(false);
    area.SetActive(false);

    // The result: a shade over the play screen (it takes the presses, so the won quote stays still)
    // and the card with the whole quote, its title and author, above the win popup's button.
    ww::Node& shade = kit::StretchChild(gameNode, "quoteShade", -8, -8, -8, -8);
    kit::AddGradient(shade, SHADE_TOP, SHADE_BOTTOM, ww::ImageShape::Rect, 0, true);
    shade.AddComponent<CoverScreen>();
    auto& shadeFade = shade.AddComponent<ww::CanvasGroup>();
    shade.SetActive(false);
    ww::Node& result = kit::Child(gameNode, "quoteResult", {960, 760}, {0, 360});
    auto& resultCard = kit::AddGradient(result, CARD, CARD_BOTTOM, ww::ImageShape::RoundedRect, 56);
    kit::SoftShadow(resultCard, {0, -12}, 30, SHADOW);
    ww::Node& title = kit::Child(result, "title", {860, 110}, {0, 300});
    auto& titleText = kit::AddText(title, "", {.size = 68, .color = HINT, .minSize = 30});
    ww::Node& quote = kit::Child(result, "quote", {860, 460}, {0, 10});
    auto& quoteText = kit::AddText(
        quote, "", {.size = 64, .color = INK, .bold = false, .display = false, .minSize = 30, .wrap = true});
    ww::Node& author = kit::Child(result, "author", {860, 90}, {0, -300});
    auto& authorText =
        kit::AddText(author, "", {.size = 50, .color = INK_SOFT, .bold = false, .display = false, .minSize = 30});
    result.SetActive(false);

    PoolsManager& pools = context.pools;
    pools.textQuoteTemplate.create = [](ww::Node& under) -> ww::Node& { return BuildText(under); };
    pools.textQuoteTemplate.size = {40, ROW_HEIGHT};
    pools.letterSuggestQuoteModeObjTemplate.create = [](ww::Node& under) -> ww::Node& {
        return BuildCell(under).GetNode();
    };
    pools.letterSuggestQuoteModeObjTemplate.size = {40, ROW_HEIGHT};
    if (!pools.effectHintTemplate.IsSet())
        pools.effectHintTemplate.create = BoardBuilder::BuildFoundLetterEffect;

    auto& mode = context.managers.AddChild("quoteMode").AddComponentWith<QuoteGameMode>([&](QuoteGameMode& m) {
        m.letterSuggetContainer = &area;
        m.buttonTemplate = [](ww::Node& under) -> ButtonObj& { return BuildButton(under); };
        m.heightQuoteMode = ROW_HEIGHT;
        m.paddingQuoteMode = PADDING;
        m.spaceRow = ROW_GAP;
        m.spaceWord = WORD_GAP;
        m.buttonHeight = BUTTON_HEIGHT;
        m.animationFade = {&fade};
        m.showObjs = {&backdrop};
        m.resultObj = &result;
        m.resultShade = &shadeFade;
        m.titleQuoteText = &titleText;
        m.quoteText = &quoteText;
        m.authorQuoteText = &authorText;
    });
    context.managers.AddComponentWith<QuoteScreenSwitch>([&](QuoteScreenSwitch& s) {
        s.quote = &area;
        s.result = &result;
        s.shade = &shade;
        s.board = gameNode.Find("board");
        s.game = &context.game;
    });
    return {mode, area, result};
}
