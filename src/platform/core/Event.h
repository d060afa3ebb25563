#pragma once
// Code events. A notification in progress runs over the subscriber list as it was when it began:
// subscribing or unsubscribing while one runs replaces the list as a whole. At any other time the
// list is changed in place, so a game that subscribes and unsubscribes as it plays allocates
// nothing once the list has grown to its size. A subscriber is named by (owner, handler); an owner
// that is an Object is skipped once it has been destroyed.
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
    // Drops every subscription of `owner`.
    void UnsubscribeAll(const void* owner) {
        EraseWhere(*_core, [owner](const Subscriber& s) { return s.OwnerKey == owner; });
    }
    void Clear() {
        EraseWhere(*_core, [](const Subscriber&) { return true; });
    }

    void Invoke(Args... args) const {
        // The extra owner of the list marks it as in use: changes made meanwhile go to a copy.
        std::shared_ptr<const List> snapshot = _core->Subscribers;
        for (const auto& s : *snapshot) {
            if (s.Lifetime.WasDestroyed()) continue;
            if (s.Member) {
                s.Member(s, args...);
            } else {
                s.Call(args...);
            }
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
        // Owner->method subscriptions call through Member (owner and method are the keys above);
        // callables through Call.
        void (*Member)(const Subscriber&, Args...) = nullptr;
        Handler Call;
    };
    using List = std::vector<Subscriber>;
    struct Core {
        std::shared_ptr<List> Subscribers = std::make_shared<List>();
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

    // The list to change: the current one when no notification is running over it, else a copy
    // that replaces it (the running notification keeps the old one).
    static List& Writable(Core& core) {
        if (core.Subscribers.use_count() > 1) core.Subscribers = std::make_shared<List>(*core.Subscribers);
        return *core.Subscribers;
    }
    template <class Pred>
    static void EraseWhere(Core& core, Pred pred) {
        const List& current = *core.Subscribers;
        bool any = false;
        for (const auto& s : current) any = any || pred(s);
        if (!any) return;
        std::erase_if(Writable(core), pred);
    }

    uint64_t Add(Subscriber s) {
        s.Id = _core->NextId++;
        const uint64_t id = s.Id;
        Writable(*_core).push_back(std::move(s));
        return id;
    }
    void RemoveWhere(const void* owner, const detail::HandlerKey& key) {
        const List& current = *_core->Subscribers;
        for (size_t i = current.size(); i-- > 0;) {
            if (current[i].OwnerKey == owner && current[i].HandlerKey == key && current[i].Id != 0) {
                List& list = Writable(*_core);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    static void DisconnectById(void* core, uint64_t id) {
        EraseWhere(*static_cast<Core*>(core), [id](const Subscriber& s) { return s.Id == id; });
    }

    std::shared_ptr<Core> _core;
};

}  // namespace Engine
