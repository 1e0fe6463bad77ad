#pragma once
// The end of a callback-based step (a tween, an animation, a video), awaited by a routine:
//
//   Completion<> landed;
//   tweens.Scale(tile, 1.f, 0.3f).OnComplete(landed.Callback());
//   co_await landed;                     // resumes on the first frame after the tween called back
//
//   Completion<bool> watched;
//   ads.ShowRewardVideo(..., [cb = watched.Callback()](bool w) { cb(w); });
//   if (co_await watched) ...
//
// The completion lives in the routine's frame; the callbacks it hands out only point at it weakly,
// so a callback that comes after the routine was cancelled (its owner stopped, the frame destroyed)
// does nothing. The first call settles it; later calls are ignored. A routine that awaits a completion
// already settled goes on at once. It is not shared between routines.
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/Routine.h"

namespace ww {

namespace detail {
template <class T>
struct CompletionCallback {
    using type = std::function<void(T)>;
};
template <>
struct CompletionCallback<void> {
    using type = std::function<void()>;
};
} // namespace detail

template <class T = void>
class Completion {
    struct Settled {};
    using Value = std::conditional_t<std::is_void_v<T>, Settled, T>;
    struct State {
        std::optional<Value> value;
    };

public:
    using CallbackType = typename detail::CompletionCallback<T>::type;

    Completion() : state(std::make_shared<State>()) {}
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    bool Done() const { return state->value.has_value(); }

    // What to hand to the step as its callback.
    CallbackType Callback() const {
        std::weak_ptr<State> weak = state;
        if constexpr (std::is_void_v<T>) {
            return [weak] {
                if (auto s = weak.lock(); s && !s->value)
                    s->value.emplace();
            };
        } else {
            return [weak](T v) {
                if (auto s = weak.lock(); s && !s->value)
                    s->value.emplace(std::move(v));
            };
        }
    }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->value.has_value(); }
        void await_suspend(Routine::Handle h) {
            UntilAwaiter{[s = state] { return s->value.has_value(); }}.await_suspend(h);
        }
        T await_resume() const {
            if constexpr (!std::is_void_v<T>)
                return *state->value;
        }
    };
    Awaiter operator co_await() const { return {state}; }

private:
    std::shared_ptr<State> state;
};

} // namespace ww
