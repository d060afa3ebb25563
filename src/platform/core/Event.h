#pragma once
// Code events. Subscribing and unsubscribing replace the subscriber list as a whole, so a
// notification in progress runs over the list as it was when it began. A subscriber is named by
// (owner, handler); an owner that is an Object is skipped once it has been destroyed.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

namespace detail {

using HandlerKey = std::array<unsigned char, 2 * sizeof(void*)>;

template <class Pmf>
HandlerKey KeyOf(Pmf pmf) {
    static_assert(sizeof(Pmf) <= sizeof(HandlerKey));
    HandlerKey key{};
    std::memcpy(key.data(), &pmf, sizeof(Pmf));
    return key;
}

template <class Owner>
Ref<Object> LifetimeOf(Owner* owner) {
    if constexpr (std::is_base_of_v<Object, Owner>) {
        return Ref<Object>(static_cast<Object*>(owner));
    } else {
        return Ref<Object>();
    }
}

}  // namespace detail

template <class... Args>
class Event;

// Ends a subscription when it goes out of scope (or on Disconnect). Safe if the event is gone.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<void> core, void (*disconnect)(void*, uint64_t), uint64_t id)
        : _core(std::move(core)), _disconnect(disconnect), _id(id) {}
    Connection(Connection&& o) noexcept { *this = std::move(o); }
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            _core = std::move(o._core);
            _disconnect = o._disconnect;
            _id = o._id;
            o._id = 0;
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (_id == 0) return;
        if (auto core = _core.lock()) _disconnect(core.get(), _id);
        _id = 0;
    }
    // Keeps the subscription for the event's lifetime.
    void Release() { _id = 0; }
    bool Connected() const { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<void> _core;
    void (*_disconnect)(void*, uint64_t) = nullptr;
    uint64_t _id = 0;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Subscribes owner->method; subscribing the same pair twice calls it twice, as multicast does.
    template <class Owner>
    void Subscribe(Owner* owner, void (Owner::*method)(Args...)) {
        Subscriber s;
        s.OwnerKey = owner;
        s.Lifetime = detail::LifetimeOf(owner);
        s.HandlerKey = detail::KeyOf(method);
        s.Call = [owner, method](Args... args) { (owner->*method)(args...); };
        Add(std::move(s));
    }
    // Removes one subscription of owner->method (the most recent one).
    template <class Owner>
    void Unsubscribe(Owner* owner, void (Owner::*method)(Args...)) {
        RemoveWhere(static_cast<const void*>(owner), detail::KeyOf(method));
    }
    // Subscribes a callable on behalf of `owner` (may be null); ends with the returned connection.
    template <class Owner = Object>
    Connection Connect(Handler handler, Owner* owner = nullptr) {
        Subscriber s;
        s.OwnerKey = owner;
        s.Lifetime = owner ? detail::LifetimeOf(owner) : Ref<Object>();
        s.Call = std::move(handler);
        uint64_t id = Add(std::move(s));
        return Connection(std::weak_ptr<void>(_core), &Event::DisconnectById, id);
    }
    // Drops every subscription of `owner`.
    void UnsubscribeAll(const void* owner) {
        auto next = std::make_shared<List>();
        for (const auto& s : *_core->Subscribers) {
            if (s.OwnerKey != owner) next->push_back(s);
        }
        _core->Subscribers = std::move(next);
    }
    void Clear() { _core->Subscribers = std::make_shared<List>(); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = _core->Subscribers;
        for (const auto& s : *snapshot) {
            if (s.Lifetime.WasDestroyed()) continue;
            s.Call(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return _core->Subscribers->size(); }
    bool Empty() const { return _core->Subscribers->empty(); }

private:
    struct Subscriber {
        const void* OwnerKey = nullptr;
        Ref<Object> Lifetime;
        detail::HandlerKey HandlerKey{};
        uint64_t Id = 0;
        Handler Call;
    };
    using List = std::vector<Subscriber>;
    struct Core {
        std::shared_ptr<const List> Subscribers = std::make_shared<List>();
        uint64_t NextId = 1;
    };

    uint64_t Add(Subscriber s) {
        s.Id = _core->NextId++;
        auto next = std::make_shared<List>(*_core->Subscribers);
        next->push_back(std::move(s));
        uint64_t id = next->back().Id;
        _core->Subscribers = std::move(next);
        return id;
    }
    void RemoveWhere(const void* owner, const detail::HandlerKey& key) {
        const List& current = *_core->Subscribers;
        for (size_t i = current.size(); i-- > 0;) {
            if (current[i].OwnerKey == owner && current[i].HandlerKey == key && current[i].Id != 0) {
                auto next = std::make_shared<List>(current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _core->Subscribers = std::move(next);
                return;
            }
        }
    }
    static void DisconnectById(void* core, uint64_t id) {
        auto* c = static_cast<Core*>(core);
        auto next = std::make_shared<List>();
        for (const auto& s : *c->Subscribers) {
            if (s.Id != id) next->push_back(s);
        }
        c->Subscribers = std::move(next);
    }

    std::shared_ptr<Core> _core;
};

}  // namespace Engine
