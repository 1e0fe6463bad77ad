/*
 * Animates values over time. Makers fill a Data record with a kind and an end value; Update adds
 * the frame time, Goto turns it into a pass and a fraction, and Apply writes the eased value to
 * its target. Start reads the beginning value at the first step after the delay. A sequence is a
 * record too, whose Apply drives its children by their place in time. Tween and Sequence handles
 * hold an id that Find checks, so a handle to an ended tween does nothing. Ended records are
 * marked dead and freed by Compact once the outermost UpdateGuard is gone.
 */
#include "platform/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasGroup.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace ww {

namespace {
// Selects the case in Start and Apply, so a new kind that writes a value needs one in both, and a
// maker that sets the node, component or functions these use.
enum Kind {
    K_ANCHORED,
    K_ANCHORED_X,
    K_ANCHORED_Y,
    K_CANVAS,
    K_CANVAS_X,
    K_CANVAS_Y,
    K_SCALE,
    K_SCALE_X,
    K_SCALE_Y,
    K_ROTATION,
    K_SIZE,
    K_HEIGHT,
    K_GROUP_ALPHA,
    K_GRAPHIC_ALPHA,
    K_GRAPHIC_COLOR,
    K_FILL,
    K_FLOAT,
    K_VEC2,
    K_COLOR,
    K_EMPTY,
    K_SHAKE_POSITION,
    K_SHAKE_ROTATION,
    K_PUNCH_SCALE,
    K_SEQUENCE,
};

// Exact at both ends, whatever rounding the formula does in between.
float L(float a, float b, float t) {
    // At t = 1 plain arithmetic can miss: from 1e8 to 1 in floats b - a rounds to -1e8 and the sum
    // is 0, not 1. Values of t outside 0 to 1 go past the ends, which overshooting eases rely on.
    return t == 1.f ? b : a + (b - a) * t;
}

// Four parabolas, each moved to its own lowest point. They meet at height 1: at t = 1/d the first
// gives n / (d * d), which is 1, and the second falls from there to 0.75 at 1.5/d.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

// Both ends are returned directly, since some formulas miss them: InExpo would give 2^-10, about
// 0.001, at t = 0. In between, the Back and Elastic curves leave the range 0 to 1.
float EaseValue(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // C3 is C1 + 1 so that InBack ends at C3 - C1 = 1.
    constexpr float C1 = 1.70158f, C2 = C1 * 1.525f, C3 = C1 + 1, C4 = 2 * PI / 3, C5 = 2 * PI / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
        return std::sin(t * PI / 2);
    case Ease::InOutSine:
        return -(std::cos(PI * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InExpo:
        return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case Ease::InBack:
        return C3 * t * t * t - C1 * t * t;
    case Ease::OutBack:
        return 1 + C3 * std::pow(t - 1, 3.f) + C1 * std::pow(t - 1, 2.f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.f) * ((C2 + 1) * 2 * t - C2)) / 2
                        : (std::pow(2 * t - 2, 2.f) * ((C2 + 1) * (t * 2 - 2) + C2) + 2) / 2;
    case Ease::InElastic:
        return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * C4);
    case Ease::OutElastic:
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * C4) + 1;
    case Ease::InOutElastic:
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * C5)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * C5)) / 2 + 1;
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

// One tween or sequence. Records are held by pointer in slots_ and stay in place when that list
// grows, which running_, children and parent depend on since they keep raw pointers.
struct TweenEngine::Data {
    struct Child {
        Data* data;
        float at;
        float last = -1; // the child's time at the previous step
    };
    struct Callback {
        float at;
        std::function<void()> fn;
        bool fired = false;
    };

    std::uint32_t slot = 0;
    // Starts at 1 so that no id is 0, the value Find takes for no tween.
    std::uint32_t generation = 1;
    bool inUse = false;
    int kind = K_EMPTY;
    Node* node = nullptr;
    Component* component = nullptr;
    const void* tag = nullptr;
    float duration = 0, delay = 0, elapsed = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = TweenEngine::DEFAULT_EASE;
    std::function<float(float)> curve;
    // completed is set before onComplete runs, dead once the tween has ended or been killed. A
    // child finished by its sequence is completed but not dead, so that a later pass can play it
    // again.
    bool realTime = false, relative = false, paused = false, started = false, completed = false, dead = false;
    Data* parent = nullptr; // the sequence that drives it
    float from[4] = {}, to[4] = {};
    float strength[2] = {}, vibrato = 0, randomness = 0, elasticity = 1;
    bool fadeOut = true;
    std::vector<Vec2> points; // shake offsets, made when the shake starts
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vec2()> getVec2;
    std::function<void(Vec2)> setVec2;
    std::function<Color()> getColor;
    std::function<void(Color)> setColor;
    std::function<void()> onComplete, onUpdate, onKill;
    std::vector<Child> children;
    std::vector<Callback> callbacks;
    float lastAt = 0;
    int lastLoop = 0;

