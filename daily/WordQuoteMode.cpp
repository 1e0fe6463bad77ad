/*
 * Measures, places and scales one token of a quote, which is either a single plain text or a row
 * of letter cells, as isWordFind decides. Place works from the widths of the moment, so a scale
 * has to be set before the token is placed. Hints open the cells from first to last and mark the
 * word data as found with the last one.
 */
#include "daily/WordQuoteMode.h"

#include <cmath>

#include "core/WordData.h"
#include "daily/LetterSuggestQuoteModeObj.h"
#include "platform/Node.h"
#include "platform/Text.h"

float WordQuoteMode::GetWidth() const {
    if (!isWordFind)
        return quoteModeText ? quoteModeText->PreferredSize().x : 0.f;
    float sum = 0.f;
    for (const auto* cell : letterSuggestQuoteModeObjs)
        sum += cell->Width();
    return sum;
}

bool WordQuoteMode::Complete() const {
    return wordData && wordData->completed;
}

void WordQuoteMode::Place(float x, float y) {
    startPosition = {x, y};
    if (!isWordFind) {
        if (quoteModeNode) {
            ww::RectTransform& rect = quoteModeNode->Rect();
            const float w = GetWidth();
            rect.SetCentered({w, rect.Size().y}, {x + w * 0.5f, y});
        }
        return;
    }
    // x is the token's left edge and y its centre line: from x = 100, cells 30 and 40 wide get
    // centres 115 and 150.
    for (auto* cell : letterSuggestQuoteModeObjs) {
        ww::RectTransform& rect = cell->GetNode().Rect();
        const float w = cell->Width();
        rect.SetCentered({w, rect.Size().y}, {x + w * 0.5f, y});
        x += w;
    }
}

bool WordQuoteMode::ShowHint() {
    if (Complete() || fullHint)
        return false;
    for (std::size_t i = 0; i < letterSuggestQuoteModeObjs.size(); ++i) {
        LetterSuggestQuoteModeObj* cell = letterSuggestQuoteModeObjs[i];
        if (cell->CanShowHint())
            continue;
        cell->ShowHint();
        // If each later cell is open already, this hint has finished the word.
        bool last = true;
        for (std::size_t j = i + 1; j < letterSuggestQuoteModeObjs.size(); ++j)
            last = last && letterSuggestQuoteModeObjs[j]->CanShowHint();
        if (last && wordData)
            wordData->SetFoundWord(true);
        return true;
    }
    // Reached only when no cell was left to open; later calls then return at once.
    fullHint = true;
    return false;
}

void WordQuoteMode::SetLineColor(bool select) {
    for (auto* cell : letterSuggestQuoteModeObjs)
        cell->SetLineColor(select);
}

void WordQuoteMode::SetTextScale(float scale, float rowHeight) {
    if (!isWordFind) {
        if (!quoteModeText)
            return;
        // Kept from the first call so that repeated scaling doesn't compound: 40 at 0.5 gives 20,
        // and a later 1.0 gives 40 again.
        if (plainFullSize == 0)
            plainFullSize = quoteModeText->fontSize;
        quoteModeText->fontSize = static_cast<int>(std::lround(static_cast<float>(plainFullSize) * scale));
        if (quoteModeNode)
            quoteModeNode->Rect().SetSize({GetWidth(), rowHeight});
        return;
    }
    for (auto* cell : letterSuggestQuoteModeObjs)
        cell->SetTextScale(scale, rowHeight);
}
