// The joints of a PhysicsWorld: building their constraints once both bodies are simulated,
// removing them before a body goes, and reporting breaks after the step.
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"

namespace Engine {

using namespace detail;

namespace {

constexpr int JointSolverIterations = 40;

// The shortest rotation taking the x axis onto `axis` (world space).
Quaternion FrameRotation(Vector3 axis) {
    if (axis.SqrMagnitude() < 1e-12f) return Quaternion::Identity();
    axis = axis.Normalized();
    const float d = axis.x;                               // dot with x
    if (d < -0.999999f) return {0.0f, 1.0f, 0.0f, 0.0f};  // half a turn about y
    const Vector3 c = Vector3::Cross(Vector3::Right(), axis);
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

}  // namespace

void PhysicsWorld::AddJoint(Joint& j) {
    if (j._physics) return;
    j._physics = this;
    j._listIndex = static_cast<int>(_joints.size());
    _joints.push_back(&j);
}

void PhysicsWorld::RemoveJoint(Joint& j) {
    if (j._physics != this) return;
    DropConstraint(j);
    Joint* last = _joints.back();
    _joints[static_cast<size_t>(j._listIndex)] = last;
    last->_listIndex = j._listIndex;
    _joints.pop_back();
    j._listIndex = -1;
    j._physics = nullptr;
}

void PhysicsWorld::DropConstraint(Joint& j) {
    if (!j._constraint) return;
    _bt->World.removeConstraint(j._constraint);
    // Wake what the joint held so it does not hang in the air asleep.
    j._constraint->getRigidBodyA().activate(true);
    j._constraint->getRigidBodyB().activate(true);
    delete j._constraint;
    j._constraint = nullptr;
    j._builtOwn = nullptr;
    j._builtOther = nullptr;
}

void PhysicsWorld::ReleaseJointsOf(const btRigidBody* body) {
    for (Joint* j : _joints) {
        if (j->_constraint && (j->_builtOwn == body || j->_builtOther == body)) DropConstraint(*j);
    }
}

void PhysicsWorld::DestroyJointsOf(const Rigidbody& body) {
    for (Joint* j : _joints) {
        if (j->_going) continue;
        const Rigidbody* own = j->Owner().GetComponent<Rigidbody>();
        if (own != &body && j->ConnectedBody.Get() != &body) continue;
        DropConstraint(*j);
        j->_going = true;
        if (World* world = j->Owner().GetWorld()) world->Destroy(*j);
    }
}

void PhysicsWorld::SyncJoints(float step) {
    for (Joint* j : _joints) {
        if (j->_broken || j->_going) continue;
        Rigidbody* own = j->Owner().GetComponent<Rigidbody>();
        btRigidBody* ownRb = own && own->_physics == this ? own->_rb : nullptr;
        Rigidbody* other = j->ConnectedBody.Get();
        if (other) {
            j->_hadConnectedBody = true;
        } else if (j->_hadConnectedBody) {
            // Its connected body was destroyed: the joint goes with it rather than holding on to
            // the world.
            j->_going = true;
            DropConstraint(*j);
            if (World* world = j->Owner().GetWorld()) world->Destroy(*j);
            continue;
        }
        btRigidBody* otherRb = other && other->_physics == this ? other->_rb : nullptr;
        const bool ready = ownRb && (!other || otherRb) && ownRb != otherRb;
        if (j->_constraint && (!ready || j->_builtOwn != ownRb || j->_builtOther != otherRb)) DropConstraint(*j);
        if (!ready) continue;
        if (!j->_constraint) {
            // The joint frame in world space, then in each body's space.
            const Transform& t = j->GetTransform();
            const btTransform world = ToBt(t.TransformPoint(j->Anchor), FrameRotation(t.TransformDirection(j->Axis)));
            const btTransform ownFrame = ownRb->getWorldTransform().inverse() * world;
            const btTransform otherFrame = otherRb ? otherRb->getWorldTransform().inverse() * world : world;
            j->_constraint = j->CreateConstraint(*ownRb, otherRb, ownFrame, otherFrame);
            // Limits fight the momentum of whole limbs through the joint's pivot: more solver
            // passes than contacts get keep them from giving way on impact.
            j->_constraint->setOverrideNumSolverIterations(JointSolverIterations);
            j->_builtOwn = ownRb;
            j->_builtOther = otherRb;
            _bt->World.addConstraint(j->_constraint, !j->EnableCollision);
            ownRb->activate(true);
            if (otherRb) otherRb->activate(true);
        }
        // Bullet breaks on the impulse of one step: force times the step.
        const float threshold = std::isfinite(j->BreakForce) ? std::fmax(0.0f, j->BreakForce) * step : SIMD_INFINITY;
        j->_constraint->setBreakingImpulseThreshold(threshold);
    }
}

void PhysicsWorld::CheckBrokenJoints() {
    _brokenJoints.clear();
    for (Joint* j : _joints) {
        if (!j->_constraint || j->_constraint->isEnabled()) continue;
        DropConstraint(*j);
        j->_broken = true;
        _brokenJoints.emplace_back(j);
    }
    for (const Ref<Joint>& ref : _brokenJoints) {
        Joint* j = ref.Get();
        if (!j || j->_breakReported) continue;
        j->_breakReported = true;
        j->OnBreak.Invoke();
    }
}

void PhysicsWorld::ReleaseAllJoints() {
    while (!_joints.empty()) RemoveJoint(*_joints.back());
}

}  // namespace Engine
