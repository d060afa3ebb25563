// Contacts: which pairs touch after a step, and their delivery to components.
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/Prefetch.h"

namespace Engine {

using namespace detail;

namespace {

// Trigger pairs overlap at a separation at or below this, metres.
constexpr float TriggerTolerance = 0.0f;
// Solid pairs touch within this separation, metres (Bullet keeps points up to 0.02 m apart).
constexpr float ContactOffset = 0.01f;

bool IsTriggerObject(const btCollisionObject* o) { return !o->hasContactResponse(); }

// Awake in the coming or last step: active, or a fresh static collider (`fresh`: how many).
bool AwakeInStep(const btCollisionObject* o, int fresh) { return o->isActive() || (fresh > 0 && IsFresh(o)); }

Collision Flipped(const Collision& c) {
    Collision f = c;
    f.ThisCollider = c.OtherCollider;
    f.OtherCollider = c.ThisCollider;
    f.RelativeVelocity = -c.RelativeVelocity;
    f.Impulse = -c.Impulse;
    for (int i = 0; i < c.ContactCount; ++i) {
        // Seen from the other side the point lies on this side's surface.
        f.Contacts[i].Point = c.Contacts[i].Point + c.Contacts[i].Normal * c.Contacts[i].Separation;
        f.Contacts[i].Normal = -c.Contacts[i].Normal;
    }
    return f;
}

}  // namespace

void PhysicsWorld::PrepareManifolds() {
    btDispatcher& dispatcher = _bt->Dispatch;
    const int count = dispatcher.getNumManifolds();
    // The narrowphase adds no points to a pair the rules refuse, so only a change of the layer
    // rules since the last step can leave a refused pair with points (kind and trigger changes
    // take the objects out of the simulation, and their pairs with them).
    const bool rulesChanged = _rulesChanged;
    const int fresh = _bt->Dispatch.FreshStatics;
    _rulesChanged = false;
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (rulesChanged && !PairAllowed(a, b)) {
            // Its old points must neither push nor report.
            m->clearManifold();
        } else if ((IsTriggerObject(a) || IsTriggerObject(b)) && (AwakeInStep(a, fresh) || AwakeInStep(b, fresh))) {
            // Trigger points are not refreshed as they deepen; start empty so this step's test
            // alone says whether they overlap. Pairs where both sleep keep their points.
            m->clearManifold();
        }
    }
}