    std::uint64_t Id() const { return (static_cast<std::uint64_t>(generation) << 32) | slot; }
    // The delay counts once, before the first pass: 0.5 delay, duration 1 and 3 loops make 3.5.
    // Endless loops count as one pass.
    float Span() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }
    float EaseOf(float f) const { return curve ? curve(f) : EaseValue(ease, f); }
    void Set2(Vec2 f, Vec2 t) { from[0] = f.x, from[1] = f.y, to[0] = t.x, to[1] = t.y; }
    Vec2 Lerp2(float e) const { return {L(from[0], to[0], e), L(from[1], to[1], e)}; }
};

// Releasing a tween's storage waits until no callback of the engine can be running.
struct UpdateGuard {
    TweenEngine& engine;
    // Guards nest. When a callback in Update kills a tween, the inner guard only lowers the count
    // and Compact waits for the guard of Update, so the records and running_ entries in use
    // further up the call stack are not freed under it.
    explicit UpdateGuard(TweenEngine& e) : engine(e) { ++engine.updating_; }
    ~UpdateGuard() {
        if (--engine.updating_ == 0)
            engine.Compact();
    }
};

TweenEngine::TweenEngine() : fallbackRandom_(std::make_unique<Random>(FALLBACK_SEED)) {}
TweenEngine::~TweenEngine() = default;

// Takes a freed slot first; Release has reset it, so fields not set here hold their defaults.
// Nothing is read from the node yet, which leaves the caller time to chain settings before the
// next Update.
TweenEngine::Data& TweenEngine::Make(int kind, Node* node, float duration) {
    Data* d;
    if (!free_.empty()) {
        d = slots_[free_.back()].get();
        free_.pop_back();
    } else {
        slots_.push_back(std::make_unique<Data>());
        d = slots_.back().get();
        d->slot = static_cast<std::uint32_t>(slots_.size() - 1);
    }
    d->inUse = true;
    d->kind = kind;
    d->node = node;
    d->duration = std::max(0.f, duration);
    running_.push_back(d);
    return *d;
}

// A handle kept after its slot was reused carries the old generation and finds nothing. A dead
// tween is not found either, though its record may still wait for Compact.
TweenEngine::Data* TweenEngine::Find(std::uint64_t id) const {
    auto slot = static_cast<std::uint32_t>(id & 0xFFFFFFFFu);
    if (id == 0 || slot >= slots_.size())
        return nullptr;
    Data* d = slots_[slot].get();
    if (!d->inUse || d->dead || d->Id() != id)
        return nullptr;
    return d;
}

// Frees a sequence together with its children. Raising the generation makes old handles to the
// slot fail.
void TweenEngine::Release(Data& d) {
    for (auto& c : d.children)
        Release(*c.data);
    std::uint32_t slot = d.slot, generation = d.generation + 1;
    // Moved out first, because assigning a fresh Data would drop their memory.
    auto points = std::move(d.points);
    auto children = std::move(d.children);
    auto callbacks = std::move(d.callbacks);
    d = Data{};
    points.clear(), children.clear(), callbacks.clear();
    d.points = std::move(points); // keep the capacity for the next tween in this slot
    d.children = std::move(children);
    d.callbacks = std::move(callbacks);
    d.slot = slot;
    // After the counter wraps, 0 is skipped to keep ids different from 0.
    d.generation = generation == 0 ? 1 : generation;
    free_.push_back(slot);
}

void TweenEngine::Compact() {
    std::size_t out = 0;
    for (Data* d : running_) {
        if (!d->inUse || d->parent)
            continue; // released with its sequence, or driven by it from now on
        if (d->dead) {
            Release(*d);
            continue;
        }
        running_[out++] = d;
    }
    running_.resize(out);
}

Random& TweenEngine::RandomFor(Node* node) {
    if (node)
        if (Random* r = node->GetScene().GetServices().random)
            return *r;
    return *fallbackRandom_;
}

void TweenEngine::Update(float dt, float realDt) {
    UpdateGuard guard(*this);
    const std::size_t n = running_.size(); // tweens started during this update wait for the next
    for (std::size_t i = 0; i < n; ++i) {
        Data* d = running_[i];
        if (d->dead || d->parent || d->paused)
            continue;
        // A paused tween gathers no time, so it goes on where it stopped. The delay is part of
        // elapsed and is taken off in Goto.
        d->elapsed += d->realTime ? realDt : dt;
        if (Goto(*d, d->elapsed) && !d->dead)
            Finish(*d);
    }
}

// Ends a tween that has reached its end: onComplete, then onKill, so onKill also runs after a
// normal end.
void TweenEngine::Finish(Data& d) {
    if (!d.completed) {
        d.completed = true;
        if (d.onComplete)
            d.onComplete();
    }
    // onComplete may have killed this tween; KillData has then run onKill already, and it must not
    // run twice.
    if (d.dead)
        return;
    d.dead = true;
    for (auto& c : d.children)
        if (!c.data->dead)
            KillData(*c.data, false);
    if (d.onKill)
        d.onKill();
}

