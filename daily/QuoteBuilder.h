#pragma once
// Adds the daily quote to the play screen: the quote area "game/quote" (where the board stands in
// classic play, and in its place while a daily level is played) with its backdrop, the pool templates
// of the quote's text labels and letter cells, the invisible word buttons, the result card
// "game/quoteResult" with the quote's title, text and author, and the quote mode itself. It only
// builds and wires its own pieces; the calendar starts the levels and receives the won day.
struct SceneContext;
class QuoteGameMode;
class LetterSuggestQuoteModeObj;
class ButtonObj;
namespace ww {
class Node;
}

struct QuoteParts {
    QuoteGameMode& mode;
    ww::Node& area;   // "game/quote"
    ww::Node& result; // "game/quoteResult"
};

class QuoteBuilder {
public:
    // The quote's sizes on the reference canvas (pixels): a row of letters, the gaps, the padding.
    // A row is as high as a line of the quote's letters (80 px letters take 101 px lines).
    static constexpr float ROW_HEIGHT = 108, ROW_GAP = 28, WORD_GAP = 26, BUTTON_HEIGHT = 130;
    static constexpr int PADDING = 40;
    static constexpr int LETTER_SIZE = 80; // the quote's letters, plain words and cells alike
    static constexpr float LABEL_SLACK = 8;

    static QuoteParts AddQuoteMode(SceneContext& context);
    // One letter cell under parent, as the cell pool makes them.
    static LetterSuggestQuoteModeObj& BuildCell(ww::Node& parent);
    // One plain-text label under parent, as the text pool makes them.
    static ww::Node& BuildText(ww::Node& parent);
    // One invisible word button under parent.
    static ButtonObj& BuildButton(ww::Node& parent);
};
