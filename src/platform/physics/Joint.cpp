/*
 * Ties joints to the physics world and builds their Bullet constraints. Enabling registers an
 * unbroken joint, and disabling or destroying it removes it while _physics is set.
 * CreateConstraint receives finished frames for both sides and adds the angle limits, converting
 * degrees to radians; AxisJoint can read its angle back from the live constraint.
 */
#include "platform/physics/Joint.h"

#include <cmath>

#include "platform/core/ReferenceMap.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"

namespace Engine {

// The copy starts unbroken and outside the simulation, and handlers on the source's OnBreak are
// not carried over.
Joint::Joint(const Joint& other)
    : Component(other),
      ConnectedBody(other.ConnectedBody),
      Anchor(other.Anchor),
      Axis(other.Axis),
      BreakForce(other.BreakForce),
      EnableCollision(other.EnableCollision) {}

Joint::~Joint() {
    if (_physics) _physics->RemoveJoint(*this);
}

void Joint::OnEnable() {
    // A broken joint stays out even when it is disabled and enabled again.
    if (_broken) return;
    if (World* world = Owner().GetWorld()) Physics::Of(*world).AddJoint(*this);
}

void Joint::OnDisable() {
    if (_physics) _physics->RemoveJoint(*this);
}

void Joint::OnDestroy() {
    if (_physics) _physics->RemoveJoint(*this);
}

void Joint::RemapReferences(const ReferenceMap& map) {
    Component::RemapReferences(map);
    ConnectedBody = map.Remap(ConnectedBody);
}

namespace {

constexpr float ToRadians(float degrees) { return degrees * Engine::DegToRad; }

// Bullet's hinge turns about the z axis of its frames; our frames carry the joint axis on x.
btTransform HingeFrame(const btTransform& frame) {
    // A quarter turn about y carries z onto x. Multiplying on the right applies it within the
    // frame, so the origin stays put.
    return frame * btTransform(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
}

}  // namespace

btTypedConstraint* AxisJoint::CreateConstraint(btRigidBody& own, btRigidBody* other, const btTransform& ownFrame,
                                               const btTransform& otherFrame) const {
    // With no other body, otherFrame goes unused and the hinge is pinned to the world.
    btHingeConstraint* hinge = other ? new btHingeConstraint(own, *other, HingeFrame(ownFrame), HingeFrame(otherFrame))
                                     : new btHingeConstraint(own, HingeFrame(ownFrame));
    if (UseLimits) {
        // The angles may come in either order; Bullet would treat a lower limit above the upper
        // one as no limit.
        const float lo = std::fmin(LowerAngle, UpperAngle);
        const float hi = std::fmax(LowerAngle, UpperAngle);
        hinge->setLimit(ToRadians(lo), ToRadians(hi), 0.9f, 0.3f, 1.0f);
    }
    return hinge;
}

float AxisJoint::Angle() const {
    // The cast holds because this final class creates nothing but hinges.
    const auto* hinge = static_cast<const btHingeConstraint*>(ConstraintForRead());
    if (!hinge) return 0.0f;
    // Bullet's hinge angle reading is not const, though it reads only.
    return const_cast<btHingeConstraint*>(hinge)->getHingeAngle() * Engine::RadToDeg;
}

btTypedConstraint* SwingTwistJoint::CreateConstraint(btRigidBody& own, btRigidBody* other, const btTransform& ownFrame,
                                                     const btTransform& otherFrame) const {
    btConeTwistConstraint* cone =
        other ? new btConeTwistConstraint(own, *other, ownFrame, otherFrame) : new btConeTwistConstraint(own, ownFrame);
    // A negative limit counts as 0, which locks that motion.
    const float swing = ToRadians(std::fmax(0.0f, SwingLimit));
    // Equal swing limits make the cone round. Bullet's cone-twist constraint twists about the
    // frame's x axis, so the frames need no extra turn as the hinge's do.
    cone->setLimit(swing, swing, ToRadians(std::fmax(0.0f, TwistLimit)), 1.0f, 0.3f, 1.0f);
    return cone;
}

}  // namespace Engine
