/*
 * Swaps an intact model for loose fragments and later removes them. Initialize prepares the
 * fragments ahead of time, Awake gathers their bodies into _childBodies, and Fracture, Explode and
 * ScheduleCleanup then work from that list. The list has to be filled while the fragments are
 * still under FracturesRoot, because breaking detaches them and a later search from the root would
 * not find them.
 */
#include "framework/physics/FractureObject.h"

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace Brindle::Scripts::Utilities {

void FractureObject::Awake() { CollectBodies(); }

void FractureObject::RemapReferences(const Engine::ReferenceMap& map) {
    Component::RemapReferences(map);
    SolidModel = map.Remap(SolidModel);
    FracturesRoot = map.Remap(FracturesRoot);
}

// The fragments are hidden until the break, so the search includes inactive objects.
void FractureObject::CollectBodies() {
    // Cleared first so that repeated calls do not list a body twice; without a root the list stays
    // empty.
    _childBodies.clear();
    Engine::Transform* root = FracturesRoot.Get();
    if (!root) return;
    for (Engine::Rigidbody* body : root->Owner().GetComponentsInChildren<Engine::Rigidbody>(true)) {
        _childBodies.emplace_back(body);
    }
}

void FractureObject::Fracture() {
    if (Engine::Transform* solid = SolidModel.Get()) solid->Owner().SetActive(false);
    if (Engine::Transform* root = FracturesRoot.Get()) root->Owner().SetActive(true);
    // Covers bodies that were added after Awake, and has to happen before the loop below detaches
    // them.
    if (_childBodies.empty()) CollectBodies();
    for (const Engine::Ref<Engine::Rigidbody>& ref : _childBodies) {
        Engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        body->GetTransform().SetParent(nullptr, true);  // a top-level object at its world pose
        body->SetIsKinematic(false);
    }
    ScheduleCleanup();
}

void FractureObject::Explode(Engine::Vector3 origin, float force, float radius) {
    // The fragments must be freed before the push, since a kinematic body does not respond to
    // forces.
    Fracture();
    for (const Engine::Ref<Engine::Rigidbody>& ref : _childBodies) {
        if (Engine::Rigidbody* body = ref.Get()) body->AddExplosionForce(force, origin, radius);
    }
}

void FractureObject::ScheduleCleanup() {
    // The flag keeps a second break, such as Explode after Fracture, from queuing the removals
    // again. The negated test also turns away a negative or NaN delay.
    if (!(CleanupDelay > 0.0f) || _cleanupScheduled) return;
    _cleanupScheduled = true;
    // Each freed fragment owns its own removal: the prop may be destroyed before the delay ends
    // (the fragments are top-level objects by then and would stay for good).
    for (const Engine::Ref<Engine::Rigidbody>& ref : _childBodies) {
        Engine::Rigidbody* body = ref.Get();
        if (!body) continue;
        // The callback holds a reference by value, not a raw pointer, so a fragment destroyed
        // earlier is seen as null when the delay ends.
        Engine::Ref<Engine::SceneObject> fragment(&body->Owner());
        Engine::Tweens::DelayedCall(CleanupDelay, [fragment] {
            if (Engine::SceneObject* o = fragment.Get()) o->Destroy();
        }).SetOwner(body->Owner());
    }
}

// Can be run again: existing bodies and colliders are reused, and only a newly added collider
// takes its points from the mesh.
void FractureObject::Initialize() {
    Engine::Transform* root = FracturesRoot.Get();
    if (!root) return;
    for (const auto& child : root->Owner().Children()) {
        auto* body = child->GetComponent<Engine::Rigidbody>();
        if (!body) body = &child->AddComponent<Engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* hull = child->GetComponent<Engine::MeshCollider>();
        if (!hull) {
            hull = &child->AddComponent<Engine::MeshCollider>();
            // The hull of the fragment's own mesh.
            if (auto* filter = child->GetComponent<Engine::MeshFilter>()) {
                if (auto mesh = filter->SharedMesh()) hull->SetPoints(mesh->Vertices);
            }
        }
    }
    // Restores the unbroken look. CollectBodies still finds the bodies afterwards because its
    // search includes inactive objects.
    if (Engine::Transform* solid = SolidModel.Get()) solid->Owner().SetActive(true);
    root->Owner().SetActive(false);
    _isInitialized = true;
    CollectBodies();
}

// Recomputes the flag from the direct children: one fragment without a kinematic body or a mesh
// collider makes it false. If the root or the solid is missing, the stored flag is kept.
void FractureObject::CheckIfInitialized() {
    Engine::Transform* root = FracturesRoot.Get();
    if (!root || !SolidModel) return;
    bool ready = true;
    for (const auto& child : root->Owner().Children()) {
        const auto* body = child->GetComponent<Engine::Rigidbody>();
        if (!body || !body->IsKinematic() || !child->GetComponent<Engine::MeshCollider>()) ready = false;
    }
    _isInitialized = ready;
}

}  // namespace Brindle::Scripts::Utilities
