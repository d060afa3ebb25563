// Membership, placement and stepping of the physics world. Contacts are in PhysicsContacts.cpp,
// queries in PhysicsQueries.cpp.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"

namespace Engine {

using namespace detail;

namespace {

constexpr float DefaultFriction = 0.6f;

bool NearlyEqual(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-12f; }
bool NearlyEqual(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f; }

// A collider's shape pose in its body's frame (the body object's position and rotation, unscaled),
// composed down the hierarchy rather than through world space, so it stays exact far from the origin.
void BodyLocalPose(const Transform& colliderT, const Transform& bodyT, Vector3 center, Vector3& position,
                   Quaternion& rotation) {
    Vector3 p = center;
    Quaternion q = Quaternion::Identity();
    for (const Transform* t = &colliderT; t && t != &bodyT; t = t->Parent()) {
        p = t->LocalRotation() * Vector3::Scale(t->LocalScale(), p) + t->LocalPosition();
        q = t->LocalRotation() * q;
    }
    position = Vector3::Scale(bodyT.LossyScale(), p);
    rotation = q;
}

template <class T>
void SwapRemove(std::vector<T*>& list, int index, int T::*indexField) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    list[static_cast<size_t>(index)] = list.back();
    list[static_cast<size_t>(index)]->*indexField = index;
    list.pop_back();
}

// Bit for bit, so a rounding change counts.
bool SameBasis(const btMatrix3x3& m, const float* kept) {
    for (int r = 0; r < 3; ++r) {
        if (std::memcmp(&m[r][0], kept + 3 * r, 3 * sizeof(float)) != 0) return false;
    }
    return true;
}

void KeepBasis(const btMatrix3x3& m, float* kept) {
    for (int r = 0; r < 3; ++r) std::memcpy(kept + 3 * r, &m[r][0], 3 * sizeof(float));
}

}  // namespace

// ---- Bullet callbacks ----

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    // Groups first, from the proxies alone: two static colliders never pair, and a static collider
    // pairs with anything else, so only pairs without one look at the collision objects.
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
        return false;
    }
    if ((p0->m_collisionFilterGroup | p1->m_collisionFilterGroup) & StaticGroup) return true;
    return BulletWorld::Broad(*Owner, static_cast<const btCollisionObject*>(p0->m_clientObject),
                              static_cast<const btCollisionObject*>(p1->m_clientObject));
}

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!btCollisionDispatcher::needsCollision(a, b)) {
        // Refused as both sleep (static colliders carry no ignore lists): a fresh static collider
        // still meets the sleeping bodies it was placed on.
        if (FreshStatics == 0 || !(IsFresh(a) || IsFresh(b))) return false;
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    }
    return AllLayersCollide ? BulletWorld::KindsMeet(a, b) : BulletWorld::Narrow(*Owner, a, b);
}

// ---- construction ----

namespace detail {
bool BulletMemoryInstalled();
}

PhysicsWorld::PhysicsWorld() : _bt(std::make_unique<BulletWorld>(*this)) {
    (void)detail::BulletMemoryInstalled();
    std::fill(std::begin(_collides), std::end(_collides), 0xFFFFFFFFu);
    _bt->World.setGravity(ToBt(_gravity));
    // Room for a few hundred touching pairs from the start, so a game's first busy moments (a
    // pile spilling onto a station) do not grow the per-step lists mid-game.
    constexpr size_t PairRoom = 256;
    _pairList.reserve(PairRoom);
    _pairData.reserve(PairRoom);
    _pairHints.reserve(PairRoom);
    _events.reserve(2 * PairRoom);
    _stays.reserve(2 * PairRoom);
    _touches.reserve(2 * PairRoom);
    _movedStatics.reserve(64);
    _dirtyShapes.reserve(64);
    _woken.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // The world's scenes are gone by now; whatever is left leaves quietly (joints before bodies).
    ReleaseAllJoints();
    while (!_colliders.empty()) RemoveCollider(*_colliders.back(), false);
    while (!_bodies.empty()) RemoveBody(*_bodies.back());
}

