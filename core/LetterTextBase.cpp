/*
 * Passes text, colour and visibility through to the letter's label; without a label the setters do
 * nothing and the getters answer empty, 0 or false.
 */
#include "core/LetterTextBase.h"

#include "core/TextCase.h"
#include "platform/Node.h"
#include "platform/Text.h"

std::string LetterTextBase::GetLetter() const {
    // Upper-cased on reading; the label itself keeps the case that SetLetter gave it.
    return letterText ? TextCase::ToUpper(letterText->text) : std::string();
}

void LetterTextBase::SetLetter(const std::string& letter) {
    if (letterText)
        letterText->text = letter;
}

void LetterTextBase::SetColorLetter(ww::Color color) {
    if (letterText)
        letterText->color = color;
}

ww::RectTransform& LetterTextBase::GetCenterPoint() {
    return centerPoint ? *centerPoint : GetRect();
}

int LetterTextBase::GetFontSize() const {
    return letterText ? letterText->fontSize : 0;
}

bool LetterTextBase::LetterActiveInHierarchy() const {
    return letterText && letterText->GetNode().ActiveInHierarchy();
}

void LetterTextBase::VisibleLetter(bool visible) {
    if (letterText)
        letterText->GetNode().SetActive(visible);
}
