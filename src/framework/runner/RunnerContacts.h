#pragma once
// The runner character's side of touching things: every collider it enters that carries an
// ICollidable (on its own object or a parent) gets OnCollide.
#include "platform/core/Component.h"

namespace Brindle::Scripts::ColliderSystem {

class RunnerContacts final : public Engine::Component {
public:
    void OnOverlapBegin(Engine::Collider& other) override;
    void OnHitBegin(const Engine::Collision& collision) override;

private:
    void Touch(Engine::SceneObject& object);
};

}  // namespace Brindle::Scripts::ColliderSystem