size_t PhysicsWorld::SharedShapeCount() const { return _bt->Shapes.SharedCount(); }

void PhysicsWorld::LogRefused(const char* what, const Object* context) const {
    Log::Error(std::string("Physics refused ") + what, context);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (!gravity.IsFinite()) {
        LogRefused("a non-finite gravity", nullptr);
        return;
    }
    _gravity = gravity;
    _bt->World.setGravity(ToBt(gravity));
    for (Rigidbody* b : _bodies) ApplyBodySettings(*b);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) {
        Log::Error("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(layerA) + " and " +
                   std::to_string(layerB));
        return;
    }
    _rulesChanged = true;
    if (ignore) {
        _collides[layerA] &= ~(1u << layerB);
        _collides[layerB] &= ~(1u << layerA);
    } else {
        _collides[layerA] |= 1u << layerB;
        _collides[layerB] |= 1u << layerA;
    }
    _bt->Dispatch.AllLayersCollide =
        std::all_of(std::begin(_collides), std::end(_collides), [](uint32_t row) { return row == 0xFFFFFFFFu; });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= LayerCount || layerB < 0 || layerB >= LayerCount) return false;
    return !LayersCollide(layerA, layerB);
}

// ---- pair rules ----

namespace {

bool IsTriggerObject(const btCollisionObject* o) { return !o->hasContactResponse(); }

// The layer a collision object collides as (a body's object's, a trigger's or static collider's own
// object's), mirrored on the object so the pair rules read no component.
int LayerOf(const btCollisionObject* o) { return KindOf(o) == KindNone ? 0 : o->getUserIndex2(); }

}  // namespace

bool BulletWorld::Broad(const PhysicsWorld&, const btCollisionObject* a, const btCollisionObject* b) {
    if (KindOf(a) == KindNone || KindOf(b) == KindNone) return true;
    // Two static colliders (tag 0) or two parts of one body never meet.
    return BodyTagOf(a) != BodyTagOf(b);
}

bool BulletWorld::Narrow(const PhysicsWorld& w, const btCollisionObject* a, const btCollisionObject* b) {
    return w.PairAllowed(a, b);
}

bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    const ObjectKind ka = KindOf(a), kb = KindOf(b);
    if (ka == KindNone || kb == KindNone) return true;
    // Two static colliders (tag 0) or two parts of one body never meet.
    if (BodyTagOf(a) == BodyTagOf(b)) return false;
    if (!LayersCollide(LayerOf(a), LayerOf(b))) return false;
    if (IsTriggerObject(a) || IsTriggerObject(b)) return true;
    // Solid pairs need a dynamic body on one side (a kinematic body's object carries the kinematic
    // flag, kept with the setting by ApplyBodySettings).
    const bool dynamicA = ka == KindBody && !a->isKinematicObject();
    const bool dynamicB = kb == KindBody && !b->isKinematicObject();
    return dynamicA || dynamicB;
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    switch (KindOf(o)) {
        case KindStatic:
        case KindBodyTrigger: return static_cast<Collider*>(o->getUserPointer());
        case KindBody: {
            // A body simulates its single collider's shape, or its compound of every solid
            // collider (shapes are shared, so the body names the collider of each child).
            if (o->getUserIndex() & SingleBit) return static_cast<Collider*>(o->getUserPointer());
            const auto* body = static_cast<const Rigidbody*>(o->getUserPointer());
            if (childIndex < 0 || childIndex >= static_cast<int>(body->_parts.size())) return nullptr;
            return body->_parts[static_cast<size_t>(childIndex)];
        }
        default: return nullptr;
    }
}

// ---- membership ----

