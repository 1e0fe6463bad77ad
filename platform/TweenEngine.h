#pragma once
// Drives every tween of a scene from the scene's frame step: moves (anchored, canvas or world position,
// both axes or one), scales, rotations about z, sizes, fades (canvas group or graphic alpha), colours,
// fill amounts, generic values through a setter, position and rotation shakes, punch scales, and
// sequences of them. Tweens count game time unless set to real time, start after their delay from the
// value the target has then, and land exactly on their end value.
//
// Tweens are reached through `Tween` handles (an id the engine looks up), so a handle may be kept after
// its tween ended: it then reports inactive and ignores calls. Handles must not outlive the scene.
// Callbacks may start and kill tweens (their own included) at any time; a tween started during an
// update runs from the next one. A tween keeps running on a deactivated node (pooled objects go back
// to their pool before their tweens end); the scene kills the tweens of a node or component that is
// destroyed. The steady state allocates nothing: finished tweens go back to a free list.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace ww {

class Node;
class Component;
class CanvasGroup;
class Graphic;
class Image;
class Random;
class TweenEngine;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased fraction for t in [0, 1]; every curve gives 0 at 0 and 1 at 1.
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

// A handle to one tween (or sequence). Copies are cheap and refer to the same tween. The setters
// return a copy of the handle, so calls chain: Move(...).SetEase(Ease::OutBack).SetDelay(0.1f).
class Tween {
public:
    Tween() = default;

    bool IsActive() const;  // exists: waiting for its delay, running or paused
    bool IsPlaying() const; // active and not paused

    Tween SetEase(Ease ease) const;
    Tween SetEase(std::function<float(float)> curve) const; // custom curve: fraction in, fraction out
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int loops, LoopType type = LoopType::Restart) const; // -1: forever
    Tween SetUpdateRealtime(bool realTime = true) const;                // ignore the game clock
    Tween SetId(const void* id) const; // TweenEngine::Kill(id) and KillTarget(node == id) reach it
    Tween SetRelative(bool relative = true) const; // the end value is an offset from the start value
    Tween
    OnComplete(std::function<void()> callback) const; // once, when the tween ends by itself or by Complete
    Tween OnUpdate(std::function<void()> callback) const; // after each step that changed the target
    Tween OnKill(std::function<void()> callback) const;   // once, whenever the tween goes

    void Pause() const;
    void Play() const;
    // Ends the tween: with complete, the target jumps to its end value and OnComplete runs first.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

    float Duration() const; // of one loop, without the delay
    float Elapsed() const;  // seconds since the tween was made, delay included
    std::uint64_t Id() const { return id_; }

protected:
    friend class TweenEngine;
    friend class Sequence;
    Tween(TweenEngine* engine, std::uint64_t id) : engine_(engine), id_(id) {}
    TweenEngine* engine_ = nullptr;
    std::uint64_t id_ = 0;
};

// Tweens placed on one time line: Append after what is there, Join alongside the last appended,
// Insert at a time. A tween put in a sequence is driven by it (its own delay shifts it inside the
// sequence; infinite loops count as one) and goes when the sequence goes. Give a tween its delay,
// loops and duration before adding it: the sequence measures it then. The setters inherited from Tween
// return a plain Tween handle, so chain Append/Join/Insert first.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence Append(const Tween& tween) const;
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atTime, const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atTime, std::function<void()> callback) const;

private:
    friend class TweenEngine;
    Sequence(TweenEngine* engine, std::uint64_t id) : Tween(engine, id) {}
};

class TweenEngine {
public:
    static constexpr Ease DEFAULT_EASE = Ease::OutQuad;
    static constexpr std::uint64_t FALLBACK_SEED = 0x5eed7ee5;

    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    void Update(float dt, float realDt);
    void KillAll(bool complete = false);
    // Every tween whose target is the node, or whose id is the node's address.
    void KillTarget(const Node& target, bool complete = false);
    // Every tween that drives the component (a graphic's colour or a group's alpha).
    void KillTarget(const Component& target, bool complete = false);
    void Kill(const void* id, bool complete = false);
    // Running (not yet killed) tweens of the node: target or id.
    int CountFor(const Node& target) const;
    int ActiveCount() const;

    // Anchored position (pivot offset from the anchors), in canvas pixels.
    Tween Move(Node& node, Vec2 to, float duration);
    Tween MoveX(Node& node, float to, float duration);
    Tween MoveY(Node& node, float to, float duration);
    // Position on the canvas (canvas pixels) or in the world (world units).
    Tween MoveCanvas(Node& node, Vec2 to, float duration);
    Tween MoveWorld(Node& node, Vec2 to, float duration);
    Tween MoveWorldX(Node& node, float to, float duration);
    Tween MoveWorldY(Node& node, float to, float duration);
    Tween Scale(Node& node, float to, float duration);
    Tween Scale(Node& node, Vec2 to, float duration);
    Tween ScaleX(Node& node, float to, float duration);
    Tween ScaleY(Node& node, float to, float duration);
    Tween Rotate(Node& node, float degrees, float duration); // about z, no wrapping: 0 -> 360 spins once
    Tween Size(Node& node, Vec2 to, float duration);
    Tween Height(Node& node, float to, float duration);
    Tween Fade(CanvasGroup& group, float to, float duration);
    Tween Fade(Graphic& graphic, float to, float duration); // the colour's alpha
    Tween Colour(Graphic& graphic, Color to, float duration);
    Tween Fill(Image& image, float to, float duration);

    // Generic values: the getter is read once, when the tween starts; the setter every step.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
    // Runs the callback after the delay (a tween of no duration; pair with SetId or a node target).
    Tween Call(float delay, std::function<void()> callback);

    // Shakes of the anchored position (strength in canvas pixels per axis) and of the rotation
    // (strength in degrees), `vibrato` direction changes per second, each direction turned by up to
    // `randomness` degrees (0 to 180) from the opposite of the last one. With fadeOut the strength
    // falls to 0 over the duration. The node always ends exactly where it started.
    Tween ShakePosition(Node& node, float duration, Vec2 strength, float vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
    Tween ShakeRotation(Node& node, float duration, float strength, float vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
    // A springy scale kick: out by `punch`, back past the start `vibrato` times per second, damped
    // (elasticity 0 to 1: how far it swings back), ending exactly on the start scale.
    Tween PunchScale(Node& node, Vec2 punch, float duration, float vibrato = 10, float elasticity = 1);

    Sequence NewSequence();

    // The pieces the handles reach; not for callers.
    struct Data;
    Data* Find(std::uint64_t id) const;
    void KillData(Data& d, bool complete);
    void AddToSequence(Data& seq, Data& child, float at, bool join);
    void AddCallbackToSequence(Data& seq, float at, std::function<void()> callback);

private:
    Data& Make(int kind, Node* node, float duration);
    // A tween towards the given end values (its first components), optionally on a component.
    Tween MakeValue(int kind, Node* node, float duration, std::initializer_list<float> to,
                    Component* component = nullptr);
    Random& RandomFor(Node* node);
    bool Goto(Data& d, float time); // time since the tween was made; true when it has finished
    void Start(Data& d);
    void Apply(Data& d, float eased);
    void Finish(Data& d);
    void Release(Data& d);
    void Compact();
    void ApplyEnd(Data& d);
    template <class F>
    void ForEach(F&& f);
    friend struct UpdateGuard;

    std::vector<std::unique_ptr<Data>> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<Data*> running_; // top-level tweens in start order
    std::unique_ptr<Random> fallbackRandom_;
    int updating_ = 0; // inside Update or a call that runs callbacks: releasing waits
};

} // namespace ww
