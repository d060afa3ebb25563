#pragma once
// A breakable prop made of two models: the intact one, shown until it breaks, and a set of pre-cut
// fragments (each direct child of FracturesRoot), hidden and kinematic until then. Breaking hides
// the solid, frees the fragments into the simulation and optionally pushes them apart. Freed
// fragments are cleaned up after CleanupDelay seconds (0 keeps them), also when the prop itself
// is destroyed before then.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace Brindle::Scripts::Utilities {

class FractureObject : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> SolidModel;
    Engine::Ref<Engine::Transform> FracturesRoot;
    float CleanupDelay = 0.0f;  // seconds of game time after the break; 0 keeps the fragments

    void Awake() override;
    void RemapReferences(const Engine::ReferenceMap& map) override;

    void Fracture();
    void Explode(Engine::Vector3 origin, float force, float radius);
    // Authoring: a kinematic body and a convex hull collider on every fragment.
    void Initialize();
    void CheckIfInitialized();
    void SetMeshReadable() {}

    bool IsInitialized() const { return _isInitialized; }
    // The stored readiness flag (content files keep it with the prepared fragments).
    void SetInitializedFlag(bool initialized) { _isInitialized = initialized; }
    const std::string& InitializationStatus() const {
        return _isInitialized ? _initializationStatusYes : _initializationStatusNo;
    }
    size_t FragmentCount() const { return _childBodies.size(); }

private:
    void CollectBodies();
    void ScheduleCleanup();

    std::string _initializationStatusYes = "OK";
    std::string _initializationStatusNo = "NOT READY";
    bool _isInitialized = false;
    std::vector<Engine::Ref<Engine::Rigidbody>> _childBodies;
    bool _cleanupScheduled = false;
};

}  // namespace Brindle::Scripts::Utilities
