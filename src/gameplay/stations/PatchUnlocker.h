#pragma once
// A pay-while-standing patch: tracks whether the player stands on it. Its deduction step only
// waits 0.05 s; what it should deduct is not settled, so it charges nothing (PurchasableItem is
// the working purchase spot).
#include "gameplay/stations/ContactEvents.h"
#include "platform/core/Routine.h"

class PatchUnlocker : public CollisionEvents {
public:
    static constexpr float DeductInterval = 0.05f;

    void CollisionEnter(const Engine::Collision& collision) override;
    void CollisionExit(const Engine::Collision& collision) override;
    void CollisionStay(const Engine::Collision& /*collision*/) override {}

    bool IsInside() const { return isInside; }

private:
    Engine::Routine DeductMoneyByFrame();

    bool isInside = false;
};
