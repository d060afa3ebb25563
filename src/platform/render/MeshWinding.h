#pragma once
// Whether a mesh's back faces can be skipped when it is drawn opaque. Only a closed surface
// (every edge shared by exactly two triangles running it in opposite directions) hides its back
// faces from every eye outside it; the way its triangles turn is read off its normals, as
// models come from tools that wind them either way.
#include "platform/render/Mesh.h"

namespace Engine {

enum class MeshWinding {
    Open,           // an open surface, uneven winding or no normals: draw both sides
    WithNormals,    // closed; a triangle's corners a, b, c give (b - a) x (c - a) along its normals
    AgainstNormals  // closed; the cross product points against its normals
};

// Corners at the same position count as one (seams where normals or texture coordinates split).
// Triangles with two corners at one position are left out.
MeshWinding ClosedMeshWinding(const Mesh& mesh);

}  // namespace Engine
