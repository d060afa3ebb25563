#pragma once
// A carriers' trigger zone: reports entering, staying (once per physics step and carrier, from
// the step after its entry) and leaving, first to the editor-bound lists, then to code
// subscribers. Only objects carrying a PlayerCollectable (the player, helpers) count. The zone is
// entered by the first carrier in and left by the last one out, so a station sees one visit
// however many carriers share it; each stay names its carrier in Player. A carrier with several
// colliders counts once (contacts are counted); a carrier disabled or destroyed inside, or the
// zone itself disabled, leaves.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/ResponseList.h"
#include "platform/core/SmallBlocks.h"

namespace Engine {
class Collider;
class SceneObject;
}  // namespace Engine
class PlayerCollectable;

class ObjectTrigger : public Engine::Component {
public:
    using OnTriggerEnterPlayer = Engine::Event<>;
    using OnTriggerExitPlayer = Engine::Event<>;
    using OnTriggerStayPlayer = Engine::Event<>;

    ObjectTrigger() = default;
    // A copy (template instances) takes the authored settings and lists; it starts with no
    // visitors and no code subscribers.
    ObjectTrigger(const ObjectTrigger& other)
        : Engine::Component(other),
          targetTag(other.targetTag),
          TriggerExit(other.TriggerExit),
          TriggerEnter(other.TriggerEnter),
          TriggerStay(other.TriggerStay) {}

    // Authoring only; not read.
    std::string targetTag = "Player";
    // The player's object at the last entry.
    Engine::Ref<Engine::SceneObject> triggeredObject;
    // The carrier of the last entry, stay or exit (kept after the exit).
    Engine::Ref<PlayerCollectable> Player;

    Engine::ResponseList TriggerExit;
    Engine::ResponseList TriggerEnter;
    Engine::ResponseList TriggerStay;

    OnTriggerEnterPlayer OnPlayerEnter;
    OnTriggerExitPlayer OnPlayerExit;
    OnTriggerStayPlayer OnPlayerStay;

    // Whether a carrier is inside now.
    bool IsPlayerInside() const;

    // Subscribes (or unsubscribes) a station's three handlers to entering, staying and leaving.
    template <class T>
    void Listen(T* owner, void (T::*enter)(), void (T::*stay)(), void (T::*exit)(), bool subscribe) {
        if (subscribe) {
            OnPlayerEnter.Subscribe(owner, enter);
            OnPlayerStay.Subscribe(owner, stay);
            OnPlayerExit.Subscribe(owner, exit);
        } else {
            OnPlayerEnter.Unsubscribe(owner, enter);
            OnPlayerStay.Unsubscribe(owner, stay);
            OnPlayerExit.Unsubscribe(owner, exit);
        }
    }

    void OnOverlapBegin(Engine::Collider& other) override;
    void OnOverlapStay(Engine::Collider& other) override;
    void OnOverlapEnd(Engine::Collider& other) override;
    void OnDisable() override;

private:
    struct Contact {
        Engine::Ref<PlayerCollectable> Player;
        Engine::Ref<Engine::Collider> Collider;
    };
    struct Visitor {
        Engine::Ref<PlayerCollectable> Player;
        int Contacts = 0;
        double LastStayStep = -1.0;  // fixed time of the last reported stay
    };

    Visitor* FindVisitor(const PlayerCollectable* player);
    void SendEnter(PlayerCollectable& player);
    void SendExit(PlayerCollectable* player);
    // Exits for visitors whose player or colliders died or left the simulation without an end.
    void DropLostVisitors();

    Engine::PooledVector<Contact> _contacts;
    Engine::PooledVector<Visitor> _visitors;
};