void PhysicsWorld::AddCollider(Collider& c) {
    if (c._physics) return;
    c._physics = this;
    c._transform = &c.GetTransform();
    c._listIndex = static_cast<int>(_colliders.size());
    _colliders.push_back(&c);
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider& c, bool endPairs, bool transformAlive) {
    if (c._physics != this) return;
    EndPairsOf(c, endPairs);
    Detach(c, transformAlive);
    SwapRemove(_colliders, c._listIndex, &Collider::_listIndex);
    c._listIndex = -1;
    c._physics = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b._physics) return;
    b._physics = this;
    b._transform = &b.GetTransform();
    b._listIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(&b);

    Transform& t = b.GetTransform();
    b._compound = new btCompoundShape(false);
    btRigidBody::btRigidBodyConstructionInfo info(b._mass, nullptr, b._compound, btVector3(0, 0, 0));
    info.m_startWorldTransform = ToBt(t.Position(), t.Rotation());
    info.m_friction = DefaultFriction;
    b._rb = new btRigidBody(info);
    b._basisWritten = false;
    b._rb->setUserIndex(KindBody);
    b._rb->setUserIndex2(b.Owner().Layer());
    b._rb->setUserIndex3(static_cast<int>(b.HandleIndex()));
    b._rb->setUserPointer(&b);
    b._syncedVersion = t.WorldVersion();
    if (!b._isKinematic) {
        b._rb->setLinearVelocity(ToBt(b._velocity));
        b._rb->setAngularVelocity(ToBt(b._angularVelocity));
    }
    ApplyBodySettings(b);
    _bt->World.addRigidBody(b._rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyBodySettings(b);  // adding resets the gravity
    ReattachSubtree(b.Owner());
    if (b._compoundDirty) RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b._physics != this) return;
    if (b._rb) {
        b._velocity = FromBt(b._rb->getLinearVelocity());
        b._angularVelocity = FromBt(b._rb->getAngularVelocity());
        ReleaseJointsOf(b._rb);
        _bt->World.removeRigidBody(b._rb);
        delete b._rb;
        b._rb = nullptr;
    }
    delete b._compound;
    b._compound = nullptr;
    b._single = nullptr;
    b._parts.clear();
    std::vector<Collider*> attached = b._colliders;
    for (Collider* c : attached) Detach(*c);
    b._colliders.clear();
    SwapRemove(_bodies, b._listIndex, &Rigidbody::_listIndex);
    b._listIndex = -1;
    b._physics = nullptr;
    // Its colliders go to the next body up, or become static.
    for (Collider* c : attached) Attach(*c);
}

void PhysicsWorld::RefreshBody(Rigidbody& b) {
    if (b._rb) ApplyBodySettings(b);
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const SceneObject* o = &c.Owner(); o; o = o->Parent()) {
        for (const auto& comp : o->Components()) {
            if (auto* rb = detail::ComponentCast<Rigidbody>(comp.get()); rb && rb->_physics == this) return rb;
        }
    }
    return nullptr;
}

void PhysicsWorld::ReattachSubtree(SceneObject& root) {
    std::vector<Collider*> colliders;
    root.GetComponentsInChildren(colliders, true);
    for (Collider* c : colliders) {
        if (c->_physics != this || c->_body == FindBody(*c)) continue;
        Detach(*c);
        Attach(*c);
    }
}

// ---- placement ----

void PhysicsWorld::Attach(Collider& c) {
    Transform& t = c.GetTransform();
    c._syncedScale = Abs(t.LossyScale());
    c._shape = _bt->Shapes.Share(c.CreateShape(c._syncedScale));
    c._shapeDirty = false;
    c._syncedVersion = t.WorldVersion();

    Rigidbody* body = FindBody(c);
    if (body) {
        c._body = body;
        c._bodyObject = &body->Owner();
        c._homeIndex = static_cast<int>(body->_colliders.size());
        body->_colliders.push_back(&c);
        BodyLocalPose(t, body->GetTransform(), c._center, c._localPosition, c._localRotation);
        if (!c._isTrigger) {
            body->_compoundDirty = true;
            if (body->_rb) RebuildBody(*body);
            return;
        }
    } else {
        c._homeIndex = static_cast<int>(_staticColliders.size());
        _staticColliders.push_back(&c);
        c._transform->SendChangesTo(&_staticMoves);
    }
    auto* o = new btCollisionObject();
    o->setCollisionShape(c._shape);
    o->setUserPointer(&c);
    o->setFriction(DefaultFriction);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setUserIndex(body ? KindBodyTrigger : KindStatic);
    o->setUserIndex2(c.Owner().Layer());
    o->setUserIndex3(body ? static_cast<int>(body->HandleIndex()) : 0);
    if (body && ++_bodyTriggers == 1) _bt->UseBodyPartFilter(true);
    c._object = o;
    PlaceOwnObject(c);
    AddOwnObject(c);
    // Its first step meets the sleeping bodies it was placed on.
    if (body)
        KeepAwakeForStep(c);
    else
        MeetSleepersForStep(c);
}

