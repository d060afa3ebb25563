#pragma once
// The flying-icon effect: when units are gained, icons of the kind appear one after another, fly
// to that kind's icon on the heads-up display and vanish. Icons come from a pool made at start.
//
// Choices where the design leaves room:
// - A burst asks for at most maxAmount icons: the extra units are counted as usual but fly no icon
//   (the pool is the most one burst can show; a sale of hundreds would otherwise bury the screen).
// - Icons start from the player's position on screen (the object tagged "Player", seen by the main
//   camera), which is also where a finished burst parks them; with no player or camera they start
//   from the container's own position.
#include <vector>

#include "gameplay/resources/ResourceSo.h"
#include "gameplay/resources/ResourceType.h"
#include "platform/assets/Template.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"

class ArcadeManager;
class PlayerHelper;

class OnResourceCollect : public Engine::Component {
public:
    float duration = 0.5f;  // seconds of one flight; also the wait after the last icon starts
    float delay = 0.1f;     // seconds before each icon starts
    int maxAmount = 10;     // icons made at start
    Engine::Ref<Engine::SceneObject> ResourceParent;
    Engine::Ref<Engine::Template> ResourcePrefab;
    std::vector<Engine::Ref<Engine::SceneObject>> ResourceList;

    void OnCollect(int amount, ResourceType type);
    void DeactivateResource(int index);
    void OnCompleted();

    void Awake() override;
    void Start() override;

    Engine::Vector3 StartPosition() const { return startPosition; }

private:
    // Where icons start and are parked: the player's screen position when there is one.
    Engine::Vector3 IconOrigin() const;

    Engine::Vector3 startPosition{};
    Engine::Ref<Engine::Transform> targetPosition;
    Engine::Ref<ArcadeManager> _arcadeManager;
    Engine::Ref<PlayerHelper> _playerHelper;
    Engine::Ref<Gameplay::Base::ResourceSo> resource;
};
