/*
 * Walks a customer in a straight line over the ground towards Target and reports its arrival and
 * the units it holds. Kind, Want, CurrentState and Target are inputs set from outside; Update
 * moves and turns but never changes the state. ShowWant has to be called after a change of state
 * or units, as Update does not refresh the bubble.
 */
#include "gameplay/customers/Customer.h"

#include <algorithm>
#include <string>

#include "gameplay/player/PlayerCollectable.h"
#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/PortableMath.h"
#include "platform/ui/Text.h"

namespace {
constexpr float ArriveDistance = 0.05f;  // metres
constexpr float TurnRate = 10.0f;        // slerp factor per second
}  // namespace

void Customer::Awake() {
    _carrier = Owner().GetComponent<PlayerCollectable>();
    if (!_carrier) _carrier = &Owner().AddComponent<PlayerCollectable>();
    _carrier->OwnCounts = true;
    _animator = Owner().GetComponentInChildren<Engine::Animator>(true);
}

int Customer::Got() const {
    const PlayerCollectable* carrier = _carrier.Get();
    return carrier ? carrier->Count(Kind) : 0;
}

// Height is ignored, and squares are compared to save a root: offsets of 0.03 and 0.03 give
// 0.0018, within 0.0025.
bool Customer::AtTarget() const {
    const Engine::Vector3 p = GetTransform().Position();
    const float dx = Target.x - p.x, dz = Target.z - p.z;
    return dx * dx + dz * dz <= ArriveDistance * ArriveDistance;
}

void Customer::ShowWant() {
    const bool shown = CurrentState != State::Leaving;
    if (Engine::SceneObject* bubble = Bubble.Get(); bubble && bubble->ActiveSelf() != shown) bubble->SetActive(shown);
    if (Engine::Text* text = WantText.Get()) text->SetText(std::to_string(std::max(0, Want - Got())));
}

void Customer::Update() {
    Engine::Transform& t = GetTransform();
    const Engine::Vector3 p = t.Position();
    Engine::Vector3 to{Target.x - p.x, 0.0f, Target.z - p.z};
    const float distance = to.Magnitude();
    Engine::Animator* animator = _animator.Get();
    if (animator) animator->SetFloat("Speed", distance > ArriveDistance ? 0.7f : 0.0f);
    if (distance <= ArriveDistance) return;
    const float step = WalkSpeed * GetWorld().GetTime().DeltaTime();
    // Landing exactly on the target when one step covers the rest prevents overshooting and
    // turning back. The early return above keeps distance over zero for the division.
    t.SetPosition(distance <= step ? Engine::Vector3{Target.x, p.y, Target.z} : p + to / distance * step);
    const float heading = Engine::PortableMath::Atan2(to.x, to.z) * 57.29578f;
    // At 0.02 s a frame turns a fifth of the remaining angle; the cap stops frames longer than 0.1
    // s from turning past the heading.
    t.SetRotation(Engine::Quaternion::Slerp(t.Rotation(), Engine::Quaternion::Euler(0.0f, heading, 0.0f),
                                            std::min(1.0f, TurnRate * GetWorld().GetTime().DeltaTime())));
}
