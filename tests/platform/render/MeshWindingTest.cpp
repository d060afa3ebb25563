// Which meshes may skip their back faces: only closed, evenly wound surfaces, read either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshWinding.h"

namespace {

using namespace Engine;

// Swaps the last two corners of each triangle, so 0, 1, 2 becomes 0, 2, 1. The normals stay as
// they were, which is what makes the winding disagree with them. An incomplete triangle at the end
// is left alone.
Mesh Reversed(Mesh m) {
    for (size_t t = 0; t + 2 < m.Indices.size(); t += 3) std::swap(m.Indices[t + 1], m.Indices[t + 2]);
    return m;
}

// Both meshes in one, the second moved aside by `offset`.
Mesh Joined(Mesh m, const Mesh& other, Vector3 offset) {
    // Taken before any vertex is added: if m has 24 vertices, the other mesh's index 0 becomes 24.
    const auto base = static_cast<uint32_t>(m.Vertices.size());
    for (Vector3 v : other.Vertices) m.Vertices.push_back(v + offset);
    // Normals are directions, so they are copied without the offset.
    m.Normals.insert(m.Normals.end(), other.Normals.begin(), other.Normals.end());
    for (uint32_t i : other.Indices) m.Indices.push_back(base + i);
    return m;
}

struct WindingCase {
    const char* What;
    // Builds the mesh only when its case is checked, so no case can alter another's mesh.
    std::function<Mesh()> Make;
    MeshWinding Expected;
};

TEST(MeshWinding, ClosedSurfacesAreReadEitherWayAndAnythingElseDrawsBothSides) {
    const WindingCase cases[] = {
        // Closed primitives, with seams where normals or texture coordinates split.
        {"cube", [] { return Mesh::MakeCube(); }, MeshWinding::WithNormals},
        {"sphere (poles of coinciding corners)", [] { return Mesh::MakeSphere(); }, MeshWinding::WithNormals},
        {"cylinder", [] { return Mesh::MakeCylinder(); }, MeshWinding::WithNormals},
        {"capsule", [] { return Mesh::MakeCapsule(); }, MeshWinding::WithNormals},
        {"bevelled box", [] { return Mesh::MakeBevelledBox(); }, MeshWinding::WithNormals},
        // A model file wound the other way round (a right-handed tool's triangles).
        {"cube wound the other way", [] { return Reversed(Mesh::MakeCube()); }, MeshWinding::AgainstNormals},
        {"sphere wound the other way", [] { return Reversed(Mesh::MakeSphere()); }, MeshWinding::AgainstNormals},
        {"two cubes side by side in one mesh",
         [] {
             // The shift keeps the cubes apart, so each stays a closed surface of its own.
             return Joined(Mesh::MakeCube(), Mesh::MakeCube(), {2, 0, 0});
         },
         MeshWinding::WithNormals},
        // Open or uneven: culling would make faces vanish.
        {"plane", [] { return Mesh::MakePlane(); }, MeshWinding::Open},
        {"quad", [] { return Mesh::MakeQuad(); }, MeshWinding::Open},
        {"cube with a missing triangle",
         [] {
             Mesh m = Mesh::MakeCube();
             // Takes away the last triangle only; its three edges are then left with one triangle
             // each, which opens the surface.
             m.Indices.resize(m.Indices.size() - 3);
             return m;
         },
         MeshWinding::Open},
        {"cube with one triangle turned",
         [] {
             Mesh m = Mesh::MakeCube();
             // The turned triangle runs along its shared edges in the same direction as its
             // neighbours, so the surface is closed but not evenly wound.
             std::swap(m.Indices[1], m.Indices[2]);
             return m;
         },
         MeshWinding::Open},
        {"cube whose parts disagree with the normals",
         [] {
             // Closed and evenly wound, but one face's normals point inwards.
             Mesh m = Mesh::MakeCube();
             // Indices are untouched, so only comparing faces with their normals can find this
             // case.
             for (size_t i = 0; i < 4; ++i) m.Normals[i] = m.Normals[i] * -1.0f;
             return m;
         },
         MeshWinding::Open},
        {"two cubes wound opposite ways in one mesh",
         [] {
             // Each cube alone would get a definite answer, but the two answers differ and a mesh
             // has only one.
             return Joined(Mesh::MakeCube(), Reversed(Mesh::MakeCube()), {2, 0, 0});
         },
         MeshWinding::Open},
        {"cube drawn twice (a doubled surface)",
         [] {
             Mesh m = Mesh::MakeCube();
             // The copy is needed: inserting a vector's own range into itself is not allowed, as
             // growing it invalidates the iterators being read.
             const std::vector<uint32_t> once = m.Indices;
             m.Indices.insert(m.Indices.end(), once.begin(), once.end());
             return m;
         },
         MeshWinding::Open},
        {"cube without normals",
         [] {
             Mesh m = Mesh::MakeCube();
             // The surface is still closed, but nothing is left to say which side is the outside.
             m.Normals.clear();
             return m;
         },
         MeshWinding::Open},
        {"cube with an index past its vertices",
         [] {
             Mesh m = Mesh::MakeCube();
             // The smallest index that is out of range, one past the last vertex, to catch a check
             // that is off by one.
             m.Indices[4] = static_cast<uint32_t>(m.Vertices.size());
             return m;
         },
         MeshWinding::Open},
        {"empty", [] { return Mesh{}; }, MeshWinding::Open},
    };
    // The case's description is printed on failure, as the loop runs them all inside one test.
    for (const WindingCase& c : cases) EXPECT_EQ(ClosedMeshWinding(c.Make()), c.Expected) << c.What;
}

}  // namespace
