#pragma once
// Base of the collider components. A collider joins its world's physics when it is enabled on an
// active object and leaves it when disabled or destroyed. It follows its object's transform
// (position, rotation and scale); its Center is in the object's local space.
//
// Where it lives in the simulation:
// - no Rigidbody on the object or an ancestor: a static collider;
// - a Rigidbody on the object or an ancestor: part of that body (the nearest one). Solid colliders
//   of a body form its compound shape; trigger colliders ride along with the body.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class btCollisionObject;
class btCollisionShape;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    // Smallest size, radius or height a collider takes, metres; smaller values are raised to it.
    static constexpr float MinSize = 0.001f;

    ~Collider() override;

    Vector3 Center() const { return _center; }
    // Non-finite centres are refused (logged).
    void SetCenter(Vector3 center);
    // Triggers report overlaps (OnTrigger*) and push nothing.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The body this collider belongs to, or null for a static collider (or one not in the
    // simulation).
    Rigidbody* AttachedRigidbody() const { return _body; }
    // True while the collider takes part in the simulation.
    bool InSimulation() const { return _physics != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider() = default;
    // A copy takes the settings, never the simulation state.
    Collider(const Collider& other);

    // The shape for the collider's settings at the given absolute world scale (owned by the caller).
    virtual btCollisionShape* CreateShape(Vector3 scale) const = 0;
    // Settings changed: the shape is rebuilt before the next step or query.
    void MarkShapeDirty();
    // Refuses non-finite values and raises small ones to MinSize (both logged); returns the value to use.
    float CheckedSize(float value, const char* what) const;
    Vector3 CheckedSize(Vector3 value, const char* what) const;

private:
    friend class PhysicsWorld;

    Vector3 _center{};
    bool _isTrigger = false;

    // Simulation state, owned by the physics world.
    PhysicsWorld* _physics = nullptr;
    Transform* _transform = nullptr;       // the owner's, cached for the per-step scans
    Rigidbody* _body = nullptr;            // attached body
    SceneObject* _bodyObject = nullptr;    // the attached body's object (delivery reads no body)
    btCollisionShape* _shape = nullptr;    // this collider's own shape
    btCollisionObject* _object = nullptr;  // own collision object (static colliders, triggers)
    int _listIndex = -1;                   // in the world's collider list
    int _homeIndex = -1;                   // in the static list or the body's collider list
    int _childIndex = -1;                  // in the body's compound (solid body colliders)
    uint32_t _syncedVersion = 0;           // transform version last seen
    Vector3 _syncedScale{1, 1, 1};         // absolute world scale the shape was built for
    Vector3 _localPosition{};              // shape pose relative to the body (body colliders)
    Quaternion _localRotation{};
    bool _shapeDirty = false;
    int _pairCount = 0;          // contact pairs naming this collider
    bool _awakeForStep = false;  // own object held awake until the next step ends
};

}  // namespace Engine
