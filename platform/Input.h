#pragma once
// Touch input of one finger (multi-touch is off: a second finger is ignored while the first is down),
// fed from the mouse or a touch screen by the backend and from scripts and tests. Positions are in
// canvas pixels; world positions are canvas / 192. Gameplay code may poll (Pressed, Held, Released,
// Position) or receive pointer events through PointerHandler components, which the scene dispatches
// to the topmost raycast target under the point. Keys and typed text arrive as events.
#include <string>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Viewport.h"

namespace ww {

enum class Key { Unknown, Escape, Enter, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End };

struct PointerEventData {
    Vec2 position;       // canvas pixels
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the previous event
    Vec2 WorldPosition() const { return Viewport::CanvasToWorld(position); }
};

// Implemented by components that want pointer events. A press goes to the nearest PointerHandler on the
// hit node or its ancestors; a drag beyond DRAG_THRESHOLD goes to the nearest handler that WantsDrag
// (a scroll view), which then receives the rest of the gesture; a release on the pressed handler without
// such a drag is a click.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// A component that takes typed text and edit keys while it has the keyboard focus.
class KeyboardFocusHandler {
public:
    virtual ~KeyboardFocusHandler() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(Key key) = 0;
    virtual void OnFocusLost() {}
};

class Input {
public:
    static constexpr float DRAG_THRESHOLD = 12.f; // canvas pixels

    bool Pressed() const { return pressedThisFrame_; }   // went down this frame
    bool Held() const { return down_; }                  // is down
    bool Released() const { return releasedThisFrame_; } // went up this frame
    Vec2 Position() const { return position_; }          // canvas pixels
    Vec2 WorldPosition() const { return Viewport::CanvasToWorld(position_); }

    Event<Key> KeyDown;             // every key press, before the focused handler sees it
    Event<const std::string&> Text; // typed text (UTF-8)
    // Mouse wheel or trackpad scroll at the pointer, in wheel notches (y > 0: away from the user).
    Event<Vec2> Wheel;

private:
    friend class Scene;
    bool down_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
    Vec2 position_{};
};

} // namespace ww
