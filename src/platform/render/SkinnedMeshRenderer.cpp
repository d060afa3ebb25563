#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"

namespace Engine {

namespace {
Matrix4x4 WorldMatrix(const Transform& t) { return Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()); }
}  // namespace

void SkinnedMeshRenderer::CaptureBindPoses() {
    BindPoses.clear();
    const Matrix4x4 rendererWorld = HasOwner() ? WorldMatrix(GetTransform()) : Matrix4x4::Identity();
    for (const Ref<Transform>& bone : Bones) {
        BindPoses.push_back(bone ? WorldMatrix(*bone).Inverse() * rendererWorld : Matrix4x4::Identity());
    }
}

std::vector<Vector3> SkinnedMeshRenderer::SkinnedVertices() const {
    std::vector<Vector3> out;
    if (!SharedMesh) return out;
    const Matrix4x4 rendererWorld = HasOwner() ? WorldMatrix(GetTransform()) : Matrix4x4::Identity();
    // Per bone: mesh space to world space through the bone's current pose.
    std::vector<Matrix4x4> skin(Bones.size(), rendererWorld);
    for (size_t i = 0; i < Bones.size(); ++i) {
        if (Bones[i] && i < BindPoses.size()) skin[i] = WorldMatrix(*Bones[i]) * BindPoses[i];
    }
    const Mesh& mesh = *SharedMesh;
    out.reserve(mesh.Vertices.size());
    for (size_t v = 0; v < mesh.Vertices.size(); ++v) {
        const Vector3 p = mesh.Vertices[v];
        if (v >= mesh.BoneWeights.size() || skin.empty()) {
            out.push_back(rendererWorld.MultiplyPoint3x4(p));
            continue;
        }
        const BoneWeight& w = mesh.BoneWeights[v];
        Vector3 sum;
        float total = 0.0f;
        for (int k = 0; k < 4; ++k) {
            const float weight = w.Weights[static_cast<size_t>(k)];
            const int bone = w.Bones[static_cast<size_t>(k)];
            if (weight <= 0.0f || bone < 0 || static_cast<size_t>(bone) >= skin.size()) continue;
            sum += skin[static_cast<size_t>(bone)].MultiplyPoint3x4(p) * weight;
            total += weight;
        }
        out.push_back(total > 0.0f ? sum / total : rendererWorld.MultiplyPoint3x4(p));
    }
    return out;
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::DrawMesh() const {
    if (!SharedMesh) return nullptr;
    if (Bones.empty()) return SharedMesh;
    auto mesh = std::make_shared<Mesh>(*SharedMesh);
    const Matrix4x4 toLocal = HasOwner() ? WorldMatrix(GetTransform()).Inverse() : Matrix4x4::Identity();
    std::vector<Vector3> world = SkinnedVertices();
    for (size_t i = 0; i < world.size(); ++i) mesh->Vertices[i] = toLocal.MultiplyPoint3x4(world[i]);
    mesh->BoneWeights.clear();
    mesh->RecalculateNormals();
    mesh->GpuHandle = 0;
    return mesh;
}

void SkinnedMeshRenderer::RemapReferences(const ReferenceMap& map) {
    for (Ref<Transform>& b : Bones) map.RemapInPlace(b);
}

}  // namespace Engine
