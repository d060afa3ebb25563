#pragma once
// Joints hold two bodies together: the body on the joint's own object and ConnectedBody (or the
// world, where it stood when the joint was made, when that is empty). The joint frame sits at
// Anchor on the own body, turned so its main axis is Axis (both in the own object's space); the
// connected side keeps the relative placement the two bodies had when the joint was built.
//
//   AxisJoint        turns about Axis only, optionally between two angles (doors, elbows, knees);
//   SwingTwistJoint  twists about Axis and swings inside a cone around it (shoulders, hips, neck).
//
// A joint breaks when the force it needs to hold exceeds BreakForce (newtons, infinite by default):
// it lets go for good and OnBreak is raised once. Disabling either body, or the joint, takes it
// out of the simulation until both are back; destroying either body destroys the joint too.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vector3.h"

class btTypedConstraint;
class btRigidBody;
class btTransform;

namespace Engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
public:
    Ref<Rigidbody> ConnectedBody;
    Vector3 Anchor{};              // own object's space, metres
    Vector3 Axis{1, 0, 0};         // own object's space; a zero axis means x
    float BreakForce = Infinity;   // newtons
    bool EnableCollision = false;  // whether the two joined bodies still collide with each other

    Joint() = default;
    Joint(const Joint& other);
    ~Joint() override;

    bool IsBroken() const { return _broken; }
    // True while the joint is part of the simulation.
    bool IsActive() const { return _constraint != nullptr; }
    // Raised once, after the physics step in which the joint broke.
    Event<> OnBreak;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const ReferenceMap& map) override;

protected:
    const btTypedConstraint* ConstraintForRead() const { return _constraint; }
    // The constraint between `own` (frame `ownFrame`) and `other` (frame `otherFrame`, in its own
    // space), or between `own` and the world when `other` is null.
    virtual btTypedConstraint* CreateConstraint(btRigidBody& own, btRigidBody* other, const btTransform& ownFrame,
                                                const btTransform& otherFrame) const = 0;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _physics = nullptr;
    int _listIndex = -1;
    btTypedConstraint* _constraint = nullptr;
    const btRigidBody* _builtOwn = nullptr;
    const btRigidBody* _builtOther = nullptr;
    bool _broken = false;
    bool _breakReported = false;
    bool _hadConnectedBody = false;
    bool _going = false;  // destroyed with one of its bodies: never built again
};

class AxisJoint final : public Joint {
public:
    bool UseLimits = false;
    float LowerAngle = -90.0f;  // degrees about Axis
    float UpperAngle = 90.0f;

    // Current angle about the axis in degrees (0 when not simulated).
    float Angle() const;

protected:
    btTypedConstraint* CreateConstraint(btRigidBody& own, btRigidBody* other, const btTransform& ownFrame,
                                        const btTransform& otherFrame) const override;
};

class SwingTwistJoint final : public Joint {
public:
    float SwingLimit = 45.0f;  // degrees: the half angle of the cone around Axis
    float TwistLimit = 30.0f;  // degrees either way about Axis

protected:
    btTypedConstraint* CreateConstraint(btRigidBody& own, btRigidBody* other, const btTransform& ownFrame,
                                        const btTransform& otherFrame) const override;
};

}  // namespace Engine