// With complete, jumps to the end value and runs the callbacks of a normal end; without it the
// value stays where it is and onComplete is left out. Either way the children of a sequence that
// still live are killed with it.
void TweenEngine::KillData(Data& d, bool complete) {
    if (d.dead)
        return;
    UpdateGuard guard(*this);
    if (complete && !d.completed) {
        ApplyEnd(d);
        if (d.dead)
            return;
        Finish(d);
        return;
    }
    // Set before the callbacks, so a kill from inside onKill returns at once.
    d.dead = true;
    for (auto& c : d.children)
        if (!c.data->dead)
            KillData(*c.data, false);
    if (d.onKill)
        d.onKill();
}

void TweenEngine::ApplyEnd(Data& d) {
    if (!d.started)
        Start(d);
    // An even number of yoyo passes ends back at the beginning: 2 loops go there and back, so the
    // value eased at 0 is applied.
    bool backAtStart = d.loopType == LoopType::Yoyo && d.loops > 0 && d.loops % 2 == 0;
    Apply(d, d.EaseOf(backAtStart ? 0.f : 1.f));
    if (!d.dead && d.onUpdate)
        d.onUpdate();
}

// Puts the tween at a time that includes the delay, and returns true when it is at its end or
// dead. During the delay nothing is read or written. Running onComplete is left to the caller:
// Update does it through Finish, a sequence does it for its children.
bool TweenEngine::Goto(Data& d, float time) {
    if (time < d.delay)
        return false;
    if (!d.started)
        Start(d);
    if (d.dead)
        return true;
    float local = time - d.delay;
    bool finite = d.loops >= 0;
    int loopsDone = std::max(d.loops, 1);
    // A duration of 0 ends at once, even with endless loops, which also keeps the division below
    // from dividing by zero.
    if (d.duration <= 0 || (finite && local >= d.duration * static_cast<float>(loopsDone))) {
        ApplyEnd(d);
        return true;
    }
    // With delay 0.5 and duration 2, time 5 gives local 4.5, loop 2 and frac 0.25. In a yoyo the
    // odd passes run backwards, so 0.25 becomes 0.75 there.
    int loop = static_cast<int>(std::floor(local / d.duration));
    float frac = (local - static_cast<float>(loop) * d.duration) / d.duration;
    if (d.loopType == LoopType::Yoyo && loop % 2 == 1)
        frac = 1 - frac;
    // loop can also fall: a new pass of an outer sequence sends a nested one back to its early
    // passes. It then has no pass to finish, hence the loop > lastLoop test.
    if (loop != d.lastLoop) {
        // A long frame can jump from late in one pass to early in the next: a sequence first finishes
        // the pass it leaves, so no child end or callback of it is skipped.
        if (d.kind == K_SEQUENCE && d.loopType == LoopType::Restart && loop > d.lastLoop)
            Apply(d, 1.f);
        if (d.dead)
            return true;
        d.lastLoop = loop;
        for (auto& cb : d.callbacks)
            cb.fired = false;
        for (auto& c : d.children)
            c.last = -1; // a new pass of a sequence plays every child again
    }
    Apply(d, d.EaseOf(frac));
    if (!d.dead && d.onUpdate)
        d.onUpdate();
    return false;
}

