/*
 * Works out world placement from local values, and only when it is asked for. A setter stores the
 * local value and marks the transform and its subtree dirty; the next world read settles the dirty
 * ancestors first, then this transform. Below a dirty transform everything is dirty too, so
 * marking can stop early. World setters convert through the parent and end in the local setters.
 * Re-parenting moves the owning pointer from one list to another, then marks the subtree dirty.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/Check.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace Engine {
namespace {

// A flattened axis gives 0 instead of infinity: scale (2, 0, 1) inverts to (0.5, 0, 1).
// Coordinates on that axis cannot be recovered and come back as 0.
float SafeInverse(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

Vector3 InverseScale(Vector3 s) { return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)}; }

// The vector that owns `object` (its parent's children or its scene's roots), or null.
ObjectList* ContainerOf(SceneObject& object, Scene* scene) {
    if (object.Parent()) return const_cast<ObjectList*>(&object.Parent()->Children());
    if (scene) return const_cast<ObjectList*>(&scene->Roots());
    return nullptr;
}

}  // namespace

// Copies rather than swaps, so each vector keeps its own capacity. Clearing the flags lets each
// transform list itself again. Nothing takes a destroyed transform out of the copy, so the caller
// must use it before that can happen.
void TransformChanges::TakeInto(std::vector<Transform*>& out) {
    out.assign(_changed.begin(), _changed.end());
    _changed.clear();
    for (Transform* t : out) t->_changeListed = false;
}

void TransformChanges::Remove(const Transform& t) {
    auto it = std::find(_changed.begin(), _changed.end(), &t);
    if (it != _changed.end()) _changed.erase(it);
}

Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

Transform::~Transform() {
    if (_changes && _changeListed) _changes->Remove(*this);
}

// The refresh matters because MarkWorldDirty stops at a transform that is already dirty: without
// it, an ancestor's first move after this call would go unreported.
void Transform::SendChangesTo(TransformChanges* changes) {
    if (changes != _changes) {
        if (_changes && _changeListed) _changes->Remove(*this);
        _changeListed = false;
        _changes = changes;
    }
    RefreshWorld();
}

void Transform::MarkWorldDirty() {
    if (_worldDirty) return;  // everything below is dirty already
    _worldDirty = true;
    ++_worldVersion;
    if (_changes && !_changeListed) {
        _changeListed = true;
        _changes->_changed.push_back(this);
    }
    if (!HasOwner()) return;
    for (auto& child : Owner()._children) child->_transform->MarkWorldDirty();
}

void Transform::RefreshWorld() const {
    if (!_worldDirty) return;
    const SceneObject* parent = HasOwner() ? Owner().Parent() : nullptr;
    if (parent) {
        const Transform& p = *parent->_transform;
        // The parent must be settled before its cached values are read. This also keeps the rule
        // that nothing above a clean transform is dirty.
        p.RefreshWorld();
        _worldRotation = p._worldRotation * _localRotation;
        _worldScale = Vector3::Scale(p._worldScale, _localScale);
        // Scale, then rotate, then shift by the parent. With an unrotated parent at (10, 0, 0)
        // scaled by 2, a local (3, 0, 0) lands at 2 * 3 + 10 = 16 on x.
        _worldPosition = p._worldRotation * Vector3::Scale(p._worldScale, _localPosition) + p._worldPosition;
    } else {
        _worldRotation = _localRotation;
        _worldScale = _localScale;
        _worldPosition = _localPosition;
    }
    _worldDirty = false;
}

Vector3 Transform::Position() const {
    RefreshWorld();
    return _worldPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(worldPosition) : worldPosition);
}

// A NaN or infinity is refused before it is stored, as it would spread to the world placement of
// the children; the old position stays.
void Transform::SetLocalPosition(Vector3 p) {
    ENGINE_CHECK_OR_RETURN(p.IsFinite(), "Refused a non-finite position", HasOwner() ? &Owner() : nullptr);
    _localPosition = p;
    _worldDirty = false;  // force the bump: the old world value is stale now
    MarkWorldDirty();
}

Quaternion Transform::Rotation() const {
    RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(Quaternion worldRotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * worldRotation : worldRotation);
}

// Normalising on each set keeps rounding from building up when small turns are applied over and
// over, as Rotate does.
void Transform::SetLocalRotation(Quaternion q) {
    ENGINE_CHECK_OR_RETURN(q.IsFinite(), "Refused a non-finite rotation", HasOwner() ? &Owner() : nullptr);
    _localRotation = Quaternion::Normalize(q);
    _worldDirty = false;
    MarkWorldDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    ENGINE_CHECK_OR_RETURN(s.IsFinite(), "Refused a non-finite scale", HasOwner() ? &Owner() : nullptr);
    _localScale = s;
    _worldDirty = false;
    MarkWorldDirty();
}

Vector3 Transform::LossyScale() const {
    RefreshWorld();
    return _worldScale;
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    RefreshWorld();
    return _worldRotation * Vector3::Scale(_worldScale, local) + _worldPosition;
}

// Undoes TransformPoint in reverse order: shift, unrotate, unscale. With a parent at 10 scaled by
// 2, a world x of 16 gives (16 - 10) / 2 = 3.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    RefreshWorld();
    return Vector3::Scale(InverseScale(_worldScale), Quaternion::Inverse(_worldRotation) * (world - _worldPosition));
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    const Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 dir = worldPoint - Position();
    // The limit is on the squared length: a target closer than 1e-6 gives no usable direction, so
    // the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::Parent() const {
    if (!HasOwner() || !Owner().Parent()) return nullptr;
    return Owner().Parent()->_transform;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (!HasOwner()) return false;
    SceneObject& self = Owner();
    SceneObject* newParent = parent ? &parent->Owner() : nullptr;
    if (newParent == self._parent) return true;
    // Starts at the new parent itself, so an object cannot become its own parent either.
    for (SceneObject* a = newParent; a; a = a->_parent) {
        if (a == &self) {
            Log::Error("Cannot move an object under itself or one of its children", &self);
            return false;
        }
    }
    Scene* targetScene = newParent ? newParent->_scene : self._scene;
    if (newParent && self._scene && newParent->_scene && &self._scene->GetWorld() != &newParent->_scene->GetWorld()) {
        Log::Error("Cannot move an object into another world", &self);
        return false;
    }
    // A scene's object under a template's tree would leave its world with its hooks still listed there.
    if (self._scene && !targetScene) {
        Log::Error("Cannot move an object of a scene into a template (an object in no scene)", &self);
        return false;
    }
    auto* from = ContainerOf(self, self._scene);
    if (!from || (!newParent && !targetScene)) {
        Log::Error("A template's root cannot be re-parented", &self);
        return false;
    }
    // Read while the old parent is still linked; after the move these would be worked out from the
    // new one.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();

    // Ownership passes through a local pointer, so the object stays alive while it is in neither
    // list.
    auto it = std::find_if(from->begin(), from->end(), [&](const auto& c) { return c.get() == &self; });
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from->erase(it);
    self._parent = newParent;
    if (newParent) {
        newParent->_children.push_back(std::move(owned));
    } else {
        targetScene->_roots.push_back(std::move(owned));
    }
    SceneObject::BumpStructure();
    if (self._scene != targetScene) self.SetSceneRecursive(targetScene);

    // Solves the world formulas for the local values: a world scale of 6 under a parent scaled by
    // 2 gives a local scale of 3. A zero parent scale gives 0 on that axis.
    if (worldPositionStays) {
        if (newParent) {
            const Transform& p = *newParent->_transform;
            _localRotation = Quaternion::Normalize(Quaternion::Inverse(p.Rotation()) * worldRot);
            _localPosition = p.InverseTransformPoint(worldPos);
            _localScale = Vector3::Scale(worldScale, InverseScale(p.LossyScale()));
        } else {
            _localRotation = worldRot;
            _localPosition = worldPos;
            _localScale = worldScale;
        }
    }
    _worldDirty = false;
    MarkWorldDirty();
    // The new parent may be active where the old one was not, or the reverse.
    self.RefreshActive();
    return true;
}

int Transform::ChildCount() const { return HasOwner() ? static_cast<int>(Owner()._children.size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (!HasOwner() || index < 0 || index >= ChildCount()) return nullptr;
    return Owner()._children[static_cast<size_t>(index)]->_transform;
}

int Transform::GetSiblingIndex() const {
    if (!HasOwner()) return 0;
    SceneObject& self = Owner();
    auto* siblings = ContainerOf(self, self._scene);
    if (!siblings) return 0;
    for (size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i].get() == &self) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!HasOwner()) return;
    SceneObject& self = Owner();
    auto* siblings = ContainerOf(self, self._scene);
    if (!siblings || siblings->empty()) return;
    const int current = GetSiblingIndex();
    const int target = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (current == target) return;
    // The target is the index after removal: moving A in [A, B, C, D] to 2 first leaves [B, C, D],
    // then gives [B, C, A, D].
    auto owned = std::move((*siblings)[static_cast<size_t>(current)]);
    siblings->erase(siblings->begin() + current);
    siblings->insert(siblings->begin() + target, std::move(owned));
    SceneObject::BumpStructure();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform& Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->Parent()) t = p;
    return *t;
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->Parent()) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    if (!HasOwner()) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : Owner()._children) {
        if (child->Name != head) continue;
        if (slash == std::string_view::npos) return child->_transform;
        // A miss goes on to the next sibling of the same name, so of two children called a, the
        // path "a/b" finds the one that has a b.
        if (Transform* found = child->_transform->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace Engine