// The touching points are found in passes over a scratch list, each fetching what the next one
// reads (colliders, then the pair table, then the pair states), so the misses of many points
// overlap instead of each point waiting on three in a row. Points and pairs are taken in the
// order of the manifolds, as one pass would.
void PhysicsWorld::GatherContacts() {
    // 1. The points that count, with their colliders.
    _touches.clear();
    const int fresh = _bt->Dispatch.FreshStatics;
    btDispatcher& dispatcher = _bt->Dispatch;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        // Every pair with points passed the rules in this step (PrepareManifolds, needsCollision).
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const bool trigger = IsTriggerObject(oa) || IsTriggerObject(ob);
        const float threshold = trigger ? TriggerTolerance : ContactOffset;
        const bool awake = AwakeInStep(oa, fresh) || AwakeInStep(ob, fresh);
        const size_t firstOfManifold = _touches.size();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > threshold) continue;
            Collider* ca = ColliderOf(oa, pt.m_index0);
            Collider* cb = ColliderOf(ob, pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // A trigger pair takes nothing from its further points.
            if (trigger && _touches.size() > firstOfManifold && _touches.back().A == ca && _touches.back().B == cb)
                continue;
            _touches.push_back({ca, cb, &pt, {}, 0, trigger, awake, false});
        }
    }
    // 2. Their pair keys; fetch the table slots.
    for (Touch& t : _touches) {
        t.AFirst = t.A->InstanceId() < t.B->InstanceId();
        t.Key =
            t.AFirst ? PairKey{t.A->InstanceId(), t.B->InstanceId()} : PairKey{t.B->InstanceId(), t.A->InstanceId()};
        _pairIndex.Prefetch(t.Key);
    }
    // 3. Their pairs, made on first touch; fetch the pair states.
    for (Touch& t : _touches) {
        auto [slot, inserted] = _pairIndex.TryEmplace(t.Key, static_cast<uint32_t>(_pairList.size()));
        t.Pair = *slot;
        if (inserted) {
            PairState& s = _pairList.emplace_back();
            _pairData.emplace_back();
            PairHints& hints = _pairHints.emplace_back();
            Collider* first = t.AFirst ? t.A : t.B;
            Collider* second = t.AFirst ? t.B : t.A;
            s.Key = t.Key;
            // The trigger's side hears of a pair first (a zone reacts before what entered it).
            const bool swapSides = t.Trigger && !first->_isTrigger && second->_isTrigger;
            s.A = swapSides ? second : first;
            s.B = swapSides ? first : second;
            hints.A = HintsFor(*s.A.Get());
            hints.B = HintsFor(*s.B.Get());
            s.IsTrigger = t.Trigger;
            ++first->_pairCount;
            ++second->_pairCount;
        } else {
            PrefetchPairState(t.Pair);
        }
    }
    // 4. What each pair saw this step.
    for (const Touch& t : _touches) {
        PairState& s = _pairList[t.Pair];
        Collider* first = t.AFirst ? t.A : t.B;
        Collider* second = t.AFirst ? t.B : t.A;
        if (s.SeenStep != _stepIndex) {
            s.SeenStep = _stepIndex;
            s.SeenAwake = t.Awake;
            if (!t.Trigger) {
                Collision& d = _pairData[t.Pair];
                d.ThisCollider = first;
                d.OtherCollider = second;
                d.OtherRigidbody = second->_body;
                const Vector3 va = first->_body ? first->_body->_preStepVelocity : Vector3::Zero();
                const Vector3 vb = second->_body ? second->_body->_preStepVelocity : Vector3::Zero();
                d.RelativeVelocity = vb - va;
                d.Impulse = Vector3::Zero();
                d.ContactCount = 0;
            }
        }
        if (t.Trigger) continue;
        // Seen from `first`: the normal points from the other side towards it.
        const btManifoldPoint& pt = *t.Point;
        Collision& d = _pairData[t.Pair];
        const btVector3 normal = t.AFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
        d.Impulse += FromBt(normal * pt.getAppliedImpulse());
        if (d.ContactCount < Collision::MaxContacts) {
            ContactPoint& c = d.Contacts[d.ContactCount++];
            c.Point = FromBt(t.AFirst ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            c.Normal = FromBt(normal);
            c.Separation = pt.getDistance();
        }
    }

    // Exits first, then enters, then stays; each group in the order the pairs began. The enters
    // and stays are made after the ended pairs left the list, so they name their pairs' places.
    bool ended = false;
    for (PairState& s : _pairList) {
        if (s.SeenStep == _stepIndex) continue;
        if (s.Delivered) QueueExit(s);
        ForgetPair(s);
        ended = true;
    }
    if (ended) RemoveEndedPairs();
    _stays.clear();
    for (PairState& s : _pairList) {
        if (!s.EnterQueued) {
            s.EnterQueued = true;
            _events.push_back(MakeEvent(s.IsTrigger ? EventKind::OverlapBegin : EventKind::HitBegin, s));
        } else if (s.IsTrigger || s.SeenAwake) {
            _stays.push_back(MakeEvent(s.IsTrigger ? EventKind::OverlapStay : EventKind::HitStay, s));
        }
    }
    _events.insert(_events.end(), _stays.begin(), _stays.end());
}

void PhysicsWorld::ForgetPair(PairState& s) {
    if (Collider* a = s.A.Get()) --a->_pairCount;
    if (Collider* b = s.B.Get()) --b->_pairCount;
    _pairIndex.Erase(s.Key);
    s.Ended = true;
    ++_pairsForgotten;
}

void PhysicsWorld::RemoveEndedPairs() {
    // Stable: the pairs keep the order they began in.
    size_t kept = 0;
    for (size_t i = 0; i < _pairList.size(); ++i) {
        if (_pairList[i].Ended) continue;
        if (kept != i) {
            _pairList[kept] = std::move(_pairList[i]);
            if (!_pairList[kept].IsTrigger) _pairData[kept] = _pairData[i];
            _pairHints[kept] = _pairHints[i];
            _pairIndex.Set(_pairList[kept].Key, static_cast<uint32_t>(kept));
        }
        ++kept;
    }
    _pairList.resize(kept);
    _pairData.resize(kept);
    _pairHints.resize(kept);
    ++_pairListVersion;  // queued events no longer name their pairs' places
}