// Runs once, at the first step past the delay, so a tween that follows another begins at the value
// the first one left. The casts of component rely on the maker having stored the class that
// belongs to the kind.
void TweenEngine::Start(Data& d) {
    d.started = true;
    RectTransform* rt = d.node ? &d.node->Rect() : nullptr;
    switch (d.kind) {
    case K_ANCHORED:
        d.from[0] = rt->AnchoredPosition().x, d.from[1] = rt->AnchoredPosition().y;
        break;
    case K_ANCHORED_X:
        d.from[0] = rt->AnchoredPosition().x;
        break;
    case K_ANCHORED_Y:
        d.from[0] = rt->AnchoredPosition().y;
        break;
    case K_CANVAS:
        d.from[0] = rt->CanvasPosition().x, d.from[1] = rt->CanvasPosition().y;
        break;
    case K_CANVAS_X:
        d.from[0] = rt->CanvasPosition().x;
        break;
    case K_CANVAS_Y:
        d.from[0] = rt->CanvasPosition().y;
        break;
    case K_SCALE:
        d.from[0] = rt->LocalScale().x, d.from[1] = rt->LocalScale().y;
        break;
    case K_SCALE_X:
        d.from[0] = rt->LocalScale().x;
        break;
    case K_SCALE_Y:
        d.from[0] = rt->LocalScale().y;
        break;
    case K_ROTATION:
        d.from[0] = rt->LocalRotation();
        break;
    case K_SIZE:
        d.from[0] = rt->Size().x, d.from[1] = rt->Size().y;
        break;
    case K_HEIGHT:
        d.from[0] = rt->Size().y;
        break;
    case K_GROUP_ALPHA:
        d.from[0] = static_cast<CanvasGroup*>(d.component)->alpha;
        break;
    case K_GRAPHIC_ALPHA:
        d.from[0] = static_cast<Graphic*>(d.component)->color.a;
        break;
    case K_GRAPHIC_COLOR: {
        Color c = static_cast<Graphic*>(d.component)->color;
        d.from[0] = c.r, d.from[1] = c.g, d.from[2] = c.b, d.from[3] = c.a;
        break;
    }
    case K_FILL:
        d.from[0] = static_cast<Image*>(d.component)->fillAmount;
        break;
    case K_FLOAT:
        d.from[0] = d.getFloat ? d.getFloat() : 0.f;
        break;
    case K_VEC2: {
        Vec2 v = d.getVec2 ? d.getVec2() : Vec2{};
        d.from[0] = v.x, d.from[1] = v.y;
        break;
    }
    case K_COLOR: {
        Color c = d.getColor ? d.getColor() : Color{};
        d.from[0] = c.r, d.from[1] = c.g, d.from[2] = c.b, d.from[3] = c.a;
        break;
    }
    case K_SHAKE_POSITION:
    case K_SHAKE_ROTATION: {
        if (d.kind == K_SHAKE_POSITION)
            d.from[0] = rt->AnchoredPosition().x, d.from[1] = rt->AnchoredPosition().y;
        else
            d.from[0] = rt->LocalRotation();
        // Offsets at evenly spaced moments, from rest back to rest; each direction swings roughly
        // opposite to the last one, turned by up to `randomness` degrees.
        Random& rng = RandomFor(d.node);
        // vibrato is in swings per second: 10 over 0.5 seconds gives n = 5 and 6 points. At least
        // two steps are needed to have one point between the two at rest.
        int n = std::max(2, static_cast<int>(std::lround(d.vibrato * d.duration)));
        d.points.assign(static_cast<std::size_t>(n + 1), Vec2{});
        // A rotation swings along one axis: it starts straight one way or the other, not at a random
        // angle whose cosine might be near 0.
        float angle =
            d.kind == K_SHAKE_POSITION ? rng.Range(0.f, 360.f) : (rng.Range(0, 2) == 0 ? 0.f : 180.f);
        // Points 0 and n keep the zero offset. With n = 5 and fadeOut the four between are scaled
        // by 0.8, 0.6, 0.4 and 0.2.
        for (int i = 1; i < n; ++i) {
            if (i > 1)
                angle += 180.f + rng.Range(-d.randomness, d.randomness);
            float decay = d.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(n) : 1.f;
            float r = angle * PI / 180.f;
            d.points[static_cast<std::size_t>(i)] = {std::cos(r) * d.strength[0] * decay,
                                                     std::sin(r) * d.strength[1] * decay};
        }
        break;
    }
    case K_PUNCH_SCALE:
        d.from[0] = rt->LocalScale().x, d.from[1] = rt->LocalScale().y;
        break;
    default:
        break;
    }
    // Turns an offset into an end value once, after from is known: from 100 with 50 relative ends
    // at 150. Unused entries of from are 0 and change nothing.
    if (d.relative)
        for (int i = 0; i < 4; ++i)
            d.to[i] += d.from[i];
}

