#pragma once
// A burst of coin icons on the UI that pops up where money was earned and flies to the money
// counter. The spawner (a scene singleton on the UI canvas) owns a fixed set of pre-placed coin
// icons: the direct children of CoinPoolParent, each inactive at the start, anchored at the lower
// left of a parent that covers the spawner's rectangle, and carrying a CoinIconToTarget. A coin is
// free while its object is inactive; a burst activates free coins one every 0.05 s of game time.
//
// A spawner without a pool parent (for instance one made on demand by Instance()) logs once and
// spawns nothing. A burst of 0 or fewer coins does nothing.
#include <vector>

#include "framework/app/BrindleSingleton.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"

namespace Engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace Engine

namespace Brindle::Scripts::Utilities {

class CoinSpawner : public BrindleSingleton<CoinSpawner> {
public:
    // Parent whose direct children are the coin icons.
    Engine::Ref<Engine::Transform> CoinPoolParent;

    // Up to `amount` coins around a viewport point (0..1 across the screen from the lower left).
    void SpawnCoins(int amount, Engine::Vector2 viewportPosition);
    // Around the screen point of a UI element or a scene object.
    void SpawnCoins(int amount, Engine::Transform& worldObject);
    // Activates up to `amount` free coins around `spawnScreenPos` (spawner units from its lower left).
    Engine::Routine SpawnCoroutine(int amount, Engine::Vector2 spawnScreenPos);

    size_t PoolSize() const { return _coinPool.size(); }

    void Awake() override;

private:
    // The viewport point of a world object: UI elements through their canvas, others through the
    // main camera.
    Engine::Vector2 ViewportOf(const Engine::Transform& worldObject) const;
    bool Ready() const;

    std::vector<Engine::Ref<Engine::RectTransform>> _coinPool;
    Engine::Ref<Engine::RectTransform> _rect;
    Engine::Ref<Engine::Camera> _uiCam;
    Engine::Ref<Engine::Camera> _mainCam;
};

}  // namespace Brindle::Scripts::Utilities
