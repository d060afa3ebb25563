#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/ReferenceMap.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Scalar.h"

namespace Engine {

namespace {
Matrix4x4 WorldMatrix(const Transform& t) { return Matrix4x4::TRS(t.Position(), t.Rotation(), t.LossyScale()); }
}  // namespace

void SkinnedMeshRenderer::SetPrimitive(PrimitiveType primitive) {
    _primitive = primitive;
    RebuildPrimitive();
}

void SkinnedMeshRenderer::SetBevel(float bevel) {
    _bevel = Engine::Clamp(bevel, 0.0f, 0.5f);
    RebuildPrimitive();
}

void SkinnedMeshRenderer::RebuildPrimitive() {
    SharedMesh = _primitive == PrimitiveType::BevelledBox ? std::make_shared<const Mesh>(Mesh::MakeBevelledBox(_bevel))
                                                          : Mesh::Primitive(_primitive);
}

std::vector<SkinnedMeshRenderer::BonePlacement> SkinnedMeshRenderer::BindPlacements() const {
    std::vector<BonePlacement> out;
    out.reserve(BindPoses.size());
    for (const Matrix4x4& bind : BindPoses) {
        // The bind matrix takes renderer space to bone space; its inverse is the bone's placement.
        const Matrix4x4 m = bind.Inverse();
        BonePlacement p;
        p.Position = {m.Get(0, 3), m.Get(1, 3), m.Get(2, 3)};
        Vector3 axes[3];
        for (int c = 0; c < 3; ++c) axes[c] = {m.Get(0, c), m.Get(1, c), m.Get(2, c)};
        p.Scale = {axes[0].Magnitude(), axes[1].Magnitude(), axes[2].Magnitude()};
        for (int c = 0; c < 3; ++c) {
            if (p.Scale[c] > 0.0f) axes[c] = axes[c] / p.Scale[c];
        }
        p.Rotation = Quaternion::LookRotation(axes[2], axes[1]);
        out.push_back(p);
    }
    return out;
}

void SkinnedMeshRenderer::SetBindPlacements(const std::vector<BonePlacement>& placements) {
    BindPoses.clear();
    for (const BonePlacement& p : placements) BindPoses.push_back(Matrix4x4::TRS(p.Position, p.Rotation, p.Scale).Inverse());
}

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