// Writes the value at eased position e, which may lie outside 0 to 1. Kinds for one axis read the
// other axis fresh each time, so an X and a Y tween can run on one node without undoing each
// other.
void TweenEngine::Apply(Data& d, float e) {
    RectTransform* rt = d.node ? &d.node->Rect() : nullptr;
    switch (d.kind) {
    case K_ANCHORED:
        rt->SetAnchoredPosition(d.Lerp2(e));
        break;
    case K_ANCHORED_X:
        rt->SetAnchoredPosition({L(d.from[0], d.to[0], e), rt->AnchoredPosition().y});
        break;
    case K_ANCHORED_Y:
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, L(d.from[0], d.to[0], e)});
        break;
    case K_CANVAS:
        rt->SetCanvasPosition(d.Lerp2(e));
        break;
    case K_CANVAS_X:
        rt->SetCanvasPosition({L(d.from[0], d.to[0], e), rt->CanvasPosition().y});
        break;
    case K_CANVAS_Y:
        rt->SetCanvasPosition({rt->CanvasPosition().x, L(d.from[0], d.to[0], e)});
        break;
    case K_SCALE:
        rt->SetLocalScale(d.Lerp2(e));
        break;
    case K_SCALE_X:
        rt->SetLocalScale({L(d.from[0], d.to[0], e), rt->LocalScale().y});
        break;
    case K_SCALE_Y:
        rt->SetLocalScale({rt->LocalScale().x, L(d.from[0], d.to[0], e)});
        break;
    case K_ROTATION:
        rt->SetLocalRotation(L(d.from[0], d.to[0], e));
        break;
    case K_SIZE:
        rt->SetSize(d.Lerp2(e));
        break;
    case K_HEIGHT:
        rt->SetSize({rt->Size().x, L(d.from[0], d.to[0], e)});
        break;
    case K_GROUP_ALPHA:
        static_cast<CanvasGroup*>(d.component)->alpha = L(d.from[0], d.to[0], e);
        break;
    case K_GRAPHIC_ALPHA:
        static_cast<Graphic*>(d.component)->color.a = L(d.from[0], d.to[0], e);
        break;
    case K_GRAPHIC_COLOR:
        static_cast<Graphic*>(d.component)->color = {L(d.from[0], d.to[0], e), L(d.from[1], d.to[1], e),
                                                     L(d.from[2], d.to[2], e), L(d.from[3], d.to[3], e)};
        break;
    case K_FILL:
        static_cast<Image*>(d.component)->fillAmount = L(d.from[0], d.to[0], e);
        break;
    case K_FLOAT:
        if (d.setFloat)
            d.setFloat(L(d.from[0], d.to[0], e));
        break;
    case K_VEC2:
        if (d.setVec2)
            d.setVec2(d.Lerp2(e));
        break;
    case K_COLOR:
        if (d.setColor)
            d.setColor({L(d.from[0], d.to[0], e), L(d.from[1], d.to[1], e), L(d.from[2], d.to[2], e),
                        L(d.from[3], d.to[3], e)});
        break;
    case K_SHAKE_POSITION:
    case K_SHAKE_ROTATION: {
        Vec2 offset{};
        // At both ends the offset is zero, so the node returns to its resting place.
        if (e > 0 && e < 1 && d.points.size() >= 2) {
            // With 6 points and e = 0.5, x is 2.5, halfway between points 2 and 3. The limit on i
            // keeps i + 1 inside the list when rounding takes x up to the last index.
            float x = e * static_cast<float>(d.points.size() - 1);
            auto i = std::min(static_cast<std::size_t>(x), d.points.size() - 2);
            offset = Vec2::Lerp(d.points[i], d.points[i + 1], x - static_cast<float>(i));
        }
        if (d.kind == K_SHAKE_POSITION)
            rt->SetAnchoredPosition(Vec2{d.from[0], d.from[1]} + offset);
        else
            rt->SetLocalRotation(d.from[0] + offset.x);
        break;
    }
    case K_PUNCH_SCALE: {
        float k = 0;
        if (e > 0 && e < 1) {
            // A whole number of half swings brings the sine to zero at the end, and the factor 1 -
            // e lets the swings die away: vibrato 10 over 0.5 seconds gives 5. elasticity shrinks
            // the swings to the opposite side; 0 removes them.
            float halfSwings = std::max(1.f, std::round(d.vibrato * d.duration));
            k = std::sin(e * halfSwings * PI) * (1 - e);
            if (k < 0)
                k *= d.elasticity;
        }
        rt->SetLocalScale({d.from[0] + d.to[0] * k, d.from[1] + d.to[1] * k});
        break;
    }
    case K_SEQUENCE: {
        float pos = e * d.duration;
        for (std::size_t i = 0; i < d.children.size() && !d.dead; ++i) {
            Data::Child& c = d.children[i];
            float t = pos - c.at, span = c.data->Span();
            // Skips a child that is still ahead or was already at its end in the previous step.
            // The step that crosses the end goes through: a child at 1 with span 0.5 is skipped at
            // 0.9, played at 1.4, finished at 1.6 and skipped at 1.8. When time runs backwards
            // past its start it is put back to time 0 once.
            bool before = t < 0 && c.last < 0, after = t >= span && c.last >= span;
            c.last = t;
            if (c.data->dead || before || after)
                continue;
            // Loops may be set after the child was added; an endless child would not report its
            // end, so it gets one pass, as Span counts.
            if (c.data->loops < 0)
                c.data->loops = 1;
            // A child follows the time of its sequence; its own paused and realTime flags are not
            // looked at here.
            c.data->elapsed = std::max(t, 0.f);
            // Finish is not used, as it would mark the child dead and keep later passes from
            // playing it.
            if (Goto(*c.data, std::max(t, 0.f)) && !c.data->dead && !c.data->completed) {
                c.data->completed = true;
                if (c.data->onComplete)
                    c.data->onComplete();
            }
        }
        // Callbacks run after the children of the step, in the order they were added, not by time.
        for (std::size_t i = 0; i < d.callbacks.size() && !d.dead; ++i) {
            if (d.callbacks[i].fired || pos < d.callbacks[i].at)
                continue;
            d.callbacks[i].fired = true;
            auto fn = d.callbacks[i].fn; // the list may grow while it runs
            if (fn)
                fn();
        }
        break;
    }
    default:
        break;
    }
}

namespace {
// Pre-order over a tween and the children of its sequence. Index loops, because callbacks run by f may
// start tweens (the lists grow); nothing is released while it runs.
template <class D, class F>
void Visit(D& d, F& f) {
    if (!d.dead)
        f(d);
    for (std::size_t i = 0; i < d.children.size(); ++i)
        Visit(*d.children[i].data, f);
}
} // namespace

