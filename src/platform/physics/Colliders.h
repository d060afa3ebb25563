#pragma once
// The collider shapes. Each can be made from a definition struct:
//   obj.AddComponent<BoxCollider>(BoxCollider::Def{.Size = {2, 1, 2}, .IsTrigger = true});
// Sizes are in the object's local space and scale with the object (absolute world scale). A scale
// of 0 (a pop-in tween starting from nothing) shrinks the shape to MinSize quietly: it is a normal
// state, not an error.
#include <vector>

#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    struct Def {
        Vector3 Center{};
        Vector3 Size{1, 1, 1};  // metres, full edge lengths
        bool IsTrigger = false;
    };
    BoxCollider() = default;
    explicit BoxCollider(const Def& def);

    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    btCollisionShape* CreateShape(Vector3 scale) const override;

private:
    Vector3 _size{1, 1, 1};
};

class SphereCollider final : public Collider {
public:
    struct Def {
        Vector3 Center{};
        float Radius = 0.5f;  // metres; scaled by the largest scale component
        bool IsTrigger = false;
    };
    SphereCollider() = default;
    explicit SphereCollider(const Def& def);

    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    btCollisionShape* CreateShape(Vector3 scale) const override;

private:
    float _radius = 0.5f;
};

// A capsule along one local axis (Direction 0 = x, 1 = y, 2 = z). Height is the full length
// including both caps; a height below twice the radius gives a sphere.
class CapsuleCollider final : public Collider {
public:
    struct Def {
        Vector3 Center{};
        float Radius = 0.5f;  // metres; scaled by the larger of the two cross-axis scales
        float Height = 2.0f;  // metres; scaled by the axis scale
        int Direction = 1;
        bool IsTrigger = false;
    };
    CapsuleCollider() = default;
    explicit CapsuleCollider(const Def& def);

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    int Direction() const { return _direction; }
    // Values other than 0, 1, 2 are refused (logged).
    void SetDirection(int direction);

protected:
    btCollisionShape* CreateShape(Vector3 scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

// A convex hull around a point cloud (a mesh's vertices), in local space. Only convex mesh
// colliders exist here: the hull of the points is used whatever the mesh's shape.
class MeshCollider final : public Collider {
public:
    struct Def {
        Vector3 Center{};
        std::vector<Vector3> Points;
        bool IsTrigger = false;
    };
    MeshCollider() = default;
    explicit MeshCollider(const Def& def);

    const std::vector<Vector3>& Points() const { return _points; }
    // Non-finite points are dropped (logged). With no points the collider is a MinSize sphere.
    void SetPoints(std::vector<Vector3> points);

protected:
    btCollisionShape* CreateShape(Vector3 scale) const override;

private:
    std::vector<Vector3> _points;
};

}  // namespace Engine
