#pragma once
// A customer at a sales counter: walks in from the map's edge to its place in the queue, asks
// for an amount of the counter's kind (its bubble shows what is still to come), takes the units
// into its own carried stack (a carrier like the player, with counts of its own) when it is at
// the front and the counter holds them all, and walks off the map with them. The counter decides
// when it moves, takes and leaves; the customer walks and shows.
//
// It walks without a body (no physics: customers never push the player or block a zone) at
// WalkSpeed, facing where it goes.
#include "gameplay/resources/ResourceType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

namespace Engine {
class Animator;
class Image;
class SceneObject;
class Text;
}  // namespace Engine
class PlayerCollectable;

class Customer : public Engine::Component {
public:
    enum class State { Arriving, Waiting, Buying, Leaving };

    float WalkSpeed = 2.5f;  // m/s
    // The bubble over the customer: what it still wants, with the kind's icon.
    Engine::Ref<Engine::SceneObject> Bubble;
    Engine::Ref<Engine::Text> WantText;
    Engine::Ref<Engine::Image> WantIcon;

    // Set by the counter.
    ResourceType Kind = ResourceType::Type0;
    int Want = 1;
    State CurrentState = State::Arriving;
    Engine::Vector3 Target{};
    float Waited = 0.0f;  // seconds in the queue without being served
    bool Served = false;

    PlayerCollectable* Carrier() const { return _carrier.Get(); }
    int Got() const;
    bool AtTarget() const;
    // Refreshes the bubble (the amount still to come; hidden while leaving).
    void ShowWant();

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<PlayerCollectable> _carrier;
    Engine::Ref<Engine::Animator> _animator;  // the model's: its speed follows the walk
};
