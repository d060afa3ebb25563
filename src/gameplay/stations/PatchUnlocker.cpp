/*
 * Contact sets the inside flag and starts one timed wait, which ends without changing any state
 * here.
 */
#include "gameplay/stations/PatchUnlocker.h"

void PatchUnlocker::CollisionEnter(const Engine::Collision& /*collision*/) {
    isInside = true;
    StartRoutine(DeductMoneyByFrame());
}

void PatchUnlocker::CollisionExit(const Engine::Collision& /*collision*/) { isInside = false; }

Engine::Routine PatchUnlocker::DeductMoneyByFrame() { co_await Engine::WaitGameSeconds{DeductInterval}; }
