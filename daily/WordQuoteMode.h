#pragma once
// One token of a laid-out quote: a plain word or punctuation mark shown as a text label, or a target
// word shown as a row of letter cells. A target token knows its word, reveals one letter per hint and
// tells whether it is found. Its label and cells belong to the shared pools; the token only points at
// them and must not outlive the layout that made it (the quote mode drops every token on a reset or
// a new layout).
#include <string>
#include <vector>

#include "platform/Math.h"

namespace ww {
class Node;
class Text;
} // namespace ww
class LetterSuggestQuoteModeObj;
class WordData;

class WordQuoteMode {
public:
    ww::Text* quoteModeText = nullptr;
    ww::Node* quoteModeNode = nullptr; // the pooled node of a plain token, which holds its label
    std::vector<LetterSuggestQuoteModeObj*> letterSuggestQuoteModeObjs;
    WordData* wordData = nullptr;
    ww::Node* container = nullptr;
    ww::Vec2 startPosition{};
    bool fullHint = false;
    int Id = -1;
    bool isWordFind = false;
    bool isSpecialCharacter = false;
    std::string wordQuote;

    WordQuoteMode(std::string text, bool specialCharacter) : isSpecialCharacter(specialCharacter), wordQuote(std::move(text)) {}

    // A plain token's label width, or the sum of a target token's cell widths (canvas pixels, before
    // the quote's fit scale).
    float GetWidth() const;
    WordData* GetWordData() const { return wordData; }
    bool Complete() const;
    const std::vector<LetterSuggestQuoteModeObj*>& GetLetterSuggestQuoteModeObjs() const {
        return letterSuggestQuoteModeObjs;
    }
    // Places the token with its left edge at x and its row's middle at y (in the container's space).
    void Place(float x, float y);
    // Reveals the first cell that does not show its letter yet (marking the word found when that was
    // the last one); false when the word is found or every letter already shows.
    bool ShowHint();
    void SetLineColor(bool select);
    // Draws the token's letters at scale times their full size, rowHeight high, and measures it again.
    void SetTextScale(float scale, float rowHeight);

    int plainFullSize = 0; // a plain label's full letter size (its pooled label may be drawn smaller)
};
