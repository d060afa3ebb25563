#pragma once
// On a child of the character, with a trigger collider under its feet: when it meets an
// unpainted tile it hands the tile one carried unit of the tile's kind and thumps the stamper.
// The stamper does not thump again until it is back up.
#include <vector>

#include "platform/core/Component.h"

namespace Engine {
class Collider;
class Transform;
}  // namespace Engine
class LevelManager;
class PlayerCollectable;
class Tile;

class TileDetector : public Engine::Component {
public:
    static constexpr float StampHeight = 0.3f;
    static constexpr float StampSeconds = 0.1f;

    std::vector<Engine::Ref<Tile>> Tiles;  // not used
    Engine::Ref<Engine::Transform> StamperPart;

    void Awake() override;
    void OnOverlapBegin(Engine::Collider& other) override;

    void StampPart();
    void StampPartDefault();
    bool IsTweening() const { return _isTweening; }

private:
    Engine::Ref<PlayerCollectable> _playerCollectable;
    Engine::Ref<LevelManager> _levelManager;
    bool _isTweening = false;
};
