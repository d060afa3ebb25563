/*
 * Runs timed routines as stacks of coroutine handles, one entry per started routine, with the
 * innermost nested routine at the back. Start and the two resume steps lead into Advance, which
 * runs the back of the stack until it waits, finishes, throws or is stopped. For a wait, Arm notes
 * when it is over, and ResumeFrame later compares that with the clock or the frame count. Stopping
 * destroys the frames and marks the entry finished, or leaves a request when its body is running.
 * Compact erases finished entries once no step or body is in progress.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/time/Time.h"

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : _entries) DestroyStack(*e);
}

void RoutineScheduler::DestroyStack(Entry& entry) {
    // Innermost first: a parent frame may own state its child refers to.
    while (!entry.Stack.empty()) {
        entry.Stack.back().destroy();
        entry.Stack.pop_back();
    }
    entry.Finished = true;
}

// Both resume steps ask this before they resume an entry, and Advance asks it before it arms a
// wait. An owner that is gone, has no object or sits on an inactive object ends the routine for
// good; it is not paused.
bool RoutineScheduler::OwnerCanRun(const Entry& entry) const {
    const Component* owner = entry.Owner.Get();
    return owner && owner->HasOwner() && owner->Owner().ActiveInHierarchy();
}

// The owner's state is not checked before the first run: on an inactive object the body still runs
// to its first wait, then Advance drops it and the caller gets an empty handle.
RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, const Time& time) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto entry = std::make_unique<Entry>();
    entry->Id = _nextId++;
    entry->Owner = Ref<Component>(&owner);
    entry->Stack.push_back(h);
    // The entry is held by pointer, so this reference stays good when the body starts other
    // routines and the list grows.
    Entry& ref = *entry;
    _entries.push_back(std::move(entry));
    const uint64_t id = ref.Id;
    Advance(ref, time);
    // Read before Compact, which may delete the entry.
    const bool finished = ref.Finished;
    Compact();
    return finished ? RoutineHandle{} : RoutineHandle{id};
}

void RoutineScheduler::Advance(Entry& entry, const Time& time) {
    while (!entry.Stack.empty()) {
        Routine::Handle top = entry.Stack.back();
        // Clears the previous wait, so that what is read after the resume was set by this run of
        // the body.
        top.promise().Wait = RoutineWait::None;
        entry.Running = true;
        top.resume();
        entry.Running = false;
        if (entry.StopRequested) {  // stopped from inside its own body
            DestroyStack(entry);
            return;
        }
        auto& promise = top.promise();
        if (promise.Error) {
            try {
                std::rethrow_exception(promise.Error);
            } catch (const std::exception& e) {
                Log::Error(std::string("A routine failed: ") + e.what(), entry.Owner.Get());
            } catch (...) {
                Log::Error("A routine failed with an unknown error", entry.Owner.Get());
            }
            // As for a hook: a routine that throws is a bug (debug builds stop here).
            ENGINE_ASSERT(false, "a routine threw (logged above); routines must not throw");
            // An error ends the whole stack: a parent never sees what its nested routine threw.
            DestroyStack(entry);
            return;
        }
        if (top.done()) {
            top.destroy();
            entry.Stack.pop_back();
            continue;  // resume the parent at once
        }
        if (promise.Child) {
            // The exchange empties Child. Otherwise the parent's next wait would push the same
            // handle again, after its frame was destroyed.
            entry.Stack.push_back(std::exchange(promise.Child, {}));
            continue;  // a nested routine starts at once
        }
        // The body may have deactivated or destroyed its own owner, so this is checked again
        // before the wait is armed.
        if (!OwnerCanRun(entry)) {
            DestroyStack(entry);
            return;
        }
        Arm(entry, time);
        return;
    }
    entry.Finished = true;
}

void RoutineScheduler::Arm(Entry& entry, const Time& time) {
    auto& promise = entry.Stack.back().promise();
    if (std::isnan(promise.Seconds)) {
        // No time ever compares past it: the routine would sleep for good.
        Log::Warning("A routine waited for a number of seconds that is not a number; it waits for nothing",
                     entry.Owner.Get());
        promise.Seconds = 0.0f;
    }
    switch (promise.Wait) {
        // At game time 10, a wait of 0.5 is due at 10.5.
        case RoutineWait::GameSeconds: entry.ResumeAt = time.GameTime() + promise.Seconds; break;
        case RoutineWait::RealSeconds: entry.ResumeAt = time.RealTimeSinceStart() + promise.Seconds; break;
        default: break;
    }
    // ResumeFrame needs a greater count than this: a NextFrame wait armed in frame 7 is due in
    // frame 8, even if the routine step of frame 7 is still to come.
    entry.ResumeFrame = time.FrameCount();
}

// A coroutine may be destroyed only while suspended. For a running body the request is left for
// Advance, which acts on it as soon as resume returns.
void RoutineScheduler::RequestStop(Entry& entry) {
    if (entry.Running) {
        entry.StopRequested = true;
    } else {
        DestroyStack(entry);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& e : _entries) {
        // Ids count up and are not reused, so an old handle matches nothing and Stop does no harm.
        if (e->Id == handle.Id && !e->Finished) {
            RequestStop(*e);
            break;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : _entries) {
        if (!e->Finished && e->Owner.Get() == &owner) RequestStop(*e);
    }
    Compact();
}

void RoutineScheduler::ResumeFrame(const Time& time) {
    ++_iterating;
    // The count is fixed here: a routine started during this step has already run to its first
    // wait in Start and is first looked at in the next step.
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        if (e.Finished) continue;
        if (!OwnerCanRun(e)) {
            DestroyStack(e);
            continue;
        }
        const RoutineWait wait = e.Stack.back().promise().Wait;
        bool due = false;
        switch (wait) {
            // The small margin absorbs rounding: for a wait due at 2.0, a time of 1.99999995 is
            // late enough.
            case RoutineWait::GameSeconds: due = time.GameTime() >= e.ResumeAt - 1e-7; break;
            case RoutineWait::RealSeconds: due = time.RealTimeSinceStart() >= e.ResumeAt - 1e-7; break;
            case RoutineWait::NextFrame: due = time.FrameCount() > e.ResumeFrame; break;
            // Reached when a body awaits an empty Routine: there is no child to push and no time
            // to wait for, so it goes on at the next routine step.
            case RoutineWait::None: due = true; break;
            case RoutineWait::EndOfFrame: due = false; break;
        }
        if (due) Advance(e, time);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame(const Time& time) {
    ++_iterating;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *_entries[i];
        // A routine that waits for EndOfFrame again inside Advance is not resumed twice, since
        // each index is visited once per step.
        if (e.Finished || e.Stack.back().promise().Wait != RoutineWait::EndOfFrame) continue;
        if (!OwnerCanRun(e)) {
            DestroyStack(e);
            continue;
        }
        Advance(e, time);
    }
    --_iterating;
    Compact();
}

void RoutineScheduler::Compact() {
    // Erasing now would shift the entries under the index of the resume loop; that loop calls
    // Compact itself when it ends.
    if (_iterating > 0) return;
    for (const auto& e : _entries) {
        if (e->Running) return;  // a routine body is on the stack; compact later
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->Finished; }),
                   _entries.end());
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->Finished; }));
}

}  // namespace Engine