// A pair state is one line's worth of bytes that may straddle two lines: its first and last byte.
void PhysicsWorld::PrefetchPairState(uint32_t pair) const {
    static_assert(sizeof(PairState) <= 64, "fetching two bytes covers a state only while it fits a line");
    const PairState* s = &_pairList[pair];
    Prefetch(s);
    Prefetch(reinterpret_cast<const char*>(s + 1) - 1);
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(EventKind kind, const PairState& s) const {
    // Every pair state lives in the pair list.
    return Event{kind, static_cast<uint32_t>(&s - _pairList.data()), _pairListVersion, s.Key, s.A, s.B};
}

void PhysicsWorld::QueueExit(const PairState& s) {
    _events.push_back(MakeEvent(s.IsTrigger ? EventKind::OverlapEnd : EventKind::HitEnd, s));
}

void PhysicsWorld::EndPairsOf(const Collider& c, bool deliver) {
    if (c._pairCount <= 0) return;
    const uint64_t id = c.InstanceId();
    bool queued = false;
    for (PairState& s : _pairList) {
        if (s.Ended || (s.Key.A != id && s.Key.B != id)) continue;
        // Partners in a scene that is being unloaded (with this one, or the world) are not told.
        const Collider* other = s.A.Get() == &c ? s.B.Get() : s.A.Get();
        const Scene* scene = other && other->HasOwner() ? other->Owner().GetScene() : nullptr;
        if (deliver && s.Delivered && scene && scene->IsLoaded()) {
            QueueExit(s);
            queued = true;
        }
        ForgetPair(s);
    }
    RemoveEndedPairs();
    // Outside a delivery the exits go out now; inside one they join its queue.
    if (queued && _delivering == 0) Deliver();
}

namespace {

void PrefetchHandle(uint64_t instanceId) {
    const auto index = static_cast<uint32_t>(instanceId);
    if (index != 0 && index < HandleTable::s_count) Prefetch(&HandleTable::s_slots[index]);
}

}  // namespace

// Delivery reads, for each event, a chain of objects spread over the heap (the handle table, the
// two colliders, their objects, the objects' component lists, the components). The events ahead
// have theirs fetched in two stages from the addresses noted when their pair began, so the reads
// of several events overlap instead of waiting for memory one after another, and fetching them
// reads nothing but the event.
PhysicsWorld::SideHints PhysicsWorld::HintsFor(const Collider& c) {
    SideHints h;
    h.Collider = &c;
    if (!c.HasOwner()) return h;
    const SceneObject& o = c.Owner();
    h.Object = &o;
    h.ObjectId = o.InstanceId();
    if (c._bodyObject != &o) h.BodyObject = c._bodyObject;
    h.Components = o.Components().data();
    size_t n = 0;
    for (const auto& comp : o.Components()) {
        if (n == 2) break;
        if (comp.get() != &o.GetTransform() && comp.get() != &c) h.Others[n++] = comp.get();
    }
    return h;
}

void PhysicsWorld::PrefetchEvent(size_t index, int stage) const {
    if (index >= _events.size()) return;
    const Event& e = _events[index];
    if (stage == 0) {
        PrefetchHandle(e.Key.A);
        PrefetchHandle(e.Key.B);
    }
    // The pair's hints, while the list still holds it where the event was made.
    if (e.HintVersion != _pairListVersion || e.Pair >= _pairHints.size()) return;
    const PairHints& hints = _pairHints[e.Pair];
    for (const SideHints* h : {&hints.A, &hints.B}) {
        if (stage == 0) {
            PrefetchLines(h->Collider, 3);
            PrefetchLines(h->Object, 3);
            PrefetchLines(h->BodyObject, 3);
        } else {
            PrefetchLines(h->Components, 1);
            PrefetchLines(h->Others[0], 2);
            PrefetchLines(h->Others[1], 2);
            PrefetchHandle(h->ObjectId);
        }
    }
}

void PhysicsWorld::Deliver() {
    ++_delivering;
    constexpr size_t Ahead[] = {24, 10};  // events ahead for each prefetch stage
    // A short queue has little to overlap, and its objects are likely still cached from the step.
    constexpr size_t PrefetchFrom = 64;
    const bool prefetch = _events.size() >= PrefetchFrom;
    for (size_t i = 0; i < _events.size(); ++i) {
        if (prefetch) {
            for (int stage = 0; stage < 2; ++stage) PrefetchEvent(i + Ahead[stage], stage);
        }
        DeliverEvent(i);
    }
    if (--_delivering == 0) _events.clear();
}

void PhysicsWorld::DeliverEvent(size_t index) {
    const Event e = _events[index];  // a copy: handlers may add events
    Collider* a = e.A.Get();
    Collider* b = e.B.Get();
    if (!a || !b) return;
    const bool ending = e.Kind == EventKind::OverlapEnd || e.Kind == EventKind::HitEnd;
    const Collision* data = nullptr;
    if (!ending) {
        const uint32_t* slot = _pairIndex.Find(e.Key);
        if (!slot) return;  // a collider left the simulation since
        data = &_pairData[*slot];
        if (e.Kind == EventKind::OverlapBegin || e.Kind == EventKind::HitBegin) _pairList[*slot].Delivered = true;
    }
    const Delivery d{a, b, ending ? 0 : _pairsForgotten + 1};
    // Receivers fixed before the first call: each collider's object, then its body's object.
    SceneObject* receivers[4] = {&a->Owner(), nullptr, &b->Owner(), nullptr};
    if (a->_bodyObject != &a->Owner()) receivers[1] = a->_bodyObject;
    if (b->_bodyObject != &b->Owner()) receivers[3] = b->_bodyObject;
    Ref<SceneObject> refs[4] = {receivers[0], receivers[1], receivers[2], receivers[3]};
    const bool solid = e.Kind == EventKind::HitBegin || e.Kind == EventKind::HitStay || e.Kind == EventKind::HitEnd;
    if (!solid) {
        for (int r = 0; r < 4; ++r) {
            if (refs[r]) DeliverSide(refs[r].Get(), e, d, r < 2, nullptr);
        }
        return;
    }
    // The contact as each side sees it, taken before any handler runs (exits carry no contact).
    Collision fromA;
    if (data) fromA = *data;
    fromA.ThisCollider = a;
    fromA.OtherCollider = b;
    Collision fromB = Flipped(fromA);
    for (int r = 0; r < 4; ++r) {
        if (refs[r]) DeliverSide(refs[r].Get(), e, d, r < 2, r < 2 ? &fromA : &fromB);
    }
}

void PhysicsWorld::DeliverSide(SceneObject* object, const Event& e, const Delivery& d, bool fromA, Collision* seen) {
    const Ref<SceneObject> receiver(object);
    const bool ending = e.Kind == EventKind::OverlapEnd || e.Kind == EventKind::HitEnd;
    for (size_t k = 0;; ++k) {
        SceneObject* o = receiver.Get();
        if (!o || k >= o->Components().size()) return;
        Component* comp = o->Components()[k].get();
        if (comp == &o->GetTransform()) continue;  // no contact hooks: not worth a read
        // Types without contact hooks would hear nothing.
        const ComponentType* type = comp->TypeRecord();
        if (type && !(type->Hooks & HookContacts)) continue;
        if (!comp->IsActiveAndEnabled()) continue;
        // Re-checked before every call: any handler may have ended the pair or destroyed a side.
        // An enter or stay whose pair is still known has both sides in the simulation, and it is
        // while no pair was forgotten since its delivery began.
        Collider* self = fromA ? d.A : d.B;
        Collider* other = fromA ? d.B : d.A;
        if (d.Stamp == 0 || _pairsForgotten + 1 != d.Stamp) {
            self = (fromA ? e.A : e.B).Get();
            other = (fromA ? e.B : e.A).Get();
            if (!self || !other) return;
            if (!ending && !_pairIndex.Find(e.Key)) return;
        }
        if (seen) {
            seen->ThisCollider = self;
            seen->OtherCollider = other;
            seen->OtherRigidbody = other->_body;
        }
        try {
            switch (e.Kind) {
                case EventKind::OverlapBegin: comp->OnOverlapBegin(*other); break;
                case EventKind::OverlapStay: comp->OnOverlapStay(*other); break;
                case EventKind::OverlapEnd: comp->OnOverlapEnd(*other); break;
                case EventKind::HitBegin: comp->OnHitBegin(*seen); break;
                case EventKind::HitStay: comp->OnHitStay(*seen); break;
                case EventKind::HitEnd: comp->OnHitEnd(*seen); break;
            }
        } catch (const std::exception& ex) {
            Log::Error(std::string("A contact handler failed: ") + ex.what(), receiver.Get());
        } catch (...) {
            Log::Error("A contact handler failed with an unknown error", receiver.Get());
        }
    }
}

}  // namespace Engine