// Children are reached through their sequence, and the parent test skips those still listed in
// running_, so none is met twice. A caller whose f kills must hold an UpdateGuard, or Compact
// could shorten the list during the walk.
template <class F>
void TweenEngine::ForEach(F&& f) {
    for (std::size_t i = 0; i < running_.size(); ++i)
        if (!running_[i]->parent && running_[i]->inUse)
            Visit(*running_[i], f);
}

// The size is read anew each round, so tweens started by the callbacks are killed as well.
void TweenEngine::KillAll(bool complete) {
    UpdateGuard guard(*this);
    for (std::size_t i = 0; i < running_.size(); ++i)
        if (!running_[i]->parent)
            KillData(*running_[i], complete);
}

// Also finds tweens of the node's components, as their makers record the node too, and those given
// the node as id. A matching child is killed on its own and its sequence goes on.
void TweenEngine::KillTarget(const Node& target, bool complete) {
    UpdateGuard guard(*this);
    ForEach([&](Data& d) {
        if (d.node == &target || d.tag == &target)
            KillData(d, complete);
    });
}

void TweenEngine::KillTarget(const Component& target, bool complete) {
    UpdateGuard guard(*this);
    ForEach([&](Data& d) {
        if (d.component == &target || d.tag == &target)
            KillData(d, complete);
    });
}

void TweenEngine::Kill(const void* id, bool complete) {
    // A null id would match the tweens that were given none.
    if (!id)
        return;
    UpdateGuard guard(*this);
    ForEach([&](Data& d) {
        if (d.tag == id)
            KillData(d, complete);
    });
}

int TweenEngine::CountFor(const Node& target) const {
    int n = 0;
    const_cast<TweenEngine*>(this)->ForEach([&](Data& d) {
        if (d.node == &target || d.tag == &target)
            ++n;
    });
    return n;
}

// Paused tweens count too, and a sequence with two living children counts as three.
int TweenEngine::ActiveCount() const {
    int n = 0;
    const_cast<TweenEngine*>(this)->ForEach([&](Data&) { ++n; });
    return n;
}

// --- Makers ---

Tween TweenEngine::MakeValue(int kind, Node* node, float duration, std::initializer_list<float> to,
                             Component* component) {
    // to may hold four numbers at most, the size of Data::to.
    Data& d = Make(kind, node, duration);
    d.component = component;
    std::copy(to.begin(), to.end(), d.to);
    return Tween(this, d.Id());
}

