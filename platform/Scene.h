#pragma once
// Owns the node tree and runs a frame: input, Start, Update, delayed tasks, routines, tweens, trigger
// overlaps, then the structural changes that were deferred (destroyed nodes and components). It keeps the two clocks:
// game time (advances by frame time, stops while the app is paused) and real time (always advances).
// It knows nothing of SDL: backends feed it window events and time steps, and render it. Every test
// builds its own Scene; singletons registered by components are cleared when it goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DelayScheduler.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Routine.h"
#include "platform/Services.h"
#include "platform/Viewport.h"

namespace ww {

class TweenEngine;
class TriggerWorld;

class Scene {
public:
    explicit Scene(Services services = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }
    Node* Find(std::string_view path) const { return root_->Find(path); }
    Services& GetServices() { return services_; }

    // One frame: dt advances game time (unless paused), realDt real time.
    void Tick(float dt, float realDt);
    void Tick(float dt) { Tick(dt, dt); }

    double Time() const { return gameTime_; }
    float DeltaTime() const { return deltaTime_; }
    double RealTime() const { return realTime_; }
    std::uint64_t FrameCount() const { return frame_; }

    // App life cycle.
    void SetPaused(bool paused); // OnPause(paused) on every active component
    bool IsPaused() const { return paused_; }
    void Quit();                 // OnQuit on every component, then QuitRequested() is true
    bool QuitRequested() const { return quitRequested_; }
    Event<> QuitAction;          // raised by Quit() after the components' OnQuit

    // Input, in canvas pixels. Events are queued and handled at the start of the next Tick.
    void PointerDown(Vec2 canvas);
    void PointerMove(Vec2 canvas);
    void PointerUp(Vec2 canvas);
    void KeyPress(Key key);
    void TextInput(const std::string& utf8);
    Input& GetInput() { return input_; }
    // The topmost active raycast target containing the point (groups that block raycasts allow it).
    Node* HitTest(Vec2 canvas) const;
    void SetKeyboardFocus(KeyboardFocusHandler* handler);
    KeyboardFocusHandler* KeyboardFocus() const { return focus_; }

    const Viewport& GetViewport() const { return viewport_; }
    // Sizes the root to the viewport's canvas; raises ScreenSizeChanged when the output size changes.
    void SetViewport(const Viewport& v);
    Event<> ScreenSizeChanged;

    DelayScheduler& Scheduler() { return scheduler_; }
    RoutineRunner& Routines() { return routines_; }
    TweenEngine& Tweens() { return *tweens_; }
    // The trigger colliders' overlap checks, stepped after the tweens.
    TriggerWorld& Triggers() { return *triggers_; }

    std::size_t NodeCount() const;

private:
    friend class Node;
    friend class Component;
    struct PendingInput {
        enum Kind { Down, Move, Up, KeyDown, Text } kind;
        Vec2 pos;
        Key key = Key::Unknown;
        std::string text;
    };
    void DispatchInput(const PendingInput& e);
    void OnComponentAttached(Component& c);
    void OnComponentGone(Component& c);
    void OnNodeGone(Node& n);
    void ActivateComponent(Component& c); // created / enabled / start queue as the active state requires
    void DeactivateComponent(Component& c);
    void CollectActive(Node& n, std::vector<Component*>& out);
    void FlushDestroyed();

    Services services_;
    std::unique_ptr<TriggerWorld> triggers_; // outlives the nodes: colliders leave it as they go
    std::unique_ptr<Node> root_;
    std::unique_ptr<TweenEngine> tweens_;
    DelayScheduler scheduler_;
    RoutineRunner routines_;
    Input input_;
    Viewport viewport_;
    std::vector<PendingInput> pendingInput_;
    std::vector<Component*> startQueue_;
    std::vector<Node*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    KeyboardFocusHandler* focus_ = nullptr;
    Component* pressed_ = nullptr;     // handler of the current press
    Node* pressNode_ = nullptr;        // node hit by the current press
    Component* dragging_ = nullptr;    // handler that took the current drag
    Vec2 pressPos_{}, lastPos_{};
    bool pointerDown_ = false;
    double gameTime_ = 0, realTime_ = 0;
    float deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    bool paused_ = false, quitRequested_ = false, tearingDown_ = false;
};

} // namespace ww
