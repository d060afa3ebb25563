#pragma once
// Timed routines: C++20 coroutines that a component starts and the world resumes.
//
//   Routine Blink() {
//       co_await WaitGameSeconds{0.5f};       // game time (stretched by the time scale)
//       co_await WaitRealSeconds{1};  // real time
//       co_await NextFrame{};                // resumes in the next frame's routine step
//       co_await EndOfFrame{};               // resumes after drawing, this frame
//       co_await Other();                    // runs a nested routine to its end
//   }
//
// A routine runs at once up to its first wait. It stops when its component is destroyed or its
// object is deactivated, or through StopRoutine.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/core/Coroutine.h"
#include "platform/core/SmallBlocks.h"

namespace Engine {

struct WaitGameSeconds {
    float Seconds = 0.0f;
};
struct WaitRealSeconds {
    float Seconds = 0.0f;
};
struct NextFrame {};
struct EndOfFrame {};

enum class RoutineWait : uint8_t { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineWait Wait = RoutineWait::None;
        float Seconds = 0.0f;
        Coro::coroutine_handle<promise_type> Child;  // nested routine to run before resuming
        std::exception_ptr Error;

        // Routine frames come from small blocks: effects start routines frame after frame.
        static void* operator new(std::size_t size) { return SmallBlocks::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { SmallBlocks::Give(frame, size); }

        Routine get_return_object() { return Routine(Coro::coroutine_handle<promise_type>::from_promise(*this)); }
        Coro::suspend_always initial_suspend() noexcept { return {}; }
        Coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { Error = std::current_exception(); }

        Coro::suspend_always await_transform(WaitGameSeconds w) {
            Wait = RoutineWait::GameSeconds;
            Seconds = w.Seconds;
            return {};
        }
        Coro::suspend_always await_transform(WaitRealSeconds w) {
            Wait = RoutineWait::RealSeconds;
            Seconds = w.Seconds;
            return {};
        }
        Coro::suspend_always await_transform(NextFrame) {
            Wait = RoutineWait::NextFrame;
            return {};
        }
        Coro::suspend_always await_transform(EndOfFrame) {
            Wait = RoutineWait::EndOfFrame;
            return {};
        }
        Coro::suspend_always await_transform(Routine child) {
            Wait = RoutineWait::None;
            Child = child.Release();
            return {};
        }
    };
    using Handle = Coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

private:
    Handle _handle;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace Engine