Tween TweenEngine::Move(Node& node, Vec2 to, float duration) {
    return MakeValue(K_ANCHORED, &node, duration, {to.x, to.y});
}
Tween TweenEngine::MoveX(Node& node, float to, float duration) {
    return MakeValue(K_ANCHORED_X, &node, duration, {to});
}
Tween TweenEngine::MoveY(Node& node, float to, float duration) {
    return MakeValue(K_ANCHORED_Y, &node, duration, {to});
}
Tween TweenEngine::MoveCanvas(Node& node, Vec2 to, float duration) {
    return MakeValue(K_CANVAS, &node, duration, {to.x, to.y});
}
Tween TweenEngine::MoveWorld(Node& node, Vec2 to, float duration) {
    return MoveCanvas(node, Viewport::WorldToCanvas(to), duration);
}
Tween TweenEngine::MoveWorldX(Node& node, float to, float duration) {
    return MakeValue(K_CANVAS_X, &node, duration, {to * PIXELS_PER_WORLD_UNIT});
}
Tween TweenEngine::MoveWorldY(Node& node, float to, float duration) {
    return MakeValue(K_CANVAS_Y, &node, duration, {to * PIXELS_PER_WORLD_UNIT});
}
Tween TweenEngine::Scale(Node& node, float to, float duration) {
    return Scale(node, Vec2{to, to}, duration);
}
Tween TweenEngine::Scale(Node& node, Vec2 to, float duration) {
    return MakeValue(K_SCALE, &node, duration, {to.x, to.y});
}
Tween TweenEngine::ScaleX(Node& node, float to, float duration) {
    return MakeValue(K_SCALE_X, &node, duration, {to});
}
Tween TweenEngine::ScaleY(Node& node, float to, float duration) {
    return MakeValue(K_SCALE_Y, &node, duration, {to});
}
Tween TweenEngine::Rotate(Node& node, float degrees, float duration) {
    return MakeValue(K_ROTATION, &node, duration, {degrees});
}
Tween TweenEngine::Size(Node& node, Vec2 to, float duration) {
    return MakeValue(K_SIZE, &node, duration, {to.x, to.y});
}
Tween TweenEngine::Height(Node& node, float to, float duration) {
    return MakeValue(K_HEIGHT, &node, duration, {to});
}
Tween TweenEngine::Fade(CanvasGroup& group, float to, float duration) {
    return MakeValue(K_GROUP_ALPHA, &group.GetNode(), duration, {to}, &group);
}
Tween TweenEngine::Fade(Graphic& graphic, float to, float duration) {
    return MakeValue(K_GRAPHIC_ALPHA, &graphic.GetNode(), duration, {to}, &graphic);
}
Tween TweenEngine::Colour(Graphic& graphic, Color to, float duration) {
    return MakeValue(K_GRAPHIC_COLOR, &graphic.GetNode(), duration, {to.r, to.g, to.b, to.a}, &graphic);
}
Tween TweenEngine::Fill(Image& image, float to, float duration) {
    return MakeValue(K_FILL, &image.GetNode(), duration, {to}, &image);
}
Tween TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration) {
    // No node is recorded, so KillTarget finds such a tween only if SetId gave it the target. What
    // the two functions capture must live as long as the tween does.
    Data& d = Make(K_FLOAT, nullptr, duration);
    d.getFloat = std::move(getter);
    d.setFloat = std::move(setter);
    d.to[0] = to;
    return Tween(this, d.Id());
}
Tween TweenEngine::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to,
                      float duration) {
    Data& d = Make(K_VEC2, nullptr, duration);
    d.getVec2 = std::move(getter);
    d.setVec2 = std::move(setter);
    d.to[0] = to.x, d.to[1] = to.y;
    return Tween(this, d.Id());
}
Tween TweenEngine::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                      float duration) {
    Data& d = Make(K_COLOR, nullptr, duration);
    d.getColor = std::move(getter);
    d.setColor = std::move(setter);
    d.to[0] = to.r, d.to[1] = to.g, d.to[2] = to.b, d.to[3] = to.a;
    return Tween(this, d.Id());
}
Tween TweenEngine::Call(float delay, std::function<void()> callback) {
    // An empty tween that ends at the first Update in which the delay has passed. The callback
    // sits in onComplete, so calling OnComplete on the handle replaces it, a kill without complete
    // drops it and one with complete runs it at once.
    Data& d = Make(K_EMPTY, nullptr, 0);
    d.delay = std::max(0.f, delay);
    d.onComplete = std::move(callback);
    return Tween(this, d.Id());
}
Tween TweenEngine::ShakePosition(Node& node, float duration, Vec2 strength, float vibrato, float randomness,
                                 bool fadeOut) {
    Data& d = Make(K_SHAKE_POSITION, &node, duration);
    d.strength[0] = strength.x, d.strength[1] = strength.y;
    d.vibrato = std::max(0.f, vibrato);
    d.randomness = std::clamp(randomness, 0.f, 180.f);
    d.fadeOut = fadeOut;
    // Linear, because the points already carry the fading.
    d.ease = Ease::Linear;
    return Tween(this, d.Id());
}
Tween TweenEngine::ShakeRotation(Node& node, float duration, float strength, float vibrato, float randomness,
                                 bool fadeOut) {
    Data& d = Make(K_SHAKE_ROTATION, &node, duration);
    d.strength[0] = d.strength[1] = strength;
    d.vibrato = std::max(0.f, vibrato);
    d.randomness = std::clamp(randomness, 0.f, 180.f);
    d.fadeOut = fadeOut;
    d.ease = Ease::Linear;
    return Tween(this, d.Id());
}
Tween TweenEngine::PunchScale(Node& node, Vec2 punch, float duration, float vibrato, float elasticity) {
    Data& d = Make(K_PUNCH_SCALE, &node, duration);
    // The punch is an amount added to the scale, not a scale to reach: 0.2 on a scale of 1 stays
    // below 1.2.
    d.to[0] = punch.x, d.to[1] = punch.y;
    d.vibrato = std::max(0.f, vibrato);
    d.elasticity = Clamp01(elasticity);
    d.ease = Ease::Linear;
    return Tween(this, d.Id());
}
Sequence TweenEngine::NewSequence() {
    // The duration begins at 0 and grows with what is added. A sequence left empty ends at the
    // next Update, so it has to be filled before that. An ease set on it bends the time its
    // children see.
    Data& d = Make(K_SEQUENCE, nullptr, 0);
    d.ease = Ease::Linear;
    return Sequence(this, d.Id());
}

// Hands a tween over to the sequence, which drives it from then on. A tween that is dead or
// already in a sequence is ignored.
void TweenEngine::AddToSequence(Data& seq, Data& child, float at, bool join) {
    if (child.parent || child.dead)
        return;
    for (const Data* p = &seq; p; p = p->parent)
        if (p == &child)
            return; // a sequence cannot hold itself
    if (join)
        at = seq.lastAt;
    at = std::max(0.f, at);
    child.parent = &seq;
    if (child.loops < 0)
        child.loops = 1;
    seq.lastAt = at;
    // Keeps children sorted by start time, equal times in the order added. Where two write the
    // same value in one step, the later one wins.
    auto pos = std::upper_bound(seq.children.begin(), seq.children.end(), at,
                                [](float t, const Data::Child& c) { return t < c.at; });
    seq.children.insert(pos, Data::Child{&child, at});
    // The span is read now, so delay and loops have to be set on a tween before it is added.
    // Appending 1 second, joining 2 and appending again gives starts of 0, 0 and 2.
    seq.duration = std::max(seq.duration, at + child.Span());
}

