/*
 * Tells whether a mesh is a closed surface and on which side of its triangles the normals lie.
 * ClosedMeshWinding first welds the vertices by rounded position, then walks the triangles once,
 * recording every directed edge and counting how many cross products agree with the normals. A
 * last pass looks for the reverse of each recorded edge. The position key, its hash and the edge
 * key serve only these lookups, and nothing is kept between calls.
 */
#include "platform/render/MeshWinding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

struct PositionKey {
    int64_t X, Y, Z;
    bool operator==(const PositionKey&) const = default;
};

struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.X) * 0x9E3779B97F4A7C15ull;
        h ^= (h >> 29) + static_cast<uint64_t>(k.Y) * 0xBF58476D1CE4E5B9ull;
        h ^= (h >> 31) + static_cast<uint64_t>(k.Z) * 0x94D049BB133111EBull;
        return static_cast<size_t>(h ^ (h >> 32));
    }
};

// Positions a hundred-thousandth of the mesh's size apart are one: a seam's corners worked out
// by different sums (a ring's first and last, a sphere's pole) differ in their last bits.
int64_t Cell(float v, float step) { return std::llround(static_cast<double>(v) / static_cast<double>(step)); }

// The direction is part of the key: 1 to 2 and 2 to 1 differ, and swapping the two halves gives
// the reverse edge.
uint64_t EdgeKey(uint32_t from, uint32_t to) { return (static_cast<uint64_t>(from) << 32) | to; }

}  // namespace

MeshWinding ClosedMeshWinding(const Mesh& mesh) {
    const size_t vertexCount = mesh.Vertices.size();
    // Twelve indices are the four triangles of a tetrahedron, the fewest that can enclose a space.
    if (mesh.Indices.size() < 12 || mesh.Indices.size() % 3 != 0 || mesh.Normals.size() != vertexCount) {
        return MeshWinding::Open;
    }
    // One id per distinct position.
    Vector3 min, max;
    mesh.Bounds(min, max);
    const Vector3 size = max - min;
    // The floor of 1e-3 keeps the step above zero when all vertices coincide, so Cell never
    // divides by zero.
    const float step = std::max({size.x, size.y, size.z, 1e-3f}) * 1e-5f;
    if (!std::isfinite(step)) return MeshWinding::Open;
    std::unordered_map<PositionKey, uint32_t, PositionHash> ids;
    ids.reserve(vertexCount);
    std::vector<uint32_t> welded(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vector3 p = mesh.Vertices[i];
        const PositionKey key{Cell(p.x, step), Cell(p.y, step), Cell(p.z, step)};
        // try_emplace leaves a known position's id alone, so ids run 0, 1, 2 in order of first
        // appearance.
        welded[i] = ids.try_emplace(key, static_cast<uint32_t>(ids.size())).first->second;
    }
    std::unordered_map<uint64_t, int> edges;
    edges.reserve(mesh.Indices.size());
    int with = 0, against = 0;
    for (size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
        const uint32_t i0 = mesh.Indices[t], i1 = mesh.Indices[t + 1], i2 = mesh.Indices[t + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) return MeshWinding::Open;
        const uint32_t a = welded[i0], b = welded[i1], c = welded[i2];
        if (a == b || b == c || a == c) continue;
        for (const uint64_t e : {EdgeKey(a, b), EdgeKey(b, c), EdgeKey(c, a)}) {
            if (++edges[e] > 1) return MeshWinding::Open;  // two triangles run this edge the same way
        }
        const Vector3 p0 = mesh.Vertices[i0];
        const Vector3 cross = Vector3::Cross(mesh.Vertices[i1] - p0, mesh.Vertices[i2] - p0);
        const float along = Vector3::Dot(cross, mesh.Normals[i0] + mesh.Normals[i1] + mesh.Normals[i2]);
        if (along > 0.0f) {
            ++with;
        } else if (along < 0.0f) {
            ++against;
        }
    }
    // Every edge must be run the other way by exactly one neighbour.
    for (const auto& [key, count] : edges) {
        // No count is above one here, so finding the reverse proves exactly one opposite
        // neighbour.
        const uint64_t reverse = (key << 32) | (key >> 32);
        if (!edges.contains(reverse)) return MeshWinding::Open;
    }
    if (with > 0 && against == 0) return MeshWinding::WithNormals;
    if (against > 0 && with == 0) return MeshWinding::AgainstNormals;
    return MeshWinding::Open;
}

}  // namespace Engine
