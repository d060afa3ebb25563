#pragma once
// Triangle meshes and the generated primitives. Sizes follow the usual engine primitives: cube
// 1 x 1 x 1 centred; sphere diameter 1; cylinder and capsule diameter 1, height 2, centred;
// plane 10 x 10 facing +y; bevelled box 1 x 1 x 1 with its pivot at the centre of the bottom face.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Bounds.h"

namespace Engine {

enum class PrimitiveType { Cube = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4, BevelledBox = 5, Quad = 6 };

// Up to four bones per vertex; weights sum to 1 for skinned meshes.
struct BoneWeight {
    std::array<int, 4> Bones{0, 0, 0, 0};
    std::array<float, 4> Weights{0, 0, 0, 0};
};

class Mesh {
public:
    std::string Name;
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    std::vector<uint32_t> Indices;        // triangles
    std::vector<BoneWeight> BoneWeights;  // empty unless skinned
    std::vector<Color> Colors;            // per vertex, multiplied by the material colour; empty reads white

    size_t VertexCount() const { return Vertices.size(); }
    size_t TriangleCount() const { return Indices.size() / 3; }
    // Axis-aligned bounds of the vertices (zero box when empty).
    void Bounds(Vector3& min, Vector3& max) const;
    // The sphere around the vertices (for culling), worked out again once Version changed.
    BoundingSphere LocalSphere() const;
    // Smooth normals from the triangles (for meshes built without them).
    void RecalculateNormals();
    // Bumped by edits so the front end re-uploads.
    uint32_t Version = 1;
    mutable uint32_t GpuHandle = 0;
    mutable uint32_t GpuVersion = 0;

    // One shared, immutable instance per primitive type.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);

    static Mesh MakeCube();
    static Mesh MakeSphere(int longitude = 24, int latitude = 16);
    static Mesh MakeCylinder(int segments = 24);
    static Mesh MakeCapsule(int segments = 24, int rings = 8);
    static Mesh MakePlane(int subdivisions = 10);
    static Mesh MakeQuad();
    // `bevel` is the rounded edge's size as a fraction of the box (0..0.5). Every vertex is fully
    // weighted to one of eight corner bones, numbered x + 2z + 4y with x, z, y = 1 on the +x, +z,
    // +y side, so moving the bones resizes the box without stretching the bevels.
    static Mesh MakeBevelledBox(float bevel = 0.1f, int bevelSegments = 2);

private:
    mutable BoundingSphere _sphere;
    mutable uint32_t _sphereVersion = 0;
};

}  // namespace Engine
