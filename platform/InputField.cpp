/*
 * Edits a UTF-8 string at its end and mirrors it into a label and a caret. A click leads to Focus,
 * which registers the field with the scene; text and keys are ignored unless focused_ is set.
 * Edits pass through SetText, which applies the limit and raises ValueChanged, while Refresh also
 * runs on each Update and so picks up directly changed public fields.
 */
#include "platform/InputField.h"

#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace ww {

std::size_t InputField::CodePointCount(const std::string& s) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a code point and are not counted, so "é" (C3 A9) counts
    // once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

void InputField::OnCreated() {
    Node& node = GetNode();
    Node* t = node.Find("text");
    // Children that already exist keep their own layout and settings; the defaults apply only to
    // what is made here.
    if (!t) {
        t = &node.AddChild("text");
        t->Rect().SetStretch(24, 0, 24, 0);
    }
    label_ = t->GetComponent<Text>();
    if (!label_) {
        label_ = &t->AddComponent<Text>();
        label_->alignment = Alignment::MiddleLeft;
        label_->wrap = false;
        label_->richText = false;
    }
    Node* c = node.Find("caret");
    if (!c) {
        c = &node.AddChild("caret");
        c->Rect().SetAnchors({0, 0.5f}, {0, 0.5f});
    }
    caret_ = c->GetComponent<Image>();
    if (!caret_) {
        caret_ = &c->AddComponent<Image>();
        caret_->raycastTarget = false;
    }
    Refresh();
}

void InputField::Focus() {
    if (focused_ || !IsActiveAndEnabled())
        return;
    focused_ = true;
    blink_ = 0;
    GetScene().SetKeyboardFocus(this);
    Refresh();
}

void InputField::Unfocus() {
    if (!focused_)
        return;
    // Cleared before the scene is told, so an OnFocusLost call arriving meanwhile returns at once
    // and EndEdit is raised only once.
    focused_ = false;
    if (GetScene().KeyboardFocus() == this)
        GetScene().SetKeyboardFocus(nullptr);
    Refresh();
    EndEdit.Invoke(text);
}

void InputField::OnFocusLost() {
    if (!focused_)
        return;
    focused_ = false;
    Refresh();
    EndEdit.Invoke(text);
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
}

void InputField::SetText(std::string value) {
    // Keep whole code points up to the limit.
    if (characterLimit > 0 && CodePointCount(value) > static_cast<std::size_t>(characterLimit)) {
        // Stops at the first byte of the code point after the limit: with limit 3, "abéd" breaks
        // at byte 4 and keeps "abé".
        std::size_t count = 0, i = 0;
        for (; i < value.size(); ++i)
            if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80 &&
                count++ == static_cast<std::size_t>(characterLimit))
                break;
        value.resize(i);
    }
    if (value == text)
        return;
    text = std::move(value);
    Refresh();
    ValueChanged.Invoke(text);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_)
        return;
    std::string clean;
    // Bytes from 0x80 up pass, so multi-byte characters stay whole while tabs, line breaks and DEL
    // drop out.
    for (unsigned char c : utf8)
        if (c >= 0x20 && c != 0x7F)
            clean += static_cast<char>(c);
    if (clean.empty())
        return;
    if (characterLimit > 0 && CodePointCount(text) >= static_cast<std::size_t>(characterLimit))
        return;
    blink_ = 0;
    SetText(text + clean);
}

void InputField::OnKey(Key key) {
    if (!focused_)
        return;
    if (key == Key::Backspace && !text.empty()) {
        // Steps back over continuation bytes to the lead byte, so a whole code point is removed.
        std::size_t i = text.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            --i;
        blink_ = 0;
        SetText(text.substr(0, i));
    } else if (key == Key::Enter) {
        Unfocus();
    }
}

bool InputField::CaretVisible() const {
    return focused_ && blink_ < CARET_BLINK_PERIOD * 0.5f;
}

void InputField::Update(float dt) {
    // Wraps within one period; resetting blink_ to 0 on an edit keeps the caret visible for the
    // next 0.53 seconds.
    blink_ = std::fmod(blink_ + dt, CARET_BLINK_PERIOD);
    Refresh();
}

void InputField::OnDisable() {
    if (focused_)
        Unfocus();
}

void InputField::OnDestroy() {
    // The scene keeps a plain pointer to the focused handler: give it back before going.
    if (focused_ && GetScene().KeyboardFocus() == this) {
        // Unlike Unfocus, this neither touches the children nor raises EndEdit.
        focused_ = false;
        GetScene().SetKeyboardFocus(nullptr);
    }
}

void InputField::Refresh() {
    if (label_) {
        const bool showPlaceholder = text.empty();
        label_->text = showPlaceholder ? placeholder : text;
        label_->color = showPlaceholder ? placeholderColor : textColor;
        label_->fontSize = fontSize;
    }
    if (caret_) {
        caret_->GetNode().SetActive(CaretVisible());
        caret_->color = caretColor;
        float x = 24;
        // Measured after the label received its new text above; an empty field puts the caret at
        // the left inset, ignoring the placeholder's width.
        if (label_ && !text.empty())
            x += label_->PreferredSize().x;
        caret_->GetNode().Rect().SetSizeDelta({4, fontSize * 1.1f});
        caret_->GetNode().Rect().SetAnchoredPosition({x + 2, 0});
    }
}

} // namespace ww
