#pragma once
// A simulated body. Its collider (and the colliders of its child objects) give it its shape;
// the physics world moves its transform after every step unless it is kinematic. Without any
// collider it still falls and moves, colliding with nothing.
//
// Forces are gathered and applied at the next physics step (forces added in FixedUpdate act in
// that same step); velocities read and written act at once.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class btRigidBody;
class btCompoundShape;

namespace Engine {

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque read their vector (velocity change over one step of dt seconds
// for a body of mass m):
enum class ForceMode {
    Force = 0,           // N: dv = F / m * dt
    Impulse = 1,         // N*s: dv = F / m
    VelocityChange = 2,  // m/s: dv = F
    Acceleration = 5,    // m/s^2: dv = F * dt
};

enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,  // swept tests against fast motion (all three below do the same here)
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

// Frozen axes, in world space; combine with |.
enum RigidbodyConstraints : uint32_t {
    ConstraintsNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody final : public Component {
public:
    struct Def {
        float Mass = 1.0f;          // kg
        float Drag = 0.0f;          // 1/s: velocity scaled by 1 / (1 + Drag * dt) each step
        float AngularDrag = 0.05f;  // 1/s, likewise for the angular velocity
        bool UseGravity = true;
        bool IsKinematic = false;  // moved only by its transform and MovePosition/MoveRotation
        uint32_t Constraints = ConstraintsNone;
        CollisionDetectionMode DetectionMode = CollisionDetectionMode::Discrete;
    };

    Rigidbody() = default;
    explicit Rigidbody(const Def& def);
    Rigidbody(const Rigidbody& other);  // settings and velocities; never the simulation state
    ~Rigidbody() override;

    // kg; non-finite values are refused, values at or below 0 are raised to MinMass (logged).
    static constexpr float MinMass = 1e-4f;
    float Mass() const { return _mass; }
    void SetMass(float mass);

    // World space, m/s and rad/s. Non-finite values are refused (logged).
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    float Drag() const { return _drag; }
    void SetDrag(float drag);  // negative and non-finite refused (logged)
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    uint32_t Constraints() const { return _constraints; }
    void SetConstraints(uint32_t constraints);
    CollisionDetectionMode DetectionMode() const { return _detectionMode; }
    void SetDetectionMode(CollisionDetectionMode mode);

    // The body's pose is its object's world pose; the centre of mass is the object's origin.
    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A push away from `position` of up to `force` (in `mode` units), falling off linearly to 0 at
    // `radius` from the body's centre; nothing beyond the radius (radius 0: no falloff, no limit).
    // The push direction comes from a point `upwardsModifier` metres below `position`, which
    // lifts bodies off the ground.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic bodies move to the target during the next step and push dynamic bodies on the
    // way; other bodies are placed there at the next step.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // A sleeping body is not simulated until something touches it, a force or velocity is given,
    // or WakeUp. Kinematic bodies never sleep.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    bool CheckFinite(Vector3 v, const char* what) const;
    void Refresh();  // pushes settings into the simulation

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    uint32_t _constraints = ConstraintsNone;
    CollisionDetectionMode _detectionMode = CollisionDetectionMode::Discrete;
    Vector3 _velocity{};  // kept here while outside the simulation
    Vector3 _angularVelocity{};

    // Gathered until the next step.
    Vector3 _force{}, _acceleration{}, _impulse{}, _velocityChange{};
    Vector3 _torque{}, _angularAcceleration{}, _angularImpulse{}, _angularVelocityChange{};
    bool _hasPendingForces = false;
    bool _hasMovePosition = false, _hasMoveRotation = false;
    Vector3 _movePosition{};
    Quaternion _moveRotation{};
    bool _sleepRequested = false;

    // Simulation state, owned by the physics world.
    PhysicsWorld* _physics = nullptr;
    Transform* _transform = nullptr;  // the owner's, cached for the per-step scans
    btRigidBody* _rb = nullptr;
    btCompoundShape* _compound = nullptr;  // its solid colliders
    Collider* _single = nullptr;           // the one collider used directly as its shape, if so
    std::vector<Collider*> _parts;         // the collider of each compound child, by child index
    std::vector<Collider*> _colliders;     // attached colliders (solid and trigger)
    int _listIndex = -1;
    uint32_t _syncedVersion = 0;
    Vector3 _preStepVelocity{};
    bool _compoundDirty = false;
    bool _awakeAtStep = false;     // simulated in the current step
    bool _movedKinematic = false;  // a kinematic move ran in the current step
    // Bullet's rotation matrix when the rotation was last written back (valid while _basisWritten:
    // until the pose is next taken from the transform).
    float _writtenBasis[9] = {};
    bool _basisWritten = false;
};

}  // namespace Engine
