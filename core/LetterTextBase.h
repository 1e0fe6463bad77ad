#pragma once
// The base of every letter shown on screen (wheel letters, board cells, preview tiles): a text label
// and a point at the letter's centre that flying letters aim at. It knows nothing of where the letter
// sits in the game; the wheel, the board and the quote cells derive from it.
#include <string>

#include "core/MonoHandler.h"
#include "platform/Math.h"

namespace ww {
class Text;
class RectTransform;
} // namespace ww

class LetterTextBase : public MonoHandler {
public:
    ww::Text* letterText = nullptr;           // the letter's label (scene)
    ww::RectTransform* centerPoint = nullptr; // the letter's centre (scene)

    // The label's text upper-cased ("" without a label).
    std::string GetLetter() const;
    void SetLetter(const std::string& letter);
    void SetColorLetter(ww::Color color);
    // The centre point, or the letter's own rectangle when none is set.
    ww::RectTransform& GetCenterPoint();
    ww::Text* GetLetterText() const { return letterText; }
    int GetFontSize() const;
    // The label is shown.
    bool LetterActiveInHierarchy() const;

    virtual void VisibleLetter(bool visible);
    virtual void AnimationFoundLetter() {}
    virtual bool CanShowHint() const { return LetterActiveInHierarchy(); }
};
