/*
 * Routes overlaps and solid hits alike into Touch, which searches upwards from the touched object
 * for a component that answers.
 */
#include "framework/runner/RunnerContacts.h"

#include "framework/runner/ICollidable.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Brindle::Scripts::ColliderSystem {

void RunnerContacts::OnOverlapBegin(Engine::Collider& other) { Touch(other.Owner()); }

void RunnerContacts::OnHitBegin(const Engine::Collision& collision) {
    if (collision.OtherCollider) Touch(collision.OtherObject());
}

void RunnerContacts::Touch(Engine::SceneObject& object) {
    // Stops at the first enabled ICollidable, so one contact reaches one receiver. A disabled one
    // is passed over and the search goes on through its siblings and then the parents.
    for (Engine::SceneObject* o = &object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (auto* collidable = dynamic_cast<ICollidable*>(c.get()); collidable && c->IsActiveAndEnabled()) {
                collidable->OnCollide();
                return;
            }
        }
    }
}

}  // namespace Brindle::Scripts::ColliderSystem
