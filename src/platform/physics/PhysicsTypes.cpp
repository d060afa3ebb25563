// Scene-file fields of the physics components (see platform/scene/TypeRegistry.h).
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/scene/TypeBuilder.h"

namespace Engine {

// Ties the scene-file names of the physics enums, LayerMask and components to their C++ members,
// through builder chains on the registry passed in. A base type is registered ahead of the types
// that name it with Base, so Collider precedes its shapes and Joint its two kinds. The strings are
// the saved names: renaming a member is harmless to scene data, changing a string is not.
void RegisterPhysicsTypes(TypeRegistry& r) {
    r.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                    {"Impulse", ForceMode::Impulse},
                                    {"VelocityChange", ForceMode::VelocityChange},
                                    {"Acceleration", ForceMode::Acceleration}});
    // ApplyBodySettings only tells Discrete from the rest, so the other three give a body the same
    // swept test. For a body 0.2 thick at its thinnest, it starts at 0.1 of motion per step, with
    // a sphere of radius 0.04.
    r.Enum<CollisionDetectionMode>("CollisionDetectionMode",
                                   {{"Discrete", CollisionDetectionMode::Discrete},
                                    {"Continuous", CollisionDetectionMode::Continuous},
                                    {"ContinuousDynamic", CollisionDetectionMode::ContinuousDynamic},
                                    {"ContinuousSpeculative", CollisionDetectionMode::ContinuousSpeculative}});
    r.Enum<QueryTriggerInteraction>("QueryTriggerInteraction", {{"UseGlobal", QueryTriggerInteraction::UseGlobal},
                                                                {"Ignore", QueryTriggerInteraction::Ignore},
                                                                {"Collide", QueryTriggerInteraction::Collide}});
    // A mask field reads {"Value": bits}, bit n = layer n.
    r.Struct<LayerMask>("LayerMask").Field("Value", &LayerMask::Value);

    // Written through setters because the world holds shapes and objects built from these values.
    // Attach reads IsTrigger to choose between a part of the body's compound and a separate
    // object.
    r.Component<Collider>("Collider")
        .Field("IsTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Field("Center", &Collider::Center, &Collider::SetCenter);
    r.Component<BoxCollider>("BoxCollider").Base<Collider>().Field("Size", &BoxCollider::Size, &BoxCollider::SetSize);
    r.Component<SphereCollider>("SphereCollider")
        .Base<Collider>()
        .Field("Radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    // The range is chained to Direction alone; Radius and Height get no bounds here.
    r.Component<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("Radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Field("Height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Field("Direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection)
        .Range(0, 2);
    r.Component<MeshCollider>("MeshCollider")
        .Base<Collider>()
        .Field("Points", &MeshCollider::Points, &MeshCollider::SetPoints);

    // Bullet holds values derived from these, set in ApplyBodySettings. Drag is the exception:
    // ApplyPending divides velocity by 1 + drag * step, so drag 5 at a 0.02 s step keeps about 91%
    // of it.
    r.Component<Rigidbody>("Rigidbody")
        .Field("Mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Field("Drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
        .Field("AngularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
        .Field("UseGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Field("IsKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Field("Constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints)
        .Field("CollisionDetectionMode", &Rigidbody::DetectionMode, &Rigidbody::SetDetectionMode)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);

    // Bound straight to the data members, so a write by name runs no setter, unlike the collider
    // and body fields.
    r.Component<Joint>("Joint")
        .Field("ConnectedBody", &Joint::ConnectedBody)
        .Field("Anchor", &Joint::Anchor)
        .Field("Axis", &Joint::Axis)
        .Field("BreakForce", &Joint::BreakForce)
        .Field("EnableCollision", &Joint::EnableCollision);
    r.Component<AxisJoint>("AxisJoint")
        .Base<Joint>()
        .Field("UseLimits", &AxisJoint::UseLimits)
        .Field("LowerAngle", &AxisJoint::LowerAngle)
        .Field("UpperAngle", &AxisJoint::UpperAngle);
    r.Component<SwingTwistJoint>("SwingTwistJoint")
        .Base<Joint>()
        .Field("SwingLimit", &SwingTwistJoint::SwingLimit)
        .Field("TwistLimit", &SwingTwistJoint::TwistLimit);
}

}  // namespace Engine
