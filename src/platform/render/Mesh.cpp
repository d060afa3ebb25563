/*
 * Builds the primitive shapes as vertex, normal, UV and index arrays, and derives bounds and
 * smooth normals from such arrays. The Make functions append pieces to one mesh through AddQuad,
 * AddLathe and AddDisc, or fill grids directly; a piece offsets its indices by the vertices
 * already present. AddLathe leaves normals to its caller, so those have to be added before any
 * piece that brings its own. Primitive() builds a shape once and shares it. Version ties the
 * cached sphere to the vertices it was made from.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <mutex>

#include "platform/math/PortableMath.h"
#include "platform/math/Scalar.h"

namespace Engine {

// An empty mesh gives a zero-sized box at the origin. Otherwise the search starts from the first
// vertex, not from zero, so a mesh lying away from the origin doesn't get a box stretched to
// include it.
void Mesh::Bounds(Vector3& min, Vector3& max) const {
    if (Vertices.empty()) {
        min = max = Vector3::Zero();
        return;
    }
    min = max = Vertices[0];
    for (const Vector3& v : Vertices) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
}

BoundingSphere Mesh::LocalSphere() const {
    // The sphere is reused while Version is unchanged, so code that moves vertices has to raise
    // Version or the old sphere is returned. Version 0 never counts as cached: the sphere is
    // worked out on each call.
    if (_sphereVersion != Version || Version == 0) {
        Vector3 min, max;
        Bounds(min, max);
        _sphere = BoundingSphere::AroundBox(min, max);
        _sphereVersion = Version;
    }
    return _sphere;
}

// Builds smooth normals by summing, at each vertex, the normals of the triangles that index it.
// Vertices at the same place but with different indices aren't joined, so a hard edge needs
// duplicated vertices.
void Mesh::RecalculateNormals() {
    Normals.assign(Vertices.size(), Vector3::Zero());
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        const Vector3 a = Vertices[Indices[i]], b = Vertices[Indices[i + 1]], c = Vertices[Indices[i + 2]];
        // The cross product's length is twice the triangle's area, so larger triangles pull a
        // shared normal harder; normalising here would weigh them equally.
        const Vector3 n = Vector3::Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) Normals[Indices[i + k]] += n;
    }
    for (Vector3& n : Normals) n = n.Normalized();
    ++Version;
}

namespace {

void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
    // Taken before the insert, so the new indices count from this quad's first corner: with 4
    // vertices present they are 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<uint32_t>(m.Vertices.size());
    m.Vertices.insert(m.Vertices.end(), {a, b, c, d});
    m.Normals.insert(m.Normals.end(), {normal, normal, normal, normal});
    m.Uvs.insert(m.Uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m.Indices.insert(m.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A latitude/longitude band surface from a profile of (radius, y) rings.
void AddLathe(Mesh& m, const std::vector<Vector2>& profile, int segments) {
    // The profile has to run upwards in y for the triangles to face outwards, and `segments` is a
    // divisor, so it has to be at least 1. No normals are added: the right ones depend on the
    // shape.
    const auto base = static_cast<uint32_t>(m.Vertices.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // `<=` repeats the first column at the end, with u = 1 instead of 0. Without it the last
        // strip would squeeze the whole texture backwards into one segment.
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Engine::Pi;
            const Vector3 dir{Engine::PortableMath::Cos(a), 0, Engine::PortableMath::Sin(a)};
            m.Vertices.push_back(Vector3{dir.x * profile[static_cast<size_t>(r)].x, profile[static_cast<size_t>(r)].y,
                                         dir.z * profile[static_cast<size_t>(r)].x});
            m.Uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                             static_cast<float>(r) / static_cast<float>(std::max(rings - 1, 1))});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            const uint32_t i1 = i0 + stride;
            m.Indices.insert(m.Indices.end(), {i0, i1, i0 + 1, i0 + 1, i1, i1 + 1});
        }
}

void AddDisc(Mesh& m, float y, float radius, int segments, bool up) {
    const auto centre = static_cast<uint32_t>(m.Vertices.size());
    const Vector3 n = up ? Vector3::Up() : Vector3::Down();
    m.Vertices.push_back({0, y, 0});
    m.Normals.push_back(n);
    m.Uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Engine::Pi;
        m.Vertices.push_back({Engine::PortableMath::Cos(a) * radius, y, Engine::PortableMath::Sin(a) * radius});
        m.Normals.push_back(n);
        m.Uvs.push_back({0.5f + Engine::PortableMath::Cos(a) * 0.5f, 0.5f + Engine::PortableMath::Sin(a) * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        // Rim angles run from +x towards +z, so the upward cap has to take its rim points in
        // reverse to face up.
        if (up) {
            m.Indices.insert(m.Indices.end(), {centre, a + 1, a});
        } else {
            m.Indices.insert(m.Indices.end(), {centre, a, a + 1});
        }
    }
}

}  // namespace

Mesh Mesh::MakeCube() {
    Mesh m;
    m.Name = "Cube";
    const float h = 0.5f;
    // Each face lists its corners so that cross(b - a, c - a) points out of the cube, and has four
    // vertices of its own (24 in all), which keeps the edges hard.
    AddQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, Vector3::Forward());
    AddQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, Vector3::Back());
    AddQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, Vector3::Right());
    AddQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, Vector3::Left());
    AddQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, Vector3::Up());
    AddQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, Vector3::Down());
    return m;
}

Mesh Mesh::MakeSphere(int longitude, int latitude) {
    Mesh m;
    m.Name = "Sphere";
    std::vector<Vector2> profile;
    for (int i = 0; i <= latitude; ++i) {
        // Runs from -90 to +90 degrees: a latitude of 2 gives the rings (0, -0.5), (0.5, 0) and
        // (0, 0.5). The pole rings have radius 0, so their vertices coincide.
        const float a = -Engine::Pi * 0.5f + Engine::Pi * static_cast<float>(i) / static_cast<float>(latitude);
        profile.push_back({Engine::PortableMath::Cos(a) * 0.5f, Engine::PortableMath::Sin(a) * 0.5f});
    }
    AddLathe(m, profile, longitude);
    for (const Vector3& v : m.Vertices) m.Normals.push_back(v.Normalized());
    return m;
}

Mesh Mesh::MakeCylinder(int segments) {
    Mesh m;
    m.Name = "Cylinder";
    AddLathe(m, {{0.5f, -1.0f}, {0.5f, 1.0f}}, segments);
    // Has to come before the discs: the loop adds a normal for every vertex present, and the discs
    // push their own. Run later, it would put normals and vertices out of step.
    for (const Vector3& v : m.Vertices) m.Normals.push_back(Vector3{v.x, 0, v.z}.Normalized());
    AddDisc(m, 1.0f, 0.5f, segments, true);
    AddDisc(m, -1.0f, 0.5f, segments, false);
    return m;
}

Mesh Mesh::MakeCapsule(int segments, int rings) {
    Mesh m;
    m.Name = "Capsule";
    std::vector<Vector2> profile;
    std::vector<float> centres;
    for (int i = 0; i <= rings; ++i) {  // bottom hemisphere
        const float a = -Engine::Pi * 0.5f + Engine::Pi * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({Engine::PortableMath::Cos(a) * 0.5f, -0.5f + Engine::PortableMath::Sin(a) * 0.5f});
        centres.push_back(-0.5f);
    }
    // Starts at angle 0, where the bottom half ended. The two rings of radius 0.5, at y -0.5 and
    // 0.5, make the straight wall between them.
    for (int i = 0; i <= rings; ++i) {  // top hemisphere
        const float a = Engine::Pi * 0.5f * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({Engine::PortableMath::Cos(a) * 0.5f, 0.5f + Engine::PortableMath::Sin(a) * 0.5f});
        centres.push_back(0.5f);
    }
    AddLathe(m, profile, segments);
    const size_t perRing = static_cast<size_t>(segments) + 1;
    for (size_t i = 0; i < m.Vertices.size(); ++i) {
        const Vector3 v = m.Vertices[i];
        // i / perRing is the vertex's ring, which picks the centre of its own hemisphere: with 4
        // segments, vertex 12 is in ring 2. At the wall's two rings y minus centre is 0, so the
        // normals there are level.
        m.Normals.push_back(Vector3{v.x, v.y - centres[i / perRing], v.z}.Normalized());
    }
    return m;
}

Mesh Mesh::MakePlane(int subdivisions) {
    Mesh m;
    m.Name = "Plane";
    // At least one cell, which also keeps the divisions below from dividing by zero. Ten
    // subdivisions give 11 x 11 vertices, one unit apart.
    const int n = std::max(subdivisions, 1);
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(n),
                        v = static_cast<float>(z) / static_cast<float>(n);
            m.Vertices.push_back({-5.0f + 10.0f * u, 0, -5.0f + 10.0f * v});
            m.Normals.push_back(Vector3::Up());
            m.Uvs.push_back({u, v});
        }
    const auto stride = static_cast<uint32_t>(n + 1);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const uint32_t i0 = static_cast<uint32_t>(z) * stride + static_cast<uint32_t>(x);
            m.Indices.insert(m.Indices.end(), {i0, i0 + stride, i0 + 1, i0 + 1, i0 + stride, i0 + stride + 1});
        }
    return m;
}

Mesh Mesh::MakeQuad() {
    Mesh m;
    m.Name = "Quad";
    AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vector3::Back());
    return m;
}

Mesh Mesh::MakeBevelledBox(float bevel, int bevelSegments) {
    // Each of the six faces is a grid over the face whose rows and columns bunch up at the face's
    // edges: the middle cell is the flat part of the face, the cells around it are half of each
    // rounded edge (the neighbouring face makes the other half). A grid point is a corner of the
    // inner box (the box shrunk by the bevel) plus the bevel's radius along a direction that is the
    // face normal in the flat part and turns by up to 45 degrees across the bevel. The flat parts
    // keep their face normal; the edges and corners shade round. The eight inner corners are the
    // eight corner bones: every vertex follows the corner its inner point belongs to.
    Mesh m;
    m.Name = "BevelledBox";
    bevel = Engine::Clamp(bevel, 0.0f, 0.5f);
    const int segments = std::max(bevelSegments, 1);
    // Inner box and bevel add up to the half size: a bevel of 0.1 leaves 0.4, and 0.4 + 0.1
    // reaches the face at 0.5. The clamp keeps this from going negative.
    const float inner = 0.5f - bevel;
    // One axis of a face's grid, from -1 to +1: the side of the inner box the point sits on and
    // the tangent of the angle it is turned towards that side (0 in the flat part).
    struct Step {
        float Side;
        float Turn;
    };
    std::vector<Step> steps;
    // k = 0 appears in both loops, with side -1 and then +1, both unturned: the cell between them
    // is the flat part. One bevel segment gives 4 steps, so 16 vertices a face.
    for (int k = segments; k >= 0; --k) {
        steps.push_back({-1.0f, -Engine::PortableMath::Tan(Engine::Pi * 0.25f * static_cast<float>(k) /
                                                           static_cast<float>(segments))});
    }
    for (int k = 0; k <= segments; ++k) {
        steps.push_back({1.0f, Engine::PortableMath::Tan(Engine::Pi * 0.25f * static_cast<float>(k) /
                                                         static_cast<float>(segments))});
    }
    const auto count = static_cast<uint32_t>(steps.size());
    // Faces as (normal axis, sign) with the two in-face axes ordered so the triangles face out.
    struct Face {
        int Axis, U, V;
        float Sign;
    };
    const Face faces[6] = {{0, 2, 1, 1.0f},  {0, 1, 2, -1.0f}, {1, 0, 2, 1.0f},
                           {1, 2, 0, -1.0f}, {2, 1, 0, 1.0f},  {2, 0, 1, -1.0f}};
    for (const Face& f : faces) {
        const auto base = static_cast<uint32_t>(m.Vertices.size());
        for (uint32_t j = 0; j < count; ++j) {
            for (uint32_t i = 0; i < count; ++i) {
                const Step& u = steps[i];
                const Step& v = steps[j];
                float corner[3], direction[3];
                corner[f.Axis] = f.Sign;
                direction[f.Axis] = f.Sign;
                corner[f.U] = u.Side;
                direction[f.U] = u.Turn;
                corner[f.V] = v.Side;
                direction[f.V] = v.Turn;
                // At a face's border the turn is tan 45 = 1, so halfway along an edge both faces
                // reach the same direction, such as (1, 1, 0). Their points and normals agree
                // there, and the two halves of the edge meet smoothly.
                const Vector3 n = Vector3{direction[0], direction[1], direction[2]}.Normalized();
                const Vector3 c{corner[0], corner[1], corner[2]};
                // Pivot at the bottom centre: y from 0 to 1.
                m.Vertices.push_back(c * inner + n * bevel + Vector3{0, 0.5f, 0});
                m.Normals.push_back(n);
                m.Uvs.push_back({static_cast<float>(i) / static_cast<float>(count - 1),
                                 static_cast<float>(j) / static_cast<float>(count - 1)});
                BoneWeight w;
                // The sides are exactly -1 or 1, so their signs give a bone from 0 to 7: x and z
                // positive with y negative is 1 + 2 = 3.
                w.Bones[0] = (c.x > 0 ? 1 : 0) + (c.z > 0 ? 2 : 0) + (c.y > 0 ? 4 : 0);
                w.Weights[0] = 1.0f;
                m.BoneWeights.push_back(w);
            }
        }
        for (uint32_t j = 0; j + 1 < count; ++j) {
            for (uint32_t i = 0; i + 1 < count; ++i) {
                const uint32_t a = base + j * count + i;
                const uint32_t b = a + 1, c = a + count, d = a + count + 1;
                m.Indices.insert(m.Indices.end(), {a, c, b, b, c, d});
            }
        }
    }
    return m;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    static std::mutex mutex;
    static std::shared_ptr<const Mesh> cache[7];
    // Held while building too, so two threads asking for a shape at once can't both make it.
    std::lock_guard lock(mutex);
    const auto i = static_cast<size_t>(type);
    // Checked before the array is indexed. A new primitive needs a case below and both 7s raised,
    // or it comes back null.
    if (i >= 7) return nullptr;
    if (!cache[i]) {
        switch (type) {
            case PrimitiveType::Cube: cache[i] = std::make_shared<const Mesh>(MakeCube()); break;
            case PrimitiveType::Sphere: cache[i] = std::make_shared<const Mesh>(MakeSphere()); break;
            case PrimitiveType::Cylinder: cache[i] = std::make_shared<const Mesh>(MakeCylinder()); break;
            case PrimitiveType::Capsule: cache[i] = std::make_shared<const Mesh>(MakeCapsule()); break;
            case PrimitiveType::Plane: cache[i] = std::make_shared<const Mesh>(MakePlane()); break;
            case PrimitiveType::BevelledBox: cache[i] = std::make_shared<const Mesh>(MakeBevelledBox()); break;
            case PrimitiveType::Quad: cache[i] = std::make_shared<const Mesh>(MakeQuad()); break;
        }
    }
    return cache[i];
}

}  // namespace Engine
