#pragma once
// One letter cell of a quote's target word: the letter, written as the quotation writes it (capitals,
// umlauts, ß, ñ and accents kept), hidden above an underline until the word is found or a hint shows
// it; the word's last cell carries the word's letter count. The cell paints itself from the theme's
// named colours and follows theme changes; a name the theme does not know keeps the colour the scene
// gave. It never decides which cell a hint opens or when a word is complete: the quote mode does.
#include <string>

#include "core/LetterTextBase.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace ww {
class Image;
class Node;
class Text;
} // namespace ww

class LetterSuggestQuoteModeObj : public LetterTextBase {
public:
    static constexpr float RESIZE_DELAY = 0.02f;
    static constexpr float HINT_REVEAL_DELAY = 0.52f; // the hint sparkle plays first
    static constexpr float PULSE_SCALE = 1.35f, PULSE_SECONDS = 0.3f;
    static constexpr float MIN_WIDTH = 24.f; // a cell never narrower than this (canvas pixels)

    ww::Image* lineImage = nullptr;
    ww::Node* hintObj = nullptr;
    ww::Text* numText = nullptr;
    std::string colorLineNormalName = "quote_line_normal";
    std::string colorLineSelectedName = "quote_line_selected";
    std::string colorTextHintName = "quote_text_hint";
    std::string colorTextFoundName = "quote_text_found";
    ww::Color colorLineSelected = ww::Color::White(), colorLineNormal = ww::Color::White();
    ww::Color colorTextFound = ww::Color::White(), colorTextHint = ww::Color::White();
    bool isInit = false;

    // The cell shows letter hidden, with the normal underline; its width follows the letter.
    void SetUp(const std::string& letter);
    // The letter as the quotation writes it.
    const std::string& Letter() const { return letter; }
    // The cell already shows its letter (or is about to: a hint on its way counts).
    bool CanShowHint() const override;
    // The hint sparkle, then the letter in the hint colour with a pulse.
    void ShowHint();
    // The letter in the found colour with a pulse.
    void AnimationFoundLetter() override;
    // The letter shown at once, without sparkle or pulse (a layout rebuilt), in the hint colour or the
    // found one.
    void Reveal(bool hint);
    void SetLineColor(bool select);
    void SetNumHint(int value);
    void VisibleNumHint(bool visible);
    // The cell's width as laid out (the letter's width, at least MIN_WIDTH).
    float Width() const { return width; }
    // The width the cell takes for its letter, measured now.
    float MeasureWidth() const;
    // The letter drawn at scale times its full size in a cell rowHeight high, the width measured again.
    void SetTextScale(float scale, float rowHeight);

private:
    void ResolveColors();
    void Pulse();

    std::string letter;
    float width = MIN_WIDTH;
    int fullSize = 0; // the letter's full size, taken on first use
    bool hintPending = false;
    int setUpCount = 0;
    ww::Connection themeConnection;
};