void TweenEngine::AddCallbackToSequence(Data& seq, float at, std::function<void()> callback) {
    // A callback past the end lengthens the sequence to reach it. lastAt stays, so a Join still
    // goes to the start of the last tween.
    at = std::max(0.f, at);
    seq.callbacks.push_back({at, std::move(callback)});
    seq.duration = std::max(seq.duration, at);
}

// --- Handles ---

bool Tween::IsActive() const {
    return engine_ && engine_->Find(id_);
}
bool Tween::IsPlaying() const {
    auto* d = engine_ ? engine_->Find(id_) : nullptr;
    return d && !d->paused;
}

// Runs body with d as the living tween, or nothing once it has ended, and returns the handle so
// settings can be chained.
#define WW_WITH(body)                                                                                        \
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr) {                                                  \
        body;                                                                                                \
    }                                                                                                        \
    return *this

Tween Tween::SetEase(Ease ease) const {
    // The curve is cleared because EaseOf would prefer it.
    WW_WITH(d->ease = ease; d->curve = nullptr);
}
Tween Tween::SetEase(std::function<float(float)> curve) const {
    WW_WITH(d->curve = std::move(curve));
}
Tween Tween::SetDelay(float seconds) const {
    WW_WITH(d->delay = std::max(0.f, seconds));
}
Tween Tween::SetLoops(int loops, LoopType type) const {
    // 0 becomes 1 and a negative count becomes -1, endless.
    WW_WITH(d->loops = loops < 0 ? -1 : std::max(loops, 1); d->loopType = type);
}
Tween Tween::SetUpdateRealtime(bool realTime) const {
    WW_WITH(d->realTime = realTime);
}
Tween Tween::SetId(const void* id) const {
    WW_WITH(d->tag = id);
}
Tween Tween::SetRelative(bool relative) const {
    // Read in Start, so it has no effect after the first step.
    WW_WITH(d->relative = relative);
}
Tween Tween::OnComplete(std::function<void()> callback) const {
    WW_WITH(d->onComplete = std::move(callback));
}
Tween Tween::OnUpdate(std::function<void()> callback) const {
    WW_WITH(d->onUpdate = std::move(callback));
}
Tween Tween::OnKill(std::function<void()> callback) const {
    WW_WITH(d->onKill = std::move(callback));
}

#undef WW_WITH

void Tween::Pause() const {
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr)
        d->paused = true;
}
void Tween::Play() const {
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr)
        d->paused = false;
}
void Tween::Kill(bool complete) const {
    if (auto* d = engine_ ? engine_->Find(id_) : nullptr)
        engine_->KillData(*d, complete);
}
float Tween::Duration() const {
    auto* d = engine_ ? engine_->Find(id_) : nullptr;
    // One pass, without delay or loops; for a sequence the length built up so far.
    return d ? d->duration : 0.f;
}
float Tween::Elapsed() const {
    auto* d = engine_ ? engine_->Find(id_) : nullptr;
    return d ? d->elapsed : 0.f;
}

Sequence Sequence::Append(const Tween& tween) const {
    auto* s = engine_ ? engine_->Find(id_) : nullptr;
    // Both handles must come from one engine, as the same id in another engine names a different
    // tween.
    auto* c = tween.engine_ == engine_ && engine_ ? engine_->Find(tween.id_) : nullptr;
    if (s && c)
        engine_->AddToSequence(*s, *c, s->duration, false);
    return *this;
}
Sequence Sequence::Join(const Tween& tween) const {
    auto* s = engine_ ? engine_->Find(id_) : nullptr;
    auto* c = tween.engine_ == engine_ && engine_ ? engine_->Find(tween.id_) : nullptr;
    if (s && c)
        engine_->AddToSequence(*s, *c, 0, true);
    return *this;
}
Sequence Sequence::Insert(float atTime, const Tween& tween) const {
    auto* s = engine_ ? engine_->Find(id_) : nullptr;
    auto* c = tween.engine_ == engine_ && engine_ ? engine_->Find(tween.id_) : nullptr;
    if (s && c)
        engine_->AddToSequence(*s, *c, atTime, false);
    return *this;
}
Sequence Sequence::AppendInterval(float seconds) const {
    if (auto* s = engine_ ? engine_->Find(id_) : nullptr) {
        s->duration += std::max(0.f, seconds);
        // Moves the place for Join to the end of the pause.
        s->lastAt = s->duration;
    }
    return *this;
}
Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (auto* s = engine_ ? engine_->Find(id_) : nullptr)
        engine_->AddCallbackToSequence(*s, s->duration, std::move(callback));
    return *this;
}
Sequence Sequence::InsertCallback(float atTime, std::function<void()> callback) const {
    if (auto* s = engine_ ? engine_->Find(id_) : nullptr)
        engine_->AddCallbackToSequence(*s, atTime, std::move(callback));
    return *this;
}

} // namespace ww