void PhysicsWorld::KeepAwakeForStep(Collider& c) {
    c._object->forceActivationState(ACTIVE_TAG);
    if (c._awakeForStep) return;
    c._awakeForStep = true;
    _woken.emplace_back(&c);
}

// A static collider just put into the broadphase is not woken for its first step, as an awake
// object has its bounds refreshed at the step's start: Bullet would re-file it in the bounds tree,
// grown by the margin kept for moving objects, for good (more pairs, slower tree walks, for every
// static collider of a scene). It sleeps from the start and is marked fresh instead, which the
// narrowphase and the contact scan take as awake for that step. Held awake already (moved in
// this same sync), it stays so.
void PhysicsWorld::MeetSleepersForStep(Collider& c) {
    btCollisionObject* o = c._object;
    if (c._awakeForStep) return;
    o->forceActivationState(ISLAND_SLEEPING);
    if (!IsFresh(o)) {
        o->setUserIndex(o->getUserIndex() | FreshBit);
        ++_bt->Dispatch.FreshStatics;
    }
    c._awakeForStep = true;
    _woken.emplace_back(&c);
}

void PhysicsWorld::EndFresh(btCollisionObject* o) {
    if (!IsFresh(o)) return;
    o->setUserIndex(o->getUserIndex() & ~FreshBit);
    --_bt->Dispatch.FreshStatics;
}

void PhysicsWorld::Detach(Collider& c, bool transformAlive) {
    const bool wasSolidPart = c._body && !c._object;
    if (c._object) {
        RemoveObject(c._object);
        c._object = nullptr;
    }
    Rigidbody* body = c._body;
    if (body) {
        SwapRemove(body->_colliders, c._homeIndex, &Collider::_homeIndex);
        c._body = nullptr;
        c._bodyObject = nullptr;
    } else {
        RemoveStatic(c, transformAlive);
    }
    // The body lets go of the shape before it is freed.
    if (wasSolidPart && body->_rb) RebuildBody(*body);
    c._homeIndex = -1;
    c._childIndex = -1;
    _bt->Shapes.Release(c._shape);
    c._shape = nullptr;
}

void PhysicsWorld::RemoveStatic(Collider& c, bool transformAlive) {
    const int index = c._homeIndex;
    if (index < 0 || index >= static_cast<int>(_staticColliders.size())) return;
    const auto i = static_cast<size_t>(index);
    _staticColliders[i] = _staticColliders.back();
    _staticColliders[i]->_homeIndex = index;
    _staticColliders.pop_back();
    c._homeIndex = -1;
    if (!transformAlive) return;
    // The transform's changes stop with the last static collider on it.
    for (const auto& comp : c.Owner().Components()) {
        const auto* other = detail::ComponentCast<Collider>(comp.get());
        if (other && other != &c && other->_physics == this && !other->_body && other->_homeIndex >= 0) return;
    }
    c._transform->SendChangesTo(nullptr);
}

