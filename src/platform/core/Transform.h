#pragma once
// Placement of a scene object: local position, rotation and scale relative to the parent, and
// the world placement derived from them (cached, refreshed on demand).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

enum class Space { World, Self };

class Transform;

// Transforms whose world placement changed, for a system that mirrors a few of many transforms
// and should not look at every one each frame (the physics world's static colliders). A transform
// sending its changes here (Transform::SendChangesTo) adds itself once when it or an ancestor
// moves, and again only after the list was taken. Its owner stops every transform sending to it
// before it goes.
class TransformChanges {
public:
    TransformChanges() { _changed.reserve(64); }
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;

    bool Empty() const { return _changed.empty(); }
    // The transforms changed since the last take, each once, into `out` (its content replaced);
    // the list starts over. Both keep their memory, so reusing `out` allocates nothing once it
    // has grown.
    void TakeInto(std::vector<Transform*>& out);

private:
    friend class Transform;
    void Remove(const Transform& t);
    std::vector<Transform*> _changed;
};

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);  // the placement only, never where changes are sent
    ~Transform() override;

    Vector3 Position() const;
    void SetPosition(Vector3 worldPosition);
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);

    Quaternion Rotation() const;
    void SetRotation(Quaternion worldRotation);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    // Degrees, read back in 0..360.
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    // World scale (product of the scales up the hierarchy).
    Vector3 LossyScale() const;

    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angleDeg);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    // Hierarchy (the objects own their children; these forward to them).
    Transform* Parent() const;
    // Moves this object under `parent` (nullptr: to the root of its scene). With worldPositionStays
    // the world placement is kept; otherwise the local values are kept. Refused (logged) when it
    // would make a cycle.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    // Child by name; a path "a/b" descends.
    Transform* Find(std::string_view path) const;

    // Bumped whenever the world placement may have changed (here or on an ancestor) since it was
    // last read. A reader that mirrors the pose reads it, then remembers this number.
    uint32_t WorldVersion() const { return _worldVersion; }

    // Sends this transform's changes to `changes` (null: stops). Settles the world placement, so
    // every later change is heard; a reader takes a change by reading the placement again.
    void SendChangesTo(TransformChanges* changes);

private:
    friend class SceneObject;
    friend class TransformChanges;
    void MarkWorldDirty();
    void RefreshWorld() const;

    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1, 1, 1};

    mutable Vector3 _worldPosition{};
    mutable Quaternion _worldRotation{};
    mutable Vector3 _worldScale{1, 1, 1};
    mutable bool _worldDirty = true;
    bool _changeListed = false;  // in _changes, not yet taken
    uint32_t _worldVersion = 0;
    TransformChanges* _changes = nullptr;
};

}  // namespace Engine
