#pragma once
// Code events. A notification in progress runs over the subscriber list as it was when it began:
// subscribing or unsubscribing while one runs replaces the list as a whole. At any other time the
// list is changed in place, so a game that subscribes and unsubscribes as it plays allocates
// nothing once the list has grown to its size (both are the SnapshotList's rule). A subscriber is named by (owner, handler); an owner
// that is an Object is skipped once it has been destroyed.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SnapshotList.h"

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
        // Owner and method are kept in the subscriber itself (no callable to allocate).
        s.Member = &CallMember<Owner>;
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
    void Clear() { _core->Subscribers.Clear(); }

    void Invoke(Args... args) const {
        // Held for the walk: changes made meanwhile go to a copy.
        const auto held = _core->Subscribers.Hold();
        for (const auto& s : *held) {
            if (s.Lifetime.WasDestroyed()) continue;
            if (s.Member) {
                s.Member(s, args...);
            } else {
                s.Call(args...);
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return _core->Subscribers.Size(); }
    bool Empty() const { return _core->Subscribers.Empty(); }

private:
    struct Subscriber {
        const void* OwnerKey = nullptr;
        Ref<Object> Lifetime;
        detail::HandlerKey HandlerKey{};
        uint64_t Id = 0;
        // Owner->method subscriptions call through Member (owner and method are the keys above);
        // callables through Call.
        void (*Member)(const Subscriber&, Args...) = nullptr;
        Handler Call;
    };
    struct Core {
        SnapshotList<Subscriber> Subscribers;
        uint64_t NextId = 1;
    };

    // g++'s vptr check misreads a call through a member pointer to a second base's method (the
    // adjusted pointer is checked against the derived type); the call itself is well-formed.
    template <class Owner>
#if defined(__GNUC__) && !defined(__clang__)
    __attribute__((no_sanitize("vptr")))
#endif
    static void
    CallMember(const Subscriber& s, Args... args) {
        void (Owner::*method)(Args...);
        std::memcpy(&method, s.HandlerKey.data(), sizeof method);
        (static_cast<Owner*>(const_cast<void*>(s.OwnerKey))->*method)(args...);
    }

    uint64_t Add(Subscriber s) {
        s.Id = _core->NextId++;
        const uint64_t id = s.Id;
        _core->Subscribers.Add(std::move(s));
        return id;
    }
    void RemoveWhere(const void* owner, const detail::HandlerKey& key) {
        _core->Subscribers.EraseLast(
            [&](const Subscriber& s) { return s.OwnerKey == owner && s.HandlerKey == key && s.Id != 0; });
    }
    static void DisconnectById(void* core, uint64_t id) {
        static_cast<Core*>(core)->Subscribers.EraseAll([id](const Subscriber& s) { return s.Id == id; });
    }

    std::shared_ptr<Core> _core;
};

}  // namespace Engine
