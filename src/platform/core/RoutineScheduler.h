#pragma once
// Keeps the running routines of a world and resumes them at their frame-order steps.
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace Engine {

class Component;
class Time;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait; returns an empty handle if it finished at once.
    RoutineHandle Start(Component& owner, Routine routine, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    // Routine step of the frame: game-time, real-time and next-frame waits that are due.
    void ResumeFrame(const Time& time);
    // After drawing: end-of-frame waits.
    void ResumeEndOfFrame(const Time& time);
    size_t Count() const;

private:
    struct Entry {
        static void* operator new(std::size_t size) { return SmallBlocks::Take(size); }
        static void operator delete(void* entry, std::size_t size) noexcept { SmallBlocks::Give(entry, size); }

        uint64_t Id = 0;
        Ref<Component> Owner;
        PooledVector<Routine::Handle> Stack;  // innermost routine last
        double ResumeAt = 0.0;
        int64_t ResumeFrame = 0;
        bool Finished = false;
        bool Running = false;  // inside resume(): destroying the frame must wait
        bool StopRequested = false;
    };

    // Resumes the innermost routine until it waits or the whole stack finishes.
    void Advance(Entry& entry, const Time& time);
    void Arm(Entry& entry, const Time& time);
    bool OwnerCanRun(const Entry& entry) const;
    static void DestroyStack(Entry& entry);
    static void RequestStop(Entry& entry);
    void Compact();

    PooledVector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 1;
    int _iterating = 0;
};

}  // namespace Engine
