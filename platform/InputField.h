#pragma once
// A one-line text entry box: a click gives it the keyboard focus, typed text is appended (up to
// characterLimit code points; 0 means no limit), Backspace removes the last code point, Enter or
// losing the focus ends the edit. It shows its text, or the placeholder while empty, through a child
// node "text" with a Text (made when missing) and a blinking caret through a child "caret" with an
// Image. Control characters are ignored. It never edits other nodes than those two children.
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Input.h"

namespace ww {

class Text;
class Image;

class InputField : public Component, public PointerHandler, public KeyboardFocusHandler {
public:
    static constexpr float CARET_BLINK_PERIOD = 1.06f; // seconds for one on-off cycle

    std::string text;
    std::string placeholder;
    int characterLimit = 0;
    int fontSize = 48;
    Color textColor = Color::FromRgb(0x2B2B3A);
    Color placeholderColor = Color::FromRgba(0x2B2B3A80);
    Color caretColor = Color::FromRgb(0x3A7BFF);

    Event<const std::string&> ValueChanged;
    Event<const std::string&> EndEdit;

    bool IsFocused() const { return focused_; }
    void Focus();
    void Unfocus();
    void
    SetText(std::string value); // replaces the text (cut to the limit), raises ValueChanged if it changed
    Text* Label() const { return label_; }
    bool CaretVisible() const;

    bool IsRaycastTarget() const override { return true; }

    void OnPointerClick(const PointerEventData&) override;
    void OnTextInput(const std::string& utf8) override;
    void OnKey(Key key) override;
    void OnFocusLost() override;

    static std::size_t CodePointCount(const std::string& utf8);

protected:
    void OnCreated() override;
    void Update(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh();
    Text* label_ = nullptr;
    Image* caret_ = nullptr;
    bool focused_ = false;
    float blink_ = 0;
};

} // namespace ww