void PhysicsWorld::RemoveObject(btCollisionObject* o) {
    // Its entry in _woken, if any, is skipped once the collider's flag is down.
    static_cast<Collider*>(o->getUserPointer())->_awakeForStep = false;
    EndFresh(o);
    _bt->World.removeCollisionObject(o);
    if (KindOf(o) == KindBodyTrigger && --_bodyTriggers == 0) _bt->UseBodyPartFilter(false);
    delete o;
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
    b._compoundDirty = false;
    if (!b._rb) return;
    _bt->World.removeRigidBody(b._rb);
    auto* compound = new btCompoundShape(false);
    Collider* single = nullptr;
    b._parts.clear();
    for (Collider* c : b._colliders) {
        if (c->_isTrigger || !c->_shape) continue;
        c->_childIndex = compound->getNumChildShapes();
        compound->addChildShape(ToBt(c->_localPosition, c->_localRotation), c->_shape);
        b._parts.push_back(c);
        single = c;
    }
    // One shape centred on the body is used as it is: cheaper contacts, and Bullet's swept
    // (continuous) tests only run for convex shapes, never for compounds.
    if (compound->getNumChildShapes() != 1 || single->_localPosition.SqrMagnitude() > 1e-10f ||
        std::fabs(single->_localRotation.w) < 1.0f - 1e-6f) {
        single = nullptr;
    }
    b._single = single;
    b._rb->setUserIndex(single ? KindBody | SingleBit : KindBody);
    b._rb->setUserPointer(single ? static_cast<void*>(single) : static_cast<void*>(&b));
    b._rb->setCollisionShape(single ? single->_shape : compound);
    delete b._compound;
    b._compound = compound;
    ApplyBodySettings(b);
    // Re-adding finds every overlapping pair afresh (kind or shape may have changed).
    _bt->World.addRigidBody(b._rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ApplyBodySettings(b);
    if (!b._isKinematic) b._rb->activate(true);
}

void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
    btRigidBody* rb = b._rb;
    if (!rb) return;
    if (b._isKinematic) {
        rb->setMassProps(0.0f, btVector3(0, 0, 0));
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        if (b._compound && b._compound->getNumChildShapes() == 1 &&
            b._compound->getChildTransform(0).getOrigin().fuzzyZero()) {
            // One centred shape: its own inertia (the compound's is a box around it).
            b._compound->getChildShape(0)->calculateLocalInertia(b._mass, inertia);
        } else if (b._compound && b._compound->getNumChildShapes() > 0) {
            b._compound->calculateLocalInertia(b._mass, inertia);
        } else {
            // No solid shape: a solid ball of 0.5 m radius.
            const float i = 0.1f * b._mass;
            inertia.setValue(i, i, i);
        }
        rb->setMassProps(b._mass, inertia);
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
    }
    // setMassProps marks mass 0 as static; a kinematic body must stay kinematic.
    int flags =
        rb->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    rb->updateInertiaTensor();
    if (b._useGravity && !b._isKinematic) {
        rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(ToBt(_gravity));
    } else {
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb->setGravity(btVector3(0, 0, 0));
    }
    const uint32_t k = b._constraints;
    rb->setLinearFactor(btVector3(k & FreezePositionX ? 0.0f : 1.0f, k & FreezePositionY ? 0.0f : 1.0f,
                                  k & FreezePositionZ ? 0.0f : 1.0f));
    rb->setAngularFactor(btVector3(k & FreezeRotationX ? 0.0f : 1.0f, k & FreezeRotationY ? 0.0f : 1.0f,
                                   k & FreezeRotationZ ? 0.0f : 1.0f));
    rb->setDamping(0.0f, 0.0f);  // drag is ours (ApplyPending)
    if (b._detectionMode != CollisionDetectionMode::Discrete && b._compound && b._compound->getNumChildShapes() > 0) {
        btVector3 lo, hi;
        b._compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 extent = hi - lo;
        const float smallest = std::max(std::min(extent.x(), std::min(extent.y(), extent.z())), 0.001f);
        // Sweep a sphere of a fifth of the body once it moves half its thickness in a step.
        rb->setCcdMotionThreshold(smallest * 0.5f);
        rb->setCcdSweptSphereRadius(smallest * 0.2f);
    } else {
        rb->setCcdMotionThreshold(0.0f);
    }
}

