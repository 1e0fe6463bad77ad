#pragma once
// Multicast callback list. Subscribers are called in subscription order. Subscribe returns a scoped
// Connection: when the subscriber (usually a component) is destroyed, its connection goes with it and the
// callback is never called again, so static events of a class are safe. Subscribing or unsubscribing
// while the event is being raised is allowed: new subscribers are called from the next raise on, removed
// ones are not called any more.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ww {

class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& o) noexcept : disconnect_(std::move(o.disconnect_)) { o.disconnect_ = nullptr; }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::move(o.disconnect_);
            o.disconnect_ = nullptr;
        }
        return *this;
    }
    ~Connection() { Disconnect(); }
    void Disconnect() {
        if (disconnect_) {
            auto d = std::move(disconnect_);
            disconnect_ = nullptr;
            d();
        }
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// A bag of connections that a component keeps for the run.
class Connections {
public:
    void Add(Connection c) { list_.push_back(std::move(c)); }
    Connections& operator+=(Connection c) {
        Add(std::move(c));
        return *this;
    }
    void Clear() { list_.clear(); }
    std::size_t Size() const { return list_.size(); }

private:
    std::vector<Connection> list_;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Subscribe(Callback cb) {
        auto id = ++state_->nextId;
        state_->slots.push_back({id, std::move(cb)});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto s = weak.lock()) {
                for (auto& slot : s->slots)
                    if (slot.id == id)
                        slot.id = 0;
                if (s->raising == 0)
                    s->Compact();
            }
        });
    }

    void Invoke(Args... args) const {
        auto keep = state_;
        ++keep->raising;
        std::size_t n = keep->slots.size(); // subscribers added while raising wait for the next raise
        for (std::size_t i = 0; i < n; ++i) {
            if (keep->slots[i].id == 0)
                continue;
            auto cb = keep->slots[i].cb; // copy: the slot vector may grow during the call
            cb(args...);
        }
        if (--keep->raising == 0)
            keep->Compact();
    }
    void operator()(Args... args) const { Invoke(args...); }

    // Drops every subscriber at once (their connections then disconnect nothing): for an owner that
    // replaces whatever was wired to an event before it.
    void UnsubscribeAll() {
        for (auto& slot : state_->slots)
            slot.id = 0;
        if (state_->raising == 0)
            state_->Compact();
    }

    std::size_t SubscriberCount() const {
        return static_cast<std::size_t>(
            std::count_if(state_->slots.begin(), state_->slots.end(), [](auto& s) { return s.id != 0; }));
    }

private:
    struct Slot {
        std::uint64_t id;
        Callback cb;
    };
    struct State {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        int raising = 0;
        void Compact() {
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](auto& s) { return s.id == 0; }),
                        slots.end());
        }
    };
    std::shared_ptr<State> state_;
};

} // namespace ww