void PhysicsWorld::PlaceOwnObject(Collider& c) {
    if (c._body && c._body->_rb) {
        c._object->setWorldTransform(c._body->_rb->getWorldTransform() * ToBt(c._localPosition, c._localRotation));
    } else {
        const Transform& t = c.GetTransform();
        c._object->setWorldTransform(ToBt(t.TransformPoint(c._center), t.Rotation()));
    }
}

void PhysicsWorld::AddOwnObject(Collider& c) {
    if (c._body) {
        _bt->World.addCollisionObject(c._object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        _bt->World.addCollisionObject(c._object, StaticGroup, StaticMask);
    }
}

void PhysicsWorld::FollowBody(Rigidbody& b) {
    const bool awake = b._rb && b._rb->isActive();
    for (Collider* c : b._colliders) {
        if (!c->_object) continue;
        PlaceOwnObject(*c);
        _bt->World.updateSingleAabb(c->_object);
        if (!c->_awakeForStep) c->_object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
}

bool PhysicsWorld::RefreshShape(Collider& c) {
    const Vector3 scale = Abs(c.GetTransform().LossyScale());
    btCollisionShape* shape = _bt->Shapes.Share(c.CreateShape(scale));
    btCollisionShape* old = c._shape;
    c._shape = shape;
    c._syncedScale = scale;
    c._shapeDirty = false;
    if (c._object) {
        // Re-inserting finds the pairs of the new shape at once.
        _bt->World.removeCollisionObject(c._object);
        c._object->setCollisionShape(shape);
        PlaceOwnObject(c);
        AddOwnObject(c);
        if (c._body)
            KeepAwakeForStep(c);
        else
            MeetSleepersForStep(c);
    } else if (c._body) {
        RebuildBody(*c._body);  // lets go of the old shape
    }
    _bt->Shapes.Release(old);
    return true;
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() { SyncPoses(); }

void PhysicsWorld::PrepareQuery() {
    if (AutoSyncTransforms)
        SyncPoses();
    else
        FlushStructure();
    if (_boundsStale) {
        _bt->World.updateAabbs();
        _boundsStale = false;
    }
}

void PhysicsWorld::FlushStructure() {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        if (_bodies[i]->_compoundDirty) RebuildBody(*_bodies[i]);
    }
}

void PhysicsWorld::RefreshLayers() {
    _layerVersion = SceneObject::LayerVersion();
    _rulesChanged = true;
    for (Rigidbody* b : _bodies) {
        if (b->_rb) b->_rb->setUserIndex2(b->Owner().Layer());
    }
    for (Collider* c : _colliders) {
        if (c->_object) c->_object->setUserIndex2(c->Owner().Layer());
    }
}

void PhysicsWorld::SyncPoses() {
    if (_layerVersion != SceneObject::LayerVersion()) RefreshLayers();
    for (size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody& b = *_bodies[i];
        Transform& t = *b._transform;
        bool follow = false;
        if (t.WorldVersion() != b._syncedVersion) {
            const btTransform pose = ToBt(t.Position(), t.Rotation());
            b._syncedVersion = t.WorldVersion();
            b._basisWritten = false;
            b._rb->setWorldTransform(pose);
            b._rb->setInterpolationWorldTransform(pose);
            if (!b._isKinematic) b._rb->activate(true);
            _bt->World.updateSingleAabb(b._rb);
            follow = true;
        }
        _moved.clear();
        for (Collider* c : b._colliders) {
            Transform& ct = *c->_transform;
            if (ct.WorldVersion() == c->_syncedVersion && !c->_shapeDirty) continue;
            if (c->_transform != b._transform && FindBody(*c) != &b) {
                _moved.push_back(c);  // moved out from under the body
                continue;
            }
            const Vector3 scale = Abs(ct.LossyScale());
            c->_syncedVersion = ct.WorldVersion();
            if (c->_shapeDirty || !NearlyEqual(scale, c->_syncedScale)) RefreshShape(*c);
            Vector3 localPosition;
            Quaternion localRotation;
            BodyLocalPose(ct, t, c->_center, localPosition, localRotation);
            if (!NearlyEqual(localPosition, c->_localPosition) || !NearlyEqual(localRotation, c->_localRotation)) {
                c->_localPosition = localPosition;
                c->_localRotation = localRotation;
                if (!c->_isTrigger) b._compoundDirty = true;
            }
            follow = true;
        }
        for (Collider* c : _moved) {
            Detach(*c);
            Attach(*c);
        }
        if (b._compoundDirty) RebuildBody(b);
        if (follow) FollowBody(b);
    }
    // Shape changes of static colliders (body colliders are handled above).
    for (const Ref<Collider>& ref : _dirtyShapes) {
        Collider* c = ref.Get();
        if (!c || c->_physics != this || !c->_shapeDirty || c->_body) continue;
        RefreshShape(*c);
        c->_syncedVersion = c->_transform->WorldVersion();
    }
    _dirtyShapes.clear();
    // Static colliders whose transforms moved, as the transforms told: nothing is read for the
    // others, however many.
    _staticMoves.TakeInto(_movedStatics);
    for (Transform* t : _movedStatics) {
        for (const auto& comp : t->Owner().Components()) {
            auto* c = detail::ComponentCast<Collider>(comp.get());
            if (c && c->_physics == this && !c->_body && c->_homeIndex >= 0) SyncStatic(*c);
        }
    }
}

void PhysicsWorld::SyncStatic(Collider& c) {
    Transform& ct = *c._transform;
    if (ct.WorldVersion() == c._syncedVersion && !c._shapeDirty) {
        (void)ct.Position();  // taken: settled, so its next change is told again
        return;
    }
    if (FindBody(c)) {
        // Moved under a body: it joins it.
        Detach(c);
        Attach(c);
        return;
    }
    const Vector3 scale = Abs(ct.LossyScale());
    c._syncedVersion = ct.WorldVersion();
    if (c._shapeDirty || !NearlyEqual(scale, c._syncedScale)) {
        RefreshShape(c);  // re-inserted, placed and woken
        return;
    }
    PlaceOwnObject(c);
    _bt->World.updateSingleAabb(c._object);
    // Awake for one step so sleeping bodies it moved onto or away from are looked at.
    if (!c._awakeForStep) KeepAwakeForStep(c);
}

void PhysicsWorld::ApplyPending(float step) {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody& b = *_bodies[i];
        btRigidBody* rb = b._rb;
        b._preStepVelocity = FromBt(rb->getLinearVelocity());
        b._movedKinematic = false;
        if (b._hasMovePosition || b._hasMoveRotation) {
            btTransform target = rb->getWorldTransform();
            if (b._hasMovePosition) target.setOrigin(ToBt(b._movePosition));
            if (b._hasMoveRotation) target.setRotation(ToBt(b._moveRotation));
            rb->setWorldTransform(target);
            if (b._isKinematic) {
                // The previous pose stays as the interpolation pose: Bullet derives the push velocity from it.
                b._movedKinematic = true;
            } else {
                rb->setInterpolationWorldTransform(target);
                rb->activate(true);
            }
            b._hasMovePosition = b._hasMoveRotation = false;
        }
        if (b._isKinematic) {
            b._force = b._acceleration = b._impulse = b._velocityChange = Vector3::Zero();
            b._torque = b._angularAcceleration = b._angularImpulse = b._angularVelocityChange = Vector3::Zero();
            b._hasPendingForces = false;
            b._awakeAtStep = true;
            continue;
        }
        if (b._hasPendingForces) {
            const float inverseMass = 1.0f / b._mass;
            const Vector3 dv =
                (b._force * inverseMass + b._acceleration) * step + b._impulse * inverseMass + b._velocityChange;
            const btMatrix3x3& inverseInertia = rb->getInvInertiaTensorWorld();
            const btVector3 dw = (inverseInertia * ToBt(b._torque) + ToBt(b._angularAcceleration)) * step +
                                 inverseInertia * ToBt(b._angularImpulse) + ToBt(b._angularVelocityChange);
            rb->setLinearVelocity(rb->getLinearVelocity() + ToBt(dv) * rb->getLinearFactor());
            rb->setAngularVelocity(rb->getAngularVelocity() + dw * rb->getAngularFactor());
            b._force = b._acceleration = b._impulse = b._velocityChange = Vector3::Zero();
            b._torque = b._angularAcceleration = b._angularImpulse = b._angularVelocityChange = Vector3::Zero();
            b._hasPendingForces = false;
            rb->activate(true);
        }
        b._awakeAtStep = rb->isActive();
        if (b._awakeAtStep) {
            if (b._drag > 0.0f) rb->setLinearVelocity(rb->getLinearVelocity() * (1.0f / (1.0f + b._drag * step)));
            if (b._angularDrag > 0.0f) {
                rb->setAngularVelocity(rb->getAngularVelocity() * (1.0f / (1.0f + b._angularDrag * step)));
            }
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody& b = *_bodies[i];
        btRigidBody* rb = b._rb;
        if (b._isKinematic ? !b._movedKinematic : !b._awakeAtStep) continue;
        const btTransform& pose = rb->getWorldTransform();
        const Vector3 position = FromBt(pose.getOrigin());
        // Bullet re-derives every rotation each step, so a body that does not turn may still see its
        // matrix change by rounding. While the matrix is bit for bit the one last written back (and
        // the transform untouched since), the rotation read from it would be the same again: reading
        // it (the costly part) and writing it are skipped.
        const bool turned = !b._basisWritten || !SameBasis(pose.getBasis(), b._writtenBasis);
        const Quaternion rotation = turned ? FromBt(pose.getRotation()) : Quaternion::Identity();
        Transform& t = *b._transform;
        if (!position.IsFinite() || !rotation.IsFinite()) {
            Log::Error("The simulation lost a body (non-finite pose); it was put back where it was", &b.Owner());
            const btTransform back = ToBt(t.Position(), t.Rotation());
            rb->setWorldTransform(back);
            rb->setInterpolationWorldTransform(back);
            b._basisWritten = false;
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        if (turned) {
            t.SetPositionAndRotation(position, rotation);
            KeepBasis(pose.getBasis(), b._writtenBasis);
            b._basisWritten = true;
        } else {
            t.SetPosition(position);
        }
        (void)t.Position();  // settle the cached pose, so only later moves bump the version
        b._syncedVersion = t.WorldVersion();
        for (Collider* c : b._colliders) {
            Transform& ct = *c->_transform;
            if (&ct != &t) (void)ct.Position();  // the body's own was settled above
            c->_syncedVersion = ct.WorldVersion();
        }
        FollowBody(b);
    }
    // Bullet refreshes the bounds of awake objects when a step begins; queries before then do it.
    _boundsStale = true;
}

void PhysicsWorld::PhysicsStep(World&, float step) {
    if (!(step > 0.0f) || !std::isfinite(step)) return;
    ++_stepIndex;
    SyncPoses();
    ApplyPending(step);
    SyncJoints(step);
    PrepareManifolds();
    _boundsStale = false;  // the step refreshes them
    // Exactly one internal step of `step` seconds: no substeps, no interpolation.
    _bt->World.stepSimulation(step, 0, step);
    WriteBack();
    CheckBrokenJoints();
    for (const Ref<Collider>& ref : _woken) {
        Collider* c = ref.Get();
        if (!c || !c->_awakeForStep || !c->_object) continue;
        c->_awakeForStep = false;
        if (!c->_body) {
            EndFresh(c->_object);
            c->_object->forceActivationState(ISLAND_SLEEPING);
        } else if (c->_body->_rb) {
            c->_object->forceActivationState(c->_body->_rb->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
        }
    }
    _woken.clear();
    GatherContacts();
    Deliver();
}

}  // namespace Engine
